// Stand-in until the preferences file exists: nothing is read or written; window size 7 when the screen holds it.
#include "shell/Preferences.h"

#include <gdk/gdk.h>

#include "platform/WEXApp.h"
#include "rendering/WindowSizes.h"

namespace {
PrefsData sPrefs;
long sWinnable[23][2] = {};  // every list empty
}  // namespace

PrefsData *gPrefsData = nullptr;

short GetPreferences() {
    gPrefsData = &sPrefs;
    sPrefs.fWindowPos.Set(0, 0);
    if (!gdk_screen_get_default()) return 0;
    WEXRect screen;
    GetMainScreen(&screen);
    int s[4] = {screen.left, screen.top, screen.right, screen.bottom};
    WEXRect table;
    CalculatePerfectDocumentSize(s, &table, &gWindowSize);
    return 0;
}

void SavePrefsData() {}
short CountPlayerRecords() { return 0; }
void ClosePreferences() {}
long *WinnableList(short gameId) { return gameId >= 0 && gameId < 23 ? sWinnable[gameId] : nullptr; }

// The table window's menu bar: six menus built from the menu strings, each
// selection a command number executed by DoCmd, and the marks, labels and
// sensitivity kept in step with the program's state.
#pragma once

#include <map>

#include "games/GameTable.h"
#include "platform/WEXMenu.h"

typedef struct _GSList GSList;

// The commands of the menu items, by their numbers.
namespace menu_command {
enum : long {
    kNewDeal = 0,
    kPlayChallenge = 1,
    kRestart = 2,
    kSaveChallenge = 3,
    kQuit = 5,
    kUndo = 100,
    kRedo = 101,
    kAutoPlayNow = 200,
    kCheat = 201,
    kPlayable = 203,
    kSound = 204,
    kMusic = 205,
    kWinnable = 206,
    kBackground = 208,
    kStatistics = 209,
    kPreferences = 210,
    kMusicPreferences = 211,
    kChooseGame = 300,
    kRandomGames = 301,
    kFirstGame = 303,
    kLastGame = 303 + kGameCount - 1,
    kNewPlayer = 400,
    kDeletePlayer = 401,
    kClearStatistics = 402,
    kFirstPlayer = 404,
    kAbout = 501,
    kHelp = 502
};
}  // namespace menu_command

class ZAVMenu : public WEXMenu {
public:
    void Init(short id) override;
    void DoCmd(long command) override;  // the application's menu commands
    void FixOptionsMenu();
    void FixEditMenu();
    // The player items follow gPlayers; the current one is marked.
    void FixPlayerMenu();
    // The item's label; for a player item 404 + i not made yet, a new radio item.
    void SetText(long item, const char *text);
    void Delete(long item);
    // The offset from first of the first item in first..last labelled text, or -1.
    long FindMenuItem(const char *text, long first, long last);
    void MyCheckMenuItem(long item, unsigned char on);

    GtkWidget *fMenuBar = nullptr;
    GtkWidget *fPlayersMenu = nullptr;
    GtkWidget *fPlayerItems[10] = {};
    GSList *fPlayerGroup = nullptr;

private:
    GtkWidget *AddItem(GtkWidget *menu, short label, long command, long key, int kind);
    std::map<long, WEXMenuItem> fRecords;  // what the item tree points at
};

extern ZAVMenu gZAVMenu;

// True while the program itself sets marks: the toggles it causes are no commands.
extern bool gMenuSelectionGuard;

void FixGameMenu();      // the Game menu's mark and random games follow the globals
void FixPlayerMenu();    // gZAVMenu.FixPlayerMenu(), for callers outside the menu
void RefreshEditMenu();  // Undo and Redo items from gCanDoUndo and gCanDoRedo

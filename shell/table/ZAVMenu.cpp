/*
 * Builds the GTK menu bar from the kRows table and keeps its marks, labels and flags in step with
 * the program's globals. Each selectable item carries its command as signal data; MenuItemSelected
 * passes it to gWEXMenu->DoCmd, which for ZAVMenu hands it to the services. The game radio items
 * follow the separator of menu 300, and the player radio items are made and removed on demand by
 * SetText and Delete. Code that changes marks itself holds a Guard, so the signals it raises are
 * dropped instead of running commands.
 */
#include "shell/table/ZAVMenu.h"

#include <gtk/gtk.h>

#include <cstring>
#include <string>

#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "platform/WEXSound.h"
#include "rendering/TableState.h"
#include "rendering/ZAVServices.h"
#include "shell/players/Players.h"
#include "shell/questions/Questions.h"
#include "shell/table/ZAVWindow.h"
#include "shell/questions/TextIds.h"

ZAVMenu gZAVMenu;
// True while code is changing the menus; MenuItemSelected ignores every selection then.
bool gMenuSelectionGuard = false;

using namespace menu_command;

namespace {

enum Kind { kPlain, kCheck, kGameRadio, kSeparator };

struct Row {
    short menu, label;
    // Items are reached by key. Where the key differs from the command, it equals the label id, as
    // 210 for the music preferences.
    long command, key;  // key: the item's number in the tree
    Kind kind;
};

// In bar order; the Game radio items and the player items are added apart.
constexpr Row kRows[] = {
    {0, 1, kNewDeal, kNewDeal, kPlain},
    {0, 2, kPlayChallenge, kPlayChallenge, kPlain},
    {0, 3, kRestart, kRestart, kPlain},
    {0, 4, kSaveChallenge, kSaveChallenge, kPlain},
    {0, 0, 0, 0, kSeparator},
    {0, 5, kQuit, kQuit, kPlain},
    {100, 101, kUndo, kUndo, kPlain},
    {100, 102, kRedo, kRedo, kPlain},
    {200, 201, kAutoPlayNow, 201, kPlain},
    {200, 202, kCheat, 202, kPlain},
    {200, 0, 0, 0, kSeparator},
    {200, 203, kPlayable, kPlayable, kCheck},
    {200, 204, kSound, kSound, kCheck},
    {200, 205, kMusic, kMusic, kCheck},
    {200, 206, kWinnable, kWinnable, kCheck},
    {200, 0, 0, 0, kSeparator},
    {200, 207, kBackground, 207, kPlain},
    {200, 209, kPreferences, 209, kPlain},
    {200, 210, kMusicPreferences, 210, kPlain},
    {300, 302, kRandomGames, kRandomGames, kCheck},
    {300, 301, kChooseGame, kChooseGame, kPlain},
    {300, 0, 0, 0, kSeparator},
    {400, 401, kNewPlayer, kNewPlayer, kPlain},
    {400, 402, kDeletePlayer, kDeletePlayer, kPlain},
    {400, 403, kClearStatistics, kClearStatistics, kPlain},
    {400, 208, kStatistics, 208, kPlain},
    {400, 0, 0, 0, kSeparator},
    {500, 501, kAbout, kAbout, kPlain},
    {500, 502, kHelp, kHelp, kPlain},
};

std::string MenuString(short id) {
    char *s = nullptr;
    // An id that GetMenuString cannot find gives an empty label.
    return GetMenuString(id, &s) ? s : "";
}

std::string PlainString(short id) {
    // The copy from GetMyString is released here, and a missing string gives an empty one.
    char *s = GetMyString(id);
    std::string r = s ? s : "";
    g_free(s);
    return r;
}

void MenuItemSelected(GtkWidget *widget, gpointer data) {
    long command = GPOINTER_TO_INT(data);
    if (gMenuSelectionGuard)
        return;
    // A radio group reports the item that loses the mark too.
    if (command >= kFirstGame && command <= kLastGame && !gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget)))
        return;
    // With gWEXMenu null the selection does nothing.
    if (gWEXMenu)
        gWEXMenu->DoCmd(command);
}

class Guard {
public:
    // Saves the earlier value and restores it on destruction, so a nested Guard does not clear the
    // outer one's.
    Guard() : was_(gMenuSelectionGuard) { gMenuSelectionGuard = true; }
    ~Guard() { gMenuSelectionGuard = was_; }

private:
    bool was_;
};

// The music item's label: why there is no music, or the song now current.
std::string MusicLabel(bool mixer, short songs) {
    // Reasons are tried in order: missing folder, then no songs, then no mixer. For example, with
    // the folder present, 3 songs and no mixer, the label is the Music word followed by the
    // no-device text in parentheses. With everything present and no current song, it is the bare
    // word.
    std::string label = PlainString(text_id::kMusicItem);
    if (gServices().MusicFolderMissing())
        return label + " (" + PlainString(text_id::kMusicNoFolder) + ")";
    if (songs <= 0)
        return label + " (" + PlainString(text_id::kMusicNoSongs) + ")";
    if (!mixer)
        return label + " (" + PlainString(text_id::kMusicNoDevice) + ")";
    const std::string song = gServices().CurrentSongName();
    return song.empty() ? label : label + " (" + song + ")";
}

}  // namespace

GtkWidget *ZAVMenu::AddItem(GtkWidget *menu, short label, long command, long key, int kind) {
    GtkWidget *item;
    // Separators get no record and no signal, so no key names them.
    if (kind == kSeparator) {
        item = gtk_separator_menu_item_new();
    } else {
        std::string text = MenuString(label);
        item = kind == kCheck ? gtk_check_menu_item_new_with_label(text.c_str())
                              : gtk_menu_item_new_with_label(text.c_str());
        g_signal_connect(item, "activate", G_CALLBACK(MenuItemSelected), GINT_TO_POINTER(command));
        // Items are later named by this key, as SetFlags(210) shows.
        fRecords[key].widget = item;
        WEXMenu::AddItem(key, &fRecords[key]);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    return item;
}

void ZAVMenu::Init(short) {
    // Does nothing without a window box. A second call finds fMenuBar set and returns, so the bar
    // is built once.
    if (!gTheWindow || !gTheWindow->box || fMenuBar)
        return;
    Guard guard;
    fMenuBar = gtk_menu_bar_new();
    gtk_box_pack_start(GTK_BOX(gTheWindow->box), fMenuBar, FALSE, TRUE, 0);
    // Moved to the box's first position so the bar sits above whatever was packed earlier.
    gtk_box_reorder_child(GTK_BOX(gTheWindow->box), fMenuBar, 0);
    GtkWidget *menu = nullptr;
    // -1 matches no menu id, so the first row starts menu 0. The rows of each menu are adjacent in
    // kRows, so each menu is started once.
    short title = -1;
    auto startMenu = [&](short t) {
        title = t;
        menu = gtk_menu_new();
        GtkWidget *barItem = gtk_menu_item_new_with_label(MenuString(t).c_str());
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(barItem), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(fMenuBar), barItem);
        // Menu 400 is remembered as the players menu, where SetText later appends the player
        // items.
        if (t == 400)
            fPlayersMenu = menu;
    };
    for (const Row &row : kRows) {
        if (row.menu != title)
            startMenu(row.menu);
        AddItem(menu, row.label, row.command, row.key, row.kind);
        // The game radio items go right after the only separator of menu 300, which is its last
        // row. Each item's label is the menu string whose id is its command.
        if (row.menu == 300 && row.kind == kSeparator) {
            GSList *group = nullptr;
            for (long id = 0; id < kGameCount; id++) {
                long command = kFirstGame + id;
                GtkWidget *item =
                    gtk_radio_menu_item_new_with_label(group, MenuString(static_cast<short>(command)).c_str());
                group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(item));
                // Only "toggled": "activate" as well would deal twice.
                g_signal_connect(item, "toggled", G_CALLBACK(MenuItemSelected), GINT_TO_POINTER(command));
                fRecords[command].widget = item;
                WEXMenu::AddItem(command, &fRecords[command]);
                gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
            }
        }
    }
    gtk_widget_show_all(fMenuBar);
    FixGameMenu();
    FixOptionsMenu();
    FixEditMenu();
    FixPlayerMenu();
}

// The commands are the application's.
void ZAVMenu::DoCmd(long command) { gServices().MenuCommand(command); }

void FixGameMenu() {
    Guard guard;
    // Marking the chosen game unmarks the others through the radio group, and the guard keeps
    // their toggled signals from running a command.
    gZAVMenu.MyCheckMenuItem(kFirstGame + gGameChoice, 1);
    gZAVMenu.MyCheckMenuItem(kRandomGames, gPlayRandomGames);
}

void ZAVMenu::FixOptionsMenu() {
    Guard guard;
    // Without a mixer the sound mark is left alone, and the item gets flag 1 instead.
    if (gSDLMixerEnabled)
        MyCheckMenuItem(kSound, gSoundOn);
    SetFlags(kSound, gSDLMixerEnabled ? 0 : 1);
    MyCheckMenuItem(kWinnable, gWinnableGamesOn);
    MyCheckMenuItem(kPlayable, gShowPlayableCards);
    short songs = gServices().SongCount();
    // Music needs a mixer, sound on and at least one song. It is marked only then, and only when
    // gMusicOn is exactly 1.
    bool playable = gSDLMixerEnabled && gSoundOn && songs > 0;
    SetFlags(kMusic, playable ? 0 : 1);
    MyCheckMenuItem(kMusic, playable && gMusicOn == 1);
    SetText(kMusic, MusicLabel(gSDLMixerEnabled, songs).c_str());
    SetFlags(210, gSDLMixerEnabled ? 0 : 1);  // the music preferences
}

void ZAVMenu::FixEditMenu() {
    SetFlags(kUndo, gCanDoUndo ? 0 : 1);
    SetFlags(kRedo, gCanDoRedo ? 0 : 1);
}

void RefreshEditMenu() { gZAVMenu.FixEditMenu(); }

void FixPlayerMenu() { gZAVMenu.FixPlayerMenu(); }

void ZAVMenu::FixPlayerMenu() {
    if (!fPlayersMenu)
        return;
    Guard guard;
    // There are ten player slots. Each existing player's slot gets its name, which creates the
    // radio item if it is missing, and items in slots past gNumPlayers are removed.
    for (long i = 0; i < 10; i++) {
        if (i < gNumPlayers)
            SetText(kFirstPlayer + i, gPlayers[i].fName);
        else if (fPlayerItems[i])
            Delete(kFirstPlayer + i);
    }
    // An out-of-range current player leaves the marks and the delete label as they were.
    if (gCurrentPlayer < 0 || gCurrentPlayer >= gNumPlayers) {
        VDebugStr("Couldn't find player in player menu.");
        return;
    }
    // For example, 3 players with current player 1 marks kFirstPlayer + 1 among kFirstPlayer to
    // kFirstPlayer + 2.
    CheckRange(kFirstPlayer, kFirstPlayer + gNumPlayers - 1, kFirstPlayer + gCurrentPlayer);
    std::string label = PlainString(text_id::kDeleteItemWord) + " " + gPlayers[gCurrentPlayer].fName + "...";
    SetText(kDeletePlayer, label.c_str());
}

void ZAVMenu::SetText(long item, const char *text) {
    // An existing item only has the text of its label child replaced.
    if (WEXMenuItem *found = FindItem(item)) {
        GtkWidget *child = gtk_bin_get_child(GTK_BIN(found->widget));
        if (child && GTK_IS_LABEL(child))
            gtk_label_set_text(GTK_LABEL(child), text);
        return;
    }
    long i = item - kFirstPlayer;
    // A missing item is created only for the ten player slots and only once the players menu
    // exists; other ids are ignored.
    if (i < 0 || i >= 10 || !fPlayersMenu)
        return;
    GtkWidget *widget = gtk_radio_menu_item_new_with_label(fPlayerGroup, text);
    // The group list is read back from the new item, since adding to a radio group gives the list
    // a new head.
    fPlayerGroup = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(widget));
    gtk_menu_shell_append(GTK_MENU_SHELL(fPlayersMenu), widget);
    gtk_widget_show(widget);
    fPlayerItems[i] = widget;
    fRecords[item].widget = widget;
    WEXMenu::AddItem(item, &fRecords[item]);
    g_signal_connect(widget, "activate", G_CALLBACK(MenuItemSelected), GINT_TO_POINTER(item));
}

void ZAVMenu::Delete(long item) {
    WEXMenuItem *found = FindItem(item);
    long i = item - kFirstPlayer;
    // Only a known item among the ten player slots can be deleted; anything else logs a warning
    // and stays.
    if (!found || item > kFirstPlayer + 9 || i < 0) {
        g_warning("Deleting non-existant player node.");
        return;
    }
    g_tree_remove(items, GINT_TO_POINTER(item));
    GtkWidget *widget = found->widget;
    fRecords.erase(item);
    fPlayerItems[i] = nullptr;
    // Leaving the group changes its list, so fPlayerGroup is read again from any remaining player
    // item. It becomes null when none remain, so the next item starts a new group.
    gtk_radio_menu_item_set_group(GTK_RADIO_MENU_ITEM(widget), nullptr);
    fPlayerGroup = nullptr;
    for (GtkWidget *other : fPlayerItems)
        if (other) {
            fPlayerGroup = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(other));
            break;
        }
    // The widget is destroyed last, after the tree, the record and the slot no longer refer to it.
    gtk_widget_destroy(widget);
}

long ZAVMenu::FindMenuItem(const char *text, long first, long last) {
    char label[256];
    // Skips ids without an item and returns the first exact label match as an offset from first,
    // or -1 when none matches.
    for (long item = first; item <= last; item++) {
        if (!FindItem(item))
            continue;
        GetText(item, label, sizeof label);
        if (strcmp(label, text) == 0)
            return item - first;
    }
    return -1;
}

void ZAVMenu::MyCheckMenuItem(long item, unsigned char on) {
    WEXMenuItem *found = FindItem(item);
    // Missing ids and plain items are skipped. Radio items pass the test, since GTK radio menu
    // items are check menu items.
    if (!found || !GTK_IS_CHECK_MENU_ITEM(found->widget))
        return;
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(found->widget), on ? TRUE : FALSE);
}

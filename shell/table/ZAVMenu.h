// The table window's menu bar: six menus built from the menu strings, each
// selection a command number executed by DoCmd, and the marks, labels and
// sensitivity kept in step with the program's state.
#pragma once

#include <map>

#include "platform/WEXMenu.h"

typedef struct _GSList GSList;

class ZAVMenu : public WEXMenu {
public:
    void Init(short id) override;
    void DoCmd(long command) override;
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

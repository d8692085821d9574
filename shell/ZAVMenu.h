// The table window's menu bar.
#pragma once

#include "platform/WEXMenu.h"

class ZAVMenu : public WEXMenu {
public:
    void Init(short id) override;
    void DoCmd(long command) override;
    void FixOptionsMenu();
    GtkWidget *fMenuBar = nullptr;  // the bar widget above the table
};

extern ZAVMenu gZAVMenu;

void FixGameMenu();  // the Game menu's mark follows gGameChoice
void FixPlayerMenu();  // the Players menu lists gPlayers and marks the current one
void RefreshEditMenu();  // Undo and Redo items from gCanDoUndo and gCanDoRedo

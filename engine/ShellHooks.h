// Shell services the engine calls. Until the shell has them, weak stand-ins
// in ShellHooksStandIn.cpp answer; the shell's own definitions replace them.
#pragma once

#include "platform/WEXGeometry.h"

// Starts the next song when one has ended.
void MusicIdle();
// True when the point lies on one of the table window's three buttons.
bool PtInAnyTableButton(WEXPoint pt);
// Sets the Edit menu's Undo and Redo items from gCanDoUndo and gCanDoRedo.
void RefreshEditMenu();

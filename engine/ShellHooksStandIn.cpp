// Stand-in until music, the table buttons and the menus exist (weak: the real ones win).
#include "engine/ShellHooks.h"

__attribute__((weak)) void MusicIdle() {}
__attribute__((weak)) bool PtInAnyTableButton(WEXPoint) { return false; }
__attribute__((weak)) void RefreshEditMenu() {}

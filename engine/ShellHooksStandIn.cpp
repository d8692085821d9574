// Stand-in until music and the table buttons exist (weak: the real ones win).
#include "engine/ShellHooks.h"

__attribute__((weak)) void MusicIdle() {}
__attribute__((weak)) bool PtInAnyTableButton(WEXPoint) { return false; }

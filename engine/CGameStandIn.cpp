// Stand-in until the saved game is built: saving only writes its debug text.
#include "engine/CGame.h"
#include "platform/WEXDebug.h"

void CGame::SaveGame() { VDebugStr("SaveGame doesn't work yet."); }

void CGame::ReadGame() { VDebugStr("ReadGame doesn't work yet."); }

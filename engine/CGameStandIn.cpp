// Stand-in until the saved game and the score box are built: saving only writes its debug text, the box draws nothing.
#include "engine/CGame.h"
#include "platform/WEXDebug.h"

void CGame::SaveGame() { VDebugStr("SaveGame doesn't work yet."); }

void CGame::ReadGame() { VDebugStr("ReadGame doesn't work yet."); }

void CGame::ReallyDrawScore(short) {}

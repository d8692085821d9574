// Stand-in bodies until moves, clicks, deck turning and the saved game are built: each only writes its debug text.
#include "engine/CGame.h"
#include "platform/WEXDebug.h"

void CGame::MoveCard(WEXPoint, WEXRect *, short, short, short, unsigned char, short) {
    VDebugStr("MoveCard doesn't work yet.");
}

void CGame::MoveSequenceOfCards(WEXPoint, WEXRect *, short, short, short, short) {
    VDebugStr("MoveSequenceOfCards doesn't work yet.");
}

void CGame::DoForceMove(short, short, short, unsigned char, unsigned char, unsigned char, short) {
    VDebugStr("DoForceMove doesn't work yet.");
}

void CGame::FlipPile(short, short) { VDebugStr("FlipPile doesn't work yet."); }

void CGame::Click(WEXPoint) { VDebugStr("This should never be called. It must be overridden."); }

void CGame::CheatClick(WEXPoint) { VDebugStr("CheatClick doesn't work yet."); }

void CGame::FlipDeck(unsigned char) { VDebugStr("FlipDeck doesn't work yet."); }

void CGame::FixCursor(WEXPoint) {}

void CGame::SaveGame() { VDebugStr("SaveGame doesn't work yet."); }

void CGame::ReadGame() { VDebugStr("ReadGame doesn't work yet."); }

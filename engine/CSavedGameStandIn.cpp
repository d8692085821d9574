// Stand-in until the saved game exists: it holds "No Game" and stores nothing.
#include "engine/CSavedGame.h"

#include <cstring>

CSavedGame gSavedGame;

CSavedGame::CSavedGame() { std::strcpy(fGameName, "No Game"); }
CSavedGame::~CSavedGame() {}

void CSavedGame::ISavedGame() {
    std::memset(fGameName, 0, sizeof fGameName);
    std::strcpy(fGameName, "No Game");
    fDealSeed = 0;
    fWon = fCheated = fChallenge = 0;
    fCheatCount = 0;
    for (CSavePile &p : fPiles)
        p = CSavePile();
}

void CSavedGame::Load() {}
void CSavedGame::WriteFile() {}

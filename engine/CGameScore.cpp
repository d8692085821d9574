// The default score: cards on the foundations, higher is better.
#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/ZAVServices.h"

short CGame::Score() {
    short total = 0;
    for (short f = fFirstFoundation; f < fFirstFoundation + fNumFoundations; f++)
        if (CPile *pile = Pile(f))
            total = static_cast<short>(total + pile->GetNumberOfCards());
    return total;
}

bool CGame::IsScoreBetter(short a, short b) { return a > b; }

void CGame::DrawScore() {
    // Poker Square and Casino Klondike always show their box.
    if (!gShowScore && gGameChoice != gPokerSquareIndex && gGameChoice != gCasinoIndex)
        return;
    gDrawView = gOffscreen1;
    // A cheated deal shows the player's last fair score.
    gScoreToDraw = fCheated ? gServices().LastFairScore(Score()) : Score();
    IssueDrawing(gDrawView, kDrawScore);
}

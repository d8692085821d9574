#include "games/CTowers.h"

#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/CellGameRules.h"
#include "games/GameRules.h"
#include "rendering/WindowSizes.h"

namespace {

// Down in suit, only kings on empty piles, runs of at most one card more
// than the empty cells.
constexpr CellGameRules kRules{CTowers::kLastColumn, CTowers::kFirstCell, CTowers::kLastCell, true, true, false};

}  // namespace

void CTowers::ITheGame(unsigned char restoring) {
    SetUpCellGame(this, kHeader, {1, 3, 4, 2}, restoring);  // spades, diamonds, hearts, clubs
}

void CTowers::Deal() {
    DealCellTableau(this, kLastColumn, 5);
    // The two middle cells start with a card each.
    DealCardTo(kFirstCell + 1, 1);
    DealCardTo(kFirstCell + 2, 1);
    CGame::Deal();
}

void CTowers::AdjustLayout(unsigned char first) {
    fScoreLeft = 8;
    fScoreTop = 8;

    LayOutCellTableau(this, first, kLastColumn);
    // At window size 4 the foundation pairs move in to clear the score box.
    const bool size4 = gWindowSize == 4;
    LayOutCellRow(this, first, kFirstCell, 16, 18, size4 ? 20 : 0, size4 ? -10 : 0);
}

bool CTowers::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    return CellGameValidMove(this, kRules, fromPile, fromCard, toPile, toCard);
}

short CTowers::FirstMovableCard(short pile) { return CellGameFirstMovableCard(this, kRules, pile); }

uint64_t CTowers::PilesThatMayTake(short pile, short card, uint64_t among) {
    return CellGamePilesThatMayTake(this, kRules, pile, card, among);
}

void CTowers::HiliteAllMoves() { HiliteCellGameMoves(this, kFirstCell, kLastCell, true, EmptyPileHint::kTableau); }

void CTowers::Click(WEXPoint pt) { ClickCellGame(this, pt, kLastCell); }

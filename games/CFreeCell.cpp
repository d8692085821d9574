#include "games/CFreeCell.h"

#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/CellGameRules.h"
#include "games/GameRules.h"
#include "rendering/WindowSizes.h"

namespace {

// Down in alternating colours, any card on an empty pile, runs as long as
// the free cells and the other empty piles could carry them card by card.
constexpr CellGameRules kRules{CFreeCell::kLastColumn, CFreeCell::kFirstCell, CFreeCell::kLastCell, false, false, true};

}  // namespace

void CFreeCell::ITheGame(unsigned char restoring) {
    SetUpCellGame(this, kHeader, {1, 3, 4, 2}, restoring);  // spades, diamonds, hearts, clubs
}

void CFreeCell::Deal() {
    DealCellTableau(this, kLastColumn, 6);
    // One more card on each of the first four piles.
    for (short p = kFirstColumn; p <= kFirstColumn + 3; p++)
        DealCardTo(p, 1);
    CGame::Deal();
}

void CFreeCell::AdjustLayout(unsigned char first) {
    const bool boxAtTop = gWindowSize == 2 || gWindowSize == 3;
    fScoreLeft = 8;
    fScoreTop = static_cast<short>(boxAtTop ? 8 : gWindowHeight - 46);

    LayOutCellTableau(this, first, kLastColumn);
    LayOutCellRow(this, first, kFirstCell, 14, 16, 0, 0);
}

bool CFreeCell::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    return CellGameValidMove(this, kRules, fromPile, fromCard, toPile, toCard);
}

short CFreeCell::FirstMovableCard(short pile) { return CellGameFirstMovableCard(this, kRules, pile); }

uint64_t CFreeCell::PilesThatMayTake(short pile, short card, uint64_t among) {
    return CellGamePilesThatMayTake(this, kRules, pile, card, among);
}

void CFreeCell::HiliteAllMoves() { HiliteCellGameMoves(this, kFirstCell, kLastCell, false, EmptyPileHint::kEmptyPile); }

void CFreeCell::Click(WEXPoint pt) { ClickCellGame(this, pt, kLastCell); }

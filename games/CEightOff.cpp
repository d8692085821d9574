#include "games/CEightOff.h"

#include <algorithm>

#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/CellGameRules.h"
#include "games/FanRows.h"
#include "games/GameRules.h"
#include "rendering/WindowSizes.h"

namespace {

// Down in suit, any card on an empty pile, runs as long as the empty cells
// and the other empty piles could carry them card by card.
constexpr CellGameRules kRules{CEightOff::kLastColumn, CEightOff::kFirstCell, CEightOff::kLastCell, true, false, true};

short RowsForSize(short size) {
    switch (size) {
    case 1: return 11;
    case 2: return 10;
    case 3: return 13;
    case 4: return 16;
    default: return 19;
    }
}

}  // namespace

void CEightOff::ITheGame(unsigned char restoring) { SetUpCellGame(this, kHeader, {1, 2, 3, 4}, restoring); }

void CEightOff::Deal() {
    DealCellTableau(this, kLastColumn, 6);
    // The first four cells start with a card each.
    for (short p = kFirstCell; p <= kFirstCell + 3; p++)
        DealCardTo(p, 1);
    CGame::Deal();
}

void CEightOff::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight, cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    const short A = static_cast<short>(W - cw * 1.5);
    short t = 8, c = 8, X, Y;
    if (gWindowSize == 1) {
        // The tableau starts right of the score box, closer together.
        t = 6;
        c = 3;
        X = static_cast<short>(fScoreLeft + 90);
        Y = static_cast<short>((A - 8 * cw - 21) / 2);
    } else {
        X = Y = static_cast<short>((A - 8 * cw - 56) / 2);
        if (gWindowSize == 2 || gWindowSize == 3) {
            X = static_cast<short>(X + 50);
            Y = static_cast<short>(Y + 30);
            t = 4;
        }
    }
    const short lowRow = static_cast<short>(H - ch * 1.25);

    WEXRect r(10, lowRow, static_cast<short>(10 + cw), static_cast<short>(lowRow + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    // A long pile's top card shows its index above the cell row.
    const short tableauTop = static_cast<short>(ch * 0.25);
    const short rows = RowsThatFit(RowsForSize(gWindowSize), tableauTop, static_cast<short>(lowRow - s + ch));
    r.Move(X, tableauTop);
    for (short p = kFirstColumn; p <= kLastColumn; p++) {
        Pile(p)->SetPileRects(&r, 0, s, 52, first);
        Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + t), 0);
    }

    r.Move(Y, lowRow);
    for (short p = kFirstCell; p <= kLastCell; p++) {
        Pile(p)->SetPileRects(&r, 0, 0, 1, first);
        Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        r.Offset(static_cast<short>(cw + c), 0);
    }

    // The foundation column starts below the buttons at the top right, closing
    // up where the table is too short for the full step.
    const short top = std::max<short>(static_cast<short>((H - 4 * ch - 15) / 2), 55);
    const short step = std::min<short>(static_cast<short>(ch + 5), static_cast<short>((H - top - ch) / 3));
    r.Move(A, top);
    for (short p = 18; p <= 21; p++) {
        Pile(p)->SetPileRects(&r, 0, 0, 13, first);
        Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        r.Offset(0, step);
    }
}

bool CEightOff::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    return CellGameValidMove(this, kRules, fromPile, fromCard, toPile, toCard);
}

short CEightOff::FirstMovableCard(short pile) { return CellGameFirstMovableCard(this, kRules, pile); }

uint64_t CEightOff::PilesThatMayTake(short pile, short card, uint64_t among) {
    return CellGamePilesThatMayTake(this, kRules, pile, card, among);
}

void CEightOff::HiliteAllMoves() { HiliteCellGameMoves(this, kFirstCell, kLastCell, true, EmptyPileHint::kEmptyPile); }

void CEightOff::Click(WEXPoint pt) { ClickCellGame(this, pt, kLastCell); }

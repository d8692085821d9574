#include "games/CFreeCell.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/CellGameRules.h"
#include "games/FanRows.h"
#include "games/DragStart.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

constexpr short kLastTableau = 9;

short RowsForSize(short size) { return size <= 2 ? 11 : size == 3 ? 15 : 19; }

}  // namespace

void CFreeCell::ITheGame(unsigned char restoring) {
    SetUpCellGame(this, kHeader, {1, 3, 4, 2}, restoring);  // spades, diamonds, hearts, clubs
}

void CFreeCell::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    DrawAllPiles();
    Pile(1)->Shuffle();
    for (short pass = 1; pass <= 6; pass++)
        for (short p = 2; p <= kLastTableau; p++)
            DealCardTo(p, 1);
    for (short p = 2; p <= 5; p++)
        DealCardTo(p, 1);
    CGame::Deal();
}

void CFreeCell::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight, cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    const bool boxAtTop = gWindowSize == 2 || gWindowSize == 3;
    fScoreLeft = 8;
    fScoreTop = static_cast<short>(boxAtTop ? 8 : H - 46);

    const short deckTop = static_cast<short>(H - ch * 1.25);
    WEXRect r(10, deckTop, static_cast<short>(10 + cw), static_cast<short>(deckTop + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    const short tableauTop = static_cast<short>(10 + ch * 1.25);
    const short rows = RowsThatFit(RowsForSize(gWindowSize), tableauTop, H);
    r.Move(static_cast<short>((W - 8 * cw - 42) / 2), tableauTop);
    for (short p = 2; p <= kLastTableau; p++) {
        Pile(p)->SetPileRects(&r, 0, s, 52, first);
        Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + 6), 0);
    }
    LayOutCellRow(this, first, kFirstCell, 14, 16, 0, 0);
}

bool CFreeCell::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    // Down in alternating colours, any card on an empty pile, runs as long as
    // the free cells and the other empty piles could carry them card by card.
    static constexpr CellGameRules kRules{kLastTableau, kFirstCell, kLastCell, false, false, true};
    return CellGameValidMove(this, kRules, fromPile, fromCard, toPile, toCard);
}

void CFreeCell::HiliteAllMoves() { HiliteCellGameMoves(this, kFirstCell, kLastCell, false, EmptyPileHint::kEmptyPile); }

void CFreeCell::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile >= 2 && pile <= kLastCell)
        StartDragAt(this, pile, card);
}

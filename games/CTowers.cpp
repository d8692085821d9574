#include "games/CTowers.h"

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

constexpr short kLastTableau = 11;

short RowsForSize(short size) { return size <= 2 ? 11 : size == 3 ? 15 : 19; }

}  // namespace

void CTowers::ITheGame(unsigned char restoring) {
    SetUpCellGame(this, kHeader, {1, 3, 4, 2}, restoring);  // spades, diamonds, hearts, clubs
}

void CTowers::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    DrawAllPiles();
    Pile(1)->Shuffle();
    for (short pass = 1; pass <= 5; pass++)
        for (short p = 2; p <= kLastTableau; p++)
            DealCardTo(p, 1);
    DealCardTo(13, 1);
    DealCardTo(14, 1);
    CGame::Deal();
}

void CTowers::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight, cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    fScoreLeft = 8;
    fScoreTop = 8;

    const short deckTop = static_cast<short>(H - ch * 1.25);
    WEXRect r(10, deckTop, static_cast<short>(10 + cw), static_cast<short>(deckTop + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    const short tableauTop = static_cast<short>(10 + ch * 1.25);
    const short rows = RowsThatFit(RowsForSize(gWindowSize), tableauTop, H);
    r.Move(static_cast<short>((W - 10 * cw - 54) / 2), tableauTop);
    for (short p = 2; p <= kLastTableau; p++) {
        Pile(p)->SetPileRects(&r, 0, s, 52, first);
        Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + 6), 0);
    }
    // At window size 4 the foundation pairs move in to clear the score box.
    const bool size4 = gWindowSize == 4;
    LayOutCellRow(this, first, kFirstCell, 16, 18, size4 ? 20 : 0, size4 ? -10 : 0);
}

bool CTowers::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    // Down in suit, only kings on empty piles, runs of at most one card more
    // than the empty cells.
    static constexpr CellGameRules kRules{kLastTableau, kFirstCell, kLastCell, true, true, false};
    return CellGameValidMove(this, kRules, fromPile, fromCard, toPile, toCard);
}

void CTowers::HiliteAllMoves() { HiliteCellGameMoves(this, kFirstCell, kLastCell, true, EmptyPileHint::kTableau); }

void CTowers::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile >= 2 && pile <= kLastCell)
        StartDragAt(this, pile, card);
}

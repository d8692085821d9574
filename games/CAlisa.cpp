/*
 * Plays a grid game: a stock dealt into cells five to a row, a discard pile built as a foundation,
 * and an off-window deck as pile 1. A move puts a cell's top card onto another cell's top card in
 * the same row or column when suit or value match, and the card it covers goes to the discards.
 * MoveCard records each move, sends it to PlayMove or, on undo, to TakeBack, then redraws the
 * piles. Score counts the cells still holding cards.
 */
#include "games/CAlisa.h"

#include <initializer_list>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CStack.h"
#include "engine/CUndo.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "engine/MoveAnimations.h"
#include "games/GameRules.h"
#include "games/GridDeal.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

// Cells are numbered row by row from kFirstCell, five to a row: kFirstCell + 7 is row 1, column 2.
short Row(short cell) { return static_cast<short>((cell - CAlisa::kFirstCell) / 5); }
short Column(short cell) { return static_cast<short>((cell - CAlisa::kFirstCell) % 5); }

// Takes the top card off `pile` without drawing.
CardInfo TakeTop(CPile *pile) {
    CardInfo card;
    pile->RemoveTopCard(&card.value, &card.suit, 0, 0);
    return card;
}

}  // namespace

void CAlisa::ITheGame(unsigned char restoring) {
    // The discard pile is addressed as the first foundation, but no
    // foundation loop of the engine sees it.
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    fPiles[kStock] = new CNoEmptyPlayStack;
    fPiles[kDiscards] = NewFoundation(0, 0);
    for (short p = kFirstCell; p <= kLastCell; p++)
        fPiles[p] = new CNoEmptyPlayPile;
    FinishSetUp(this, kHeader, restoring);
}

void CAlisa::Deal() { DealGridFromStock(this, kStock, kFirstCell); }

void CAlisa::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    short left = 190, top = 20, g = 10;
    switch (gWindowSize) {
    case 1:
        left = 120;
        top = 12;
        g = 3;
        break;
    // Five rows of 68 fill the 340 pixels exactly.
    case 2:
        top = 0;
        g = 0;
        break;
    // The spare height H - 5 * ch goes a third above the grid and a twelfth into each of the four
    // gaps, leaving a third below: with 120 spare, top is 40 and each gap 10.
    case 6:
    case 7:
        top = static_cast<short>((H - 5 * ch) / 3);
        g = static_cast<short>((H - 5 * ch) / 12);
        break;
    default: break;
    }

    // Pile 1 gets a one-pixel rect outside the window, so it is never seen.
    WEXRect off(-10, -10, -9, -9);
    Pile(1)->SetPileRects(&off, 0, 0, 1, first);
    PlaceCard(Pile(kStock), 10, 60, 0, 0, 52, first);
    for (short p = kFirstCell; p <= kLastCell; p++)
        PlaceCard(Pile(p), static_cast<short>(left + Column(p) * (cw + g)), static_cast<short>(top + Row(p) * (ch + g)),
                  0, 0, 25, first);
    const short right = static_cast<short>(left + 5 * cw + 4 * g);
    // The discards sit centred in the space right of the grid and vertically centred in the
    // window.
    PlaceCard(Pile(kDiscards), static_cast<short>(right + (W - right - cw) / 2), static_cast<short>((H - ch) / 2), 0, 0,
              25, first);
}

// A move needs two different cells, with each card its pile's top, and the two cells in one row or
// column; then a match of suit or value suffices, e.g. a 7 onto any 7 or onto any card of its own
// suit.
bool CAlisa::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    if (fromPile < kFirstCell || fromPile > kLastCell || toPile < kFirstCell || toPile > kLastCell ||
        toPile == fromPile || fromCard < 1 || toCard < 1 || !IsTopCard(this, fromPile, fromCard) ||
        !IsTopCard(this, toPile, toCard))
        return false;
    if (Row(fromPile) != Row(toPile) && Column(fromPile) != Column(toPile))
        return false;
    const CardInfo moved = CardAt(this, fromPile, fromCard);
    const CardInfo target = CardAt(this, toPile, toCard);
    return moved.suit == target.suit || moved.value == target.value;
}

void CAlisa::MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                      short kind) {
    if (kind == kMoveNone) {
        CGame::MoveCard(velocity, rect, from, card, to, flip, kind);
        return;
    }
    // Piles above kLastCell are refused; the undo record keeps the target's card count from before
    // the move.
    if (!Pile(from) || !Pile(to) || from > kLastCell || to > kLastCell)
        return;
    gMovedACard = 1;
    if (!gDoingUndo)
        gUndoManager.AddMove(from, card, to, Pile(to)->GetNumberOfCards(), flip);
    // The undo plays the record backwards: `from` is then the cell that took
    // the card and `to` the cell it came from.
    if (gDoingUndo && kind == kMoveUndo)
        TakeBack(velocity, rect, from, to, kind);
    else
        PlayMove(velocity, rect, from, card, to, kind);
    RestoreWindowMask();
    gDrawView = gOffscreen1;
    // All three changed piles are redrawn offscreen and copied to the window.
    for (short p : {to, from, kDiscards}) {
        Pile(p)->Draw();
        Pile(p)->CopyFromOffscreen1();
    }
}

// The covered card comes off `to` before the moved card goes on, so the moved card takes its
// place; the covered card then animates onto the discards with the rest of the window masked, and
// a drop is shown as a double click.
void CAlisa::PlayMove(WEXPoint velocity, WEXRect *rect, short from, short card, short to, short kind) {
    gDrawView = gOffscreen1;
    DoAnimation(kind, velocity, rect, from, card, to, 1, 0);
    const CardInfo covered = TakeTop(Pile(to));
    const CardInfo moved = TakeTop(Pile(from));
    Pile(to)->AddNewCard(moved.value, moved.suit, 1, 1);

    WEXRect place;
    Pile(to)->GetCardRect(1, &place);
    MaskWindowExcept(place);
    CPile *discards = Pile(kDiscards);
    discards->AddNewCard(covered.value, covered.suit, 1, 0);
    const short landing = discards->GetNumberOfCards();
    DoAnimation(kind == kMoveDropped ? static_cast<short>(kMoveDoubleClick) : kind, velocity, &place, kDiscards,
                landing, kDiscards, landing, 0);
}

// Reverses PlayMove: the discards' top card flies back to `from` and replaces the moved card
// there, which returns to `to`, its original cell.
void CAlisa::TakeBack(WEXPoint velocity, WEXRect *rect, short from, short to, short kind) {
    gDrawView = gOffscreen1;
    CPile *discards = Pile(kDiscards);
    WEXRect discarded;
    discards->GetCardRect(discards->GetNumberOfCards(), &discarded);
    DoAnimation(kind, velocity, &discarded, kDiscards, discards->GetNumberOfCards(), from, 1, 0);
    const CardInfo covered = TakeTop(discards);
    const CardInfo moved = TakeTop(Pile(from));
    Pile(from)->AddNewCard(covered.value, covered.suit, 1, 1);

    MaskWindowExcept(*rect);
    Pile(to)->AddNewCard(moved.value, moved.suit, 1, 0);
    DoAnimation(kind, velocity, rect, to, 1, to, 1, 0);
}

// Only the top card of a pile numbered 1 to kLastCell starts a drag.
void CAlisa::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile >= 1 && pile <= kLastCell && card > 0 && card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
}

short CAlisa::Score() {
    short cards = 0;
    for (short p = kFirstCell; p <= kLastCell; p++)
        if (Pile(p)->GetNumberOfCards() > 0)
            cards++;
    return cards;
}

// Fewer occupied cells is better, so a cleared grid scores best at 0.
bool CAlisa::IsScoreBetter(short a, short b) { return a < b; }

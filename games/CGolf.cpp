/*
 * Sets up, deals, lays out and plays Golf. ITheGame makes pile 1 a deck with no redeals, piles 2
 * to 8 the columns and pile 9 the discard pile, built as a foundation with no start card. Deal
 * spreads 35 cards over the columns. ValidMove lets a column's top card onto the discard pile when
 * their values are neighbours, and Click turns the deck or drags a column card. Once the deck is
 * empty, CheatClick hands CheatOnTheDeck a step that flips the discard pile back into the deck,
 * and Score counts what is left in the columns.
 */
#include "games/CGolf.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/LimitedStock.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/TableState.h"
#include "rendering/WindowSizes.h"

void CGolf::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    auto *deck = new CDeckWithLimitedRedeal;
    deck->fRedealsLeft = 0;
    fPiles[1] = deck;
    fPiles[kDiscard] = NewFoundation(0, 0);  // any card starts it
    for (short p = 2; p <= 8; p++)
        fPiles[p] = new CNoEmptyPlayPile;
    FinishSetUp(this, kHeader, restoring);
}

void CGolf::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    // One card goes to each column in each of five rounds, 5 × 7 = 35 cards.
    for (short pass = 1; pass <= 5; pass++)
        for (short p = 2; p <= 8; p++)
            DealCardTo(p, 1);
}

void CGolf::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short c = gWindowSize == 1 ? 6 : 10;  // between the columns
    const short dv = GetColumnSpacing();

    // The deck and the discard pile form a pair two cards and 20 pixels wide, centred, with their
    // top edge two card heights above the window's bottom.
    const short D = static_cast<short>((W - 2 * cw - 20) / 2);
    const short top = static_cast<short>(H - 2 * ch);
    WEXRect r(D, top, static_cast<short>(D + cw), static_cast<short>(top + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);
    r.Offset(static_cast<short>(cw + 20), 0);
    // The discard pile is reset to no start card on every layout, so any value can begin it.
    static_cast<CFoundation *>(Pile(kDiscard))->SetStartCard(0, 0);
    Pile(kDiscard)->SetPileRects(&r, 0, 0, 52, first);
    Pile(kDiscard)->SetPileBoundaries(0, 0, 0, 0);

    const short left = static_cast<short>((W - 7 * cw - 6 * c) / 2);
    const short columnTop = static_cast<short>(ch / 2);
    r.Set(left, columnTop, static_cast<short>(left + cw), static_cast<short>(columnTop + ch));
    for (short p = 2; p <= 8; p++) {
        Pile(p)->SetPileRects(&r, 0, dv, 5, first);
        Pile(p)->SetPileBoundaries(0, dv, 0, 5);
        r.Offset(static_cast<short>(cw + c), 0);
    }
}

bool CGolf::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    // Only a column's top card, onto the discard pile.
    if (toPile != kDiscard || !IsColumn(fromPile))
        return false;
    CPile *from = Pile(fromPile);
    CPile *to = Pile(toPile);
    if (fromCard < 1 || fromCard != from->GetNumberOfCards() || toCard != to->GetNumberOfCards())
        return false;
    short fv, fs, tv, ts;
    from->GetCardInfo(fromCard, &fv, &fs);
    // A tv of 0 marks an empty discard pile. Example: a top of 7 takes a 6 or an 8, a king takes a
    // queen or an ace, and an ace takes a two or a king.
    to->GetCardInfo(toCard, &tv, &ts);
    // Any card starts the pile; then a neighbour either way, king and ace included.
    return tv == 0 || tv == fv + 1 || tv == fv - 1 || (tv == 13 && fv == 1) || (tv == 1 && fv == 13);
}

void CGolf::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    // Only the top card of the deck or of a column reacts; the discard pile and empty piles ignore
    // clicks.
    if (pile < 1 || pile > 8 || card < 1 || card != Pile(pile)->GetNumberOfCards())
        return;
    if (pile == 1) {
        if (Pile(1)->TrackMouse(card))
            FlipDeck(0);
    } else {
        TrackCardDrag(pile, card);
    }
}

void CGolf::CheatClick(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile == 1 && Pile(1)->GetNumberOfCards() == 0 && Pile(kDiscard)->GetNumberOfCards() > 0)
        // The discard pile goes back face down for another pass.
        CheatOnTheDeck(this, 0, false, [this] { FlipPile(kDiscard, 1); });
    else
        CGame::CheatClick(pt);
    gCheatMode = 0;
}

short CGolf::Score() {
    // The count is 35 right after the deal and 0 when every column is cleared.
    short left = 0;
    for (short p = 2; p <= 8; p++)
        left = static_cast<short>(left + Pile(p)->GetNumberOfCards());
    return left;
}

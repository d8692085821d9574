/*
 * Sets up and plays Calculation. The stock holds the 48 cards left after the four spade starters,
 * and the deck pile is parked off the table. ITheGame gives foundations 7 to 10 their starting
 * cards. Deal fills and shuffles the stock, places the starters and turns up the stock's top.
 * ValidMove encodes the counting rule for each foundation, and HiliteAllMoves and Click work only
 * on the stock and the four waste piles.
 */
#include "games/CCalculation.h"

#include <algorithm>

#include "engine/CCardList.h"
#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/CStack.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

// The spread of a waste pile and how many card offsets it may use across.
void WasteSpread(short size, short pile, short *d, short *columns) {
    const short cw = gCardWidth;
    switch (size) {
    case 1:
        *d = 20;
        *columns = pile <= 4 ? 7 : 24;
        break;
    case 2:
        *d = 20;
        *columns = pile <= 4 ? 12 : 24;
        break;
    case 3:
        *d = 20;
        *columns = pile == 3 ? 12 : 24;
        break;
    case 4:
        *d = 25;
        *columns = 31;
        break;
    case 5:
        *d = static_cast<short>(cw / 3);
        *columns = 30;
        break;
    case 6:
        *d = static_cast<short>(cw / 3);
        *columns = 32;
        break;
    default:
        *d = static_cast<short>(cw / 3);
        *columns = 34;
        break;
    }
}

}  // namespace

void CCalculation::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    fPiles[kStock] = new CStack;
    for (short p = kFirstWaste; p <= kLastWaste; p++)
        fPiles[p] = new CPile;
    // Foundation k starts with the k of spades; it is never empty.
    for (short k = 1; k <= 4; k++)
        fPiles[kFirstFoundation - 1 + k] = NewFoundation(k, 1);
    FinishSetUp(this, kHeader, restoring);
    gQuickHelpHackOn = 1;
    DrawSpecialHintPICT(0);
}

void CCalculation::Deal() {
    gDrawView = gOffscreen1;
    CPile *stock = Pile(kStock);
    // Skips suit 1 values 1 to 4, the foundation starters, so the stock holds 48 cards.
    for (short suit = 1; suit <= 4; suit++)
        for (short value = 1; value <= 13; value++)
            if (suit != 1 || value > 4)
                stock->AddNewCard(value, suit, 0, 0);
    stock->Shuffle();
    stock->Draw();
    stock->CopyFromOffscreen1();
    // The waste piles start empty; they are still drawn and copied so their places show.
    for (short p = kFirstWaste; p <= kLastWaste; p++) {
        Pile(p)->Draw();
        Pile(p)->CopyFromOffscreen1();
    }
    for (short k = 1; k <= 4; k++) {
        CPile *f = Pile(static_cast<short>(kFirstFoundation - 1 + k));
        f->AddNewCard(k, 1, 1, 1);
        f->CopyFromOffscreen1();
    }
    stock->FlipTopCard();
}

void CCalculation::GetHintRect(WEXRect *r) {
    WEXRect last;
    // Pile 10 is the last foundation; the hint area runs from its right edge to the window's right
    // edge, over the lower half of the window.
    Pile(10)->GetCardRect(1, &last);
    r->Set(last.right, static_cast<short>(gWindowHeight / 2), gWindowWidth, gWindowHeight);
}

void CCalculation::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    fScoreLeft = static_cast<short>(W - 175);
    fScoreTop = 8;

    // The stock sits half a card in from the left, centred vertically.
    PlaceCard(Pile(kStock), static_cast<short>(cw / 2), static_cast<short>((H - ch) / 2), 0, 0, 52, first);
    Pile(kStock)->SetPileBoundaries(0, 0, 0, 0);

    const short foundTop = 10;
    for (short k = 0; k < 4; k++) {
        CPile *f = Pile(static_cast<short>(kFirstFoundation + k));
        PlaceCard(f, static_cast<short>(cw / 2 + k * (cw + 15)), foundTop, 0, 0, 13, first);
        f->SetPileBoundaries(0, 0, 0, 0);
    }

    // Waste piles start two and a half card widths in, to the right of the stock.
    const short wasteLeft = static_cast<short>(2 * cw + cw / 2);
    short wasteTop = static_cast<short>(ch + (H - 5 * ch - 40) / 2 + 10);
    short step = static_cast<short>(ch + 10);
    if (gWindowSize <= 2) {
        // On the small tables the formula puts the first waste pile over the
        // foundations and the last below the table: the four rows go between
        // the two instead.
        wasteTop = static_cast<short>(foundTop + ch + 4);
        // Three steps end the fourth pile's top at H - ch, so its bottom meets the bottom of the
        // table.
        step = static_cast<short>((H - wasteTop - ch) / 3);
    }
    for (short p = kFirstWaste; p <= kLastWaste; p++) {
        short d, columns;
        WasteSpread(gWindowSize, p, &d, &columns);
        // The top card lies at the right end of the spread: keep it on the table.
        columns = std::min<short>(columns, static_cast<short>((W - wasteLeft - cw) / d + 1));
        PlaceCard(Pile(p), wasteLeft, static_cast<short>(wasteTop + (p - kFirstWaste) * step), d, 0, 48, first);
        Pile(p)->SetPileBoundaries(d, 0, columns, 0);
    }

    WEXRect off(-200, -200, -200, -200);
    // The deck pile is given a rectangle outside the window, so it never appears on the table.
    Pile(1)->SetPileRects(&off, 1, 1, 1, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);
}

bool CCalculation::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    if (!IsTopCard(this, fromPile, fromCard) || !IsTopCard(this, toPile, toCard) || fromCard < 1)
        return false;
    if (toPile >= kFirstWaste && toPile <= kLastWaste)
        return fromPile == kStock;
    // Foundations are piles 7 to 10; a full foundation has 13 cards, so a toCard of 13 or more is
    // refused.
    if (toPile < kFirstFoundation || toPile > 10 || fromPile < kStock || fromPile > kLastWaste || toCard >= 13)
        return false;
    // Foundation k adds k each time, counting past the king from the ace.
    const short value = CardAt(this, fromPile, fromCard).value;
    const short top = CardAt(this, toPile, toCard).value;
    const short step = static_cast<short>(toPile - (kFirstFoundation - 1));
    // (top + step) % 13 yields 0 where a king is due, so the thirteenth card is checked apart:
    // foundation 4 runs 4, 8, 12, 3, 7, 11, 2, 6, 10, 1, 5, 9, and 9 + 4 = 13 gives 0.
    if (toCard == 12)
        return value == 13;
    // Example: foundation 2 (pile 8, step 2) with a 12 on top needs (12 + 2) % 13 = 1, an ace.
    return value == (top + step) % 13;
}

void CCalculation::HiliteAllMoves() {
    for (short p = kStock; p <= kLastWaste; p++) {
        const short top = Pile(p)->GetNumberOfCards();
        short to, toIdx;
        if (top > 0 && FindValidMove(p, top, &to, &toIdx))
            gTheCardList.AddEntry(p, top, to >= kFirstFoundation ? 10 : 1);
    }
    gTheCardList.HiliteEm();
}

void CCalculation::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    if (pile < kStock || pile > kLastWaste || card < 1)
        return;
    if (card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
    else
        Pile(pile)->PopUpCard(card);
}

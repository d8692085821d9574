/*
 * Sets up and plays Baker's Dozen. ITheGame creates the deck, thirteen play piles and four suit
 * foundations. Deal empties the shuffled deck onto the play piles and reorders each pile, and
 * AdjustLayout places everything for the current window size. ValidMove and Click accept only a
 * play pile's top card, so every move is a single card.
 */
#include "games/CBakersDozen.h"

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "platform/WEXDebug.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

// Gives how many vertical card offsets a play pile may use at each window size, from 9 at size 1
// up to 15 at size 4 and larger.
short RowsForSize(short size) {
    switch (size) {
    case 1: return 9;
    case 2: return 10;
    case 3: return 13;
    default: return 15;
    }
}

}  // namespace

void CBakersDozen::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    for (short p = kFirstPile; p <= kLastPile; p++)
        fPiles[p] = new CNoEmptyPlayPile;
    for (short suit = 1; suit <= 4; suit++)
        fPiles[kFirstFoundation - 1 + suit] = NewFoundation(1, suit);
    FinishSetUp(this, kHeader, restoring);
}

void CBakersDozen::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    // Four passes over thirteen piles deal all 52 cards, four to a pile, before the sort.
    for (short pass = 1; pass <= 4; pass++)
        for (short p = kFirstPile; p <= kLastPile; p++)
            DealCardTo(p, 1);
    VDebugStr("here we go...");
    // Kings go below the other cards of their pile.
    for (short p = kFirstPile; p <= kLastPile; p++) {
        // Drawing goes to the first offscreen chosen at the top of Deal; each sorted pile is
        // redrawn there and copied out so the screen shows the new order.
        Pile(p)->Sort(13);
        Pile(p)->Draw();
        Pile(p)->CopyFromOffscreen1();
    }
    CGame::Deal();
}

void CBakersDozen::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short dv = GetColumnSpacing();
    short g = 2;
    if (gWindowSize <= 3)
        g = 1;
    else if (gWindowSize >= 6)
        g = static_cast<short>((W - 13 * cw) / 24);

    PlaceCard(Pile(1), 5, static_cast<short>(H - ch * 1.25), 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    // Centres thirteen piles and twelve gaps; with those numbers, (1024 - 923 - 48) / 2 gives 26.
    const short left = static_cast<short>((W - 13 * cw - 12 * g) / 2);
    const short top = static_cast<short>(10 + ch * 1.25);
    for (short p = kFirstPile; p <= kLastPile; p++) {
        PlaceCard(Pile(p), static_cast<short>(left + (p - kFirstPile) * (cw + g)), top, 0, dv, 52, first);
        Pile(p)->SetPileBoundaries(0, dv, 0, RowsForSize(gWindowSize));
    }

    const short foundLeft = static_cast<short>((W - 4 * cw - 45) / 2);
    for (short k = 0; k < 4; k++) {
        CPile *f = Pile(static_cast<short>(kFirstFoundation + k));
        PlaceCard(f, static_cast<short>(foundLeft + k * (cw + 15)), 10, 0, 0, 13, first);
        f->SetPileBoundaries(0, 0, 0, 0);
    }
}

bool CBakersDozen::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    if (fromPile < kFirstPile || fromPile > kLastPile || fromCard < 1 || !IsTopCard(this, fromPile, fromCard) ||
        toPile == fromPile || !IsTopCard(this, toPile, toCard))
        return false;
    const CardInfo moved = CardAt(this, fromPile, fromCard);
    const CardInfo target = CardAt(this, toPile, toCard);
    if (toPile >= kFirstPile && toPile <= kLastPile)
        return target.value != 0 && moved.value == target.value - 1;
    if (toPile >= kFirstFoundation && toPile < kFirstFoundation + 4)
        return TakesNextInSuit(Pile(toPile), moved.value, moved.suit);
    return false;
}

void CBakersDozen::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    // Only the top card of a non-empty play pile starts a drag; clicks on the deck or the
    // foundations do nothing.
    if (pile >= kFirstPile && pile <= kLastPile && card > 0 && card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
}

/*
 * Sets up and plays Bristol. ITheGame creates the deck, eight fans, three reserve stacks and four
 * suit foundations. Deal puts three cards on each fan, and the rest of the deck is fed out by
 * FlipDeck, one card per reserve each turn. ValidMove takes top cards from fans or reserves onto
 * fans or foundations, and Click either drags a top card or, on the deck, plays a turn. Each turn
 * ends with SmartAutoPlay.
 */
#include "games/CBristol.h"

#include <algorithm>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CStack.h"
#include "engine/EngineGlobals.h"
#include "engine/MoveAnimations.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {}  // namespace

void CBristol::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    for (short p = kFirstFan; p <= kLastFan; p++)
        fPiles[p] = new CNoEmptyPlayPile;
    for (short p = kFirstReserve; p <= kLastReserve; p++)
        fPiles[p] = new CStack;
    for (short suit = 1; suit <= 4; suit++)
        fPiles[kFirstFoundation - 1 + suit] = NewFoundation(1, suit);
    FinishSetUp(this, kHeader, restoring);
}

void CBristol::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    // Three passes over eight fans deal 24 cards; the other 28 stay in the deck for FlipDeck.
    for (short pass = 1; pass <= 3; pass++)
        for (short p = kFirstFan; p <= kLastFan; p++)
            DealCardTo(p, 1);
    CGame::Deal();
}

void CBristol::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short size = gWindowSize;
    const short g = 5;
    // Size 1 keeps a 455-pixel column for the deck and fans and puts the
    // foundations down the right.
    const short width = size == 1 ? 455 : W;
    // Centres the deck and the three reserves together: four card widths, with 2g between the deck
    // and the first reserve and g between reserves, makes 4 × cw + 4 × g.
    const short deckLeft = static_cast<short>((width - 4 * cw - 4 * g) / 2);
    short deckTop = 235;
    if (size == 2)
        deckTop = static_cast<short>(H - ch * 1.1);
    else if (size >= 3)
        deckTop = static_cast<short>(H - ch * 1.25);
    const short foundLeft = size == 1 ? 455 : static_cast<short>((W - 4 * cw - 45) / 2);
    // At size 1 the foundation column starts below the table buttons; a full
    // foundation stands two pixels higher than its first card, so the row
    // starts at 3, not 1, to stay on the table.
    short foundTop = 60;
    if (size >= 2 && size <= 5)
        foundTop = 3;
    else if (size >= 6)
        foundTop = static_cast<short>(ch / 5);
    // Gap between fans: 5 pixels up to size 5, then an eighth of a card width.
    const short c = size >= 6 ? static_cast<short>(cw / 8) : 5;
    const short dv = GetColumnSpacing();
    // At size 1 the foundations stand at the right, so the fans can start at the top; from size 2
    // they start below the foundation row.
    short fansTop = 8;
    if (size == 2)
        fansTop = static_cast<short>(foundTop + ch * 1.1);
    else if (size >= 3)
        fansTop = static_cast<short>(foundTop + ch * 1.25);
    // Maximum fan offsets for sizes 1 to 7; entry 0 is unused, and any size outside 1 to 7 reads
    // entry 7.
    static const short kRows[8] = {0, 10, 8, 10, 13, 15, 15, 15};
    // A long fan is held above the deck row, where its top card stays in sight.
    const short rows = std::min<short>(kRows[size >= 1 && size <= 7 ? size : 7],
                                       static_cast<short>(1 + (deckTop - fansTop - ch - 4) / dv));
    fScoreTop = size == 1 ? 250 : 8;

    PlaceCard(Pile(1), deckLeft, deckTop, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);
    for (short p = kFirstReserve; p <= kLastReserve; p++) {
        // Reserve k (0 to 2) sits at deckLeft + cw + 2g + k × (cw + g), to the right of the deck.
        PlaceCard(Pile(p), static_cast<short>(deckLeft + cw + 2 * g + (p - kFirstReserve) * (cw + g)), deckTop, 0, 0,
                  10, first);
        Pile(p)->SetPileBoundaries(0, 0, 0, 0);
    }
    const short fansLeft = static_cast<short>((width - 8 * cw - 7 * c) / 2);
    for (short p = kFirstFan; p <= kLastFan; p++) {
        PlaceCard(Pile(p), static_cast<short>(fansLeft + (p - kFirstFan) * (cw + c)), fansTop, 0, dv, 52, first);
        Pile(p)->SetPileBoundaries(0, dv, 0, rows);
    }
    for (short k = 0; k < 4; k++) {
        const short left = size == 1 ? foundLeft : static_cast<short>(foundLeft + k * (cw + 15));
        const short top = size == 1 ? static_cast<short>(foundTop + k * (ch + 5)) : foundTop;
        CPile *f = Pile(static_cast<short>(kFirstFoundation + k));
        PlaceCard(f, left, top, 0, 0, 13, first);
        f->SetPileBoundaries(0, 0, 0, 0);
    }
}

bool CBristol::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    // Fans (2 to 9) and reserves (10 to 12) are adjacent pile numbers, so one range check admits
    // both as sources.
    if (fromPile < kFirstFan || fromPile > kLastReserve || fromCard < 1 || !IsTopCard(this, fromPile, fromCard) ||
        toPile == fromPile || !IsTopCard(this, toPile, toCard))
        return false;
    const CardInfo moved = CardAt(this, fromPile, fromCard);
    const CardInfo target = CardAt(this, toPile, toCard);
    // Only fans and foundations are targets, so nothing is ever laid on a reserve.
    if (toPile >= kFirstFan && toPile <= kLastFan)
        return target.value != 0 && moved.value == target.value - 1;
    if (toPile >= kFirstFoundation && toPile < kFirstFoundation + 4)
        return TakesNextInSuit(Pile(toPile), moved.value, moved.suit);
    return false;
}

void CBristol::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    CPile *p = Pile(pile);
    // A click must land on a pile's top card; an empty pile reports 0, which the deck and drag
    // branches below then reject through card > 0.
    if (!p || card != p->GetNumberOfCards())
        return;
    if (pile == 1) {
        if (card > 0 && p->TrackMouse(card))
            FlipDeck(0);
    } else if (pile <= kLastReserve && card > 0) {
        TrackCardDrag(pile, card);
    }
}

void CBristol::FlipDeck(unsigned char animate) {
    CPile *deck = Pile(1);
    if (deck->GetNumberOfCards() == 0)
        return;
    if (animate == 1)
        FlashDeck();
    // One card onto each reserve: the first is the player's move, the
    // others are joined to it, so one undo takes back the whole turn.
    for (short p = kFirstReserve; p <= kLastReserve && deck->GetNumberOfCards() > 0; p++) {
        const short top = deck->GetNumberOfCards();
        if (p == kFirstReserve) {
            WEXRect r;
            deck->GetCardRect(top, &r);
            // The first card starts its animation from the rectangle of the deck's top card.
            MoveCard(gVelocity, &r, 1, top, p, 1, kMoveFromDeck);
        } else {
            DoForceMove(1, top, p, 0, 1, 1, kMoveFromDeck);
        }
    }
    // Autoplay runs once after the whole turn, not after each card.
    SmartAutoPlay();
}

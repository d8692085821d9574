/*
 * Sets up and plays Black Hole. ITheGame creates the deck, the hole at pile 19 and seventeen fans
 * at piles 2 to 18. Deal builds a 51-card deck, seeds the hole with the one card left out, and
 * deals the deck out completely. ValidMove allows only a fan's top card into the hole, and only
 * when its value neighbours the hole's top card.
 */
#include "games/CBlackHole.h"

#include "engine/CDeck.h"
#include "engine/CNoEmptyPlayPile.h"
#include "engine/CStack.h"
#include "engine/EngineGlobals.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

constexpr short kFirstFan = 2, kLastFan = 18;

// Values are neighbours when they differ by one, with king and ace also counted as neighbours: 13
// and 1 pass either way, while 12 and 1 do not.
bool Neighbours(short a, short b) { return a == b + 1 || b == a + 1 || (a == 13 && b == 1) || (a == 1 && b == 13); }

}  // namespace

void CBlackHole::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    fPiles[kHole] = new CStack;
    for (short p = kFirstFan; p <= kLastFan; p++)
        fPiles[p] = new CNoEmptyPlayPile;
    FinishSetUp(this, kHeader, restoring);
}

void CBlackHole::Deal() {
    gDrawView = gOffscreen1;
    CPile *deck = Pile(1);
    // Suit 1 starts at value 2, so the deck holds 51 cards; the ace of suit 1 goes straight into
    // the hole below.
    for (short suit = 1; suit <= 4; suit++)
        for (short value = suit == 1 ? 2 : 1; value <= 13; value++)
            deck->AddNewCard(value, suit, 0, 0);
    deck->Shuffle();
    deck->DrawTopCard();
    deck->CopyFromOffscreen1();
    Pile(kHole)->AddNewCard(1, 1, 1, 1);
    Pile(kHole)->CopyFromOffscreen1();
    // Three passes over seventeen fans deal 3 × 17 = 51 cards, leaving the deck empty.
    for (short pass = 1; pass <= 3; pass++)
        for (short p = kFirstFan; p <= kLastFan; p++)
            DealCardTo(p, 1);
    CGame::Deal();
}

void CBlackHole::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const bool small = gWindowSize <= 2;
    // m is the left margin, d the offset between a fan's cards, s the distance from fan to fan and
    // r the gap between rows; each window size adjusts some of them.
    short m = 20, d = 20, s = static_cast<short>(cw + 60), r = 15;
    switch (gWindowSize) {
    case 1:
        m = 10;
        s = static_cast<short>(cw + 50);
        break;
    case 2: r = 10; break;
    case 3: break;
    default:
        d = static_cast<short>(cw / 3);
        s = static_cast<short>(cw + 3 * d);
        r = 25;
        break;
    }
    // On sizes 1 and 2 the score moves to the lower right corner instead of the top left.
    fScoreLeft = small ? static_cast<short>(W - 114) : 8;
    fScoreTop = small ? static_cast<short>(H - 62) : 8;

    PlaceCard(Pile(1), m, 85, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);
    PlaceCard(Pile(kHole), m, static_cast<short>(ch + 95), 0, 0, 52, first);
    Pile(kHole)->SetPileBoundaries(0, 0, 0, 0);

    // Four rows of up to five fans; the last row holds two.
    const short X = static_cast<short>(m + cw + (W + d - m - cw - 5 * s) / 2);
    // Centres four rows of card height with three row gaps, then shifts the block down by 15.
    const short Y = static_cast<short>((H - 4 * ch - 3 * r) / 2 + 15);
    for (short p = kFirstFan; p <= kLastFan; p++) {
        // Fans fill rows of five in order: pile 2 is row 0 column 0, pile 6 is row 0 column 4, and
        // pile 18 (index 16) is row 3 column 1.
        short row = static_cast<short>((p - kFirstFan) / 5), column = static_cast<short>((p - kFirstFan) % 5);
        // On the small tables the last place of the first row lies under the
        // table buttons: that fan takes the free third place of the last row.
        if (small && p == 6) {
            row = 3;
            column = 2;
        }
        PlaceCard(Pile(p), static_cast<short>(X + column * s), static_cast<short>(Y + row * (ch + r)), d, 0, 3, first);
        Pile(p)->SetPileBoundaries(d, 0, 3, 0);
    }
}

bool CBlackHole::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    if (fromPile < kFirstFan || fromPile > kLastFan || toPile != kHole || fromCard < 1 ||
        !IsTopCard(this, fromPile, fromCard) || !IsTopCard(this, toPile, toCard))
        return false;
    return Neighbours(CardAt(this, fromPile, fromCard).value, CardAt(this, toPile, toCard).value);
}

void CBlackHole::Click(WEXPoint pt) {
    short pile, card;
    WhereIsPoint(pt, &pile, &card);
    // The hole, pile 19, lies outside this range, so it never starts a drag; after the deal the
    // deck has no cards, so card > 0 keeps it out too.
    if (pile >= 1 && pile <= kLastFan && card > 0 && card == Pile(pile)->GetNumberOfCards())
        TrackCardDrag(pile, card);
}

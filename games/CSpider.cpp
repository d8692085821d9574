/*
 * Sets up, deals and lays out Spider: pile 1 is the deck, piles 2 to 11 are the ten tableau piles
 * and piles 12 to 19 are eight foundations that take any suit. ITheGame builds the piles. Deal
 * fills and shuffles the deck, then deals the opening rows. AdjustLayout places every pile for the
 * current window and card size and keeps clear of the score box at the top right. Move checks,
 * move search, clicks and deck deals go to the SpiderRules functions, which Spiderette calls too.
 */
#include "games/CSpider.h"

#include <algorithm>

#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/FanRows.h"
#include "games/SpiderRules.h"
#include "games/GameRules.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "rendering/WindowSizes.h"

namespace {

constexpr short kLastTableau = 11;
constexpr short kScoreTop = 59;  // the box sits at the right edge, just below the table's buttons

// Cap on fan rows for each window size, handed to RowsThatFit with the tableau top and the window
// height; sizes other than 1 to 3 get 18.
short RowsForSize(short size) {
    switch (size) {
    case 1: return 13;
    case 2: return 11;
    case 3: return 14;
    default: return 18;
    }
}

}  // namespace

void CSpider::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    for (short p = 2; p <= kLastTableau; p++)
        fPiles[p] = new CPile;
    for (short p = 12; p <= 19; p++)
        fPiles[p] = NewFoundation(0, 0);  // any suit
    FinishSetUp(this, kHeader, restoring);
}

void CSpider::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    // Deals four rounds to every pile, then one more card to each of piles 2 to 5, then a flag-1
    // round that ends each pile. Piles 2 to 5 hold six cards and piles 6 to 11 hold five, 54 in
    // all, which leaves 50 in the deck.
    for (short pass = 1; pass <= 4; pass++)
        for (short p = 2; p <= kLastTableau; p++)
            DealCardTo(p, 0);
    for (short p = 2; p <= 5; p++)
        DealCardTo(p, 0);
    for (short p = 2; p <= kLastTableau; p++)
        DealCardTo(p, 1);
}

void CSpider::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight, cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    const short g = gWindowSize == 1 ? 3 : 5;
    fScoreLeft = static_cast<short>(W - 90);
    fScoreTop = kScoreTop;
    const short boxLeft = static_cast<short>(fScoreLeft - 3), boxBottom = static_cast<short>(fScoreTop + 43);

    WEXRect r(10, 12, static_cast<short>(10 + cw), static_cast<short>(12 + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 104, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    short tableauTop = static_cast<short>(10 + ch * 1.1);
    // At size 3 the tableau starts at 109, which is below boxBottom (102), so the left shift below
    // never applies at that size.
    if (gWindowSize == 3)
        tableauTop = static_cast<short>(fScoreTop + 50);
    // The longest fan ends on the table; piles that start beside the score
    // box move left of it.
    const short rows = RowsThatFit(RowsForSize(gWindowSize), tableauTop, H);
    const short tableauWidth = static_cast<short>(10 * cw + 9 * g);
    short tableauLeft = static_cast<short>((W - tableauWidth) / 2);
    // Pulls the tableau's right edge to boxLeft when it starts beside the box. With W 900, cw 71
    // and g 5 the width is 755; centring gives 72, but 807 - 755 gives 52, so it starts at 52.
    if (tableauTop < boxBottom)
        tableauLeft = std::min<short>(tableauLeft, static_cast<short>(boxLeft - tableauWidth));
    r.Move(tableauLeft, tableauTop);
    for (short p = 2; p <= kLastTableau; p++) {
        Pile(p)->SetPileRects(&r, 0, s, 104, first);
        Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + g), 0);
    }

    // The foundation row ends left of the score box.
    const short foundationLeft =
        std::min<short>(static_cast<short>((W - 8 * cw - 35) / 2), static_cast<short>(boxLeft - 8 * cw - 35));
    r.Move(foundationLeft, 10);
    for (short p = 12; p <= 19; p++) {
        Pile(p)->SetPileRects(&r, 0, 0, 13, first);
        Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        r.Offset(static_cast<short>(cw + 5), 0);
    }
}

bool CSpider::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    return SpiderValidMove(this, fromPile, fromCard, toPile, toCard);
}

bool CSpider::FindValidMove(short pile, short card, short *to, short *toIdx) {
    return SpiderFindValidMove(this, pile, card, to, toIdx);
}

void CSpider::Click(WEXPoint pt) { SpiderClick(this, pt); }

void CSpider::FlipDeck(unsigned char animate) { SpiderDeal(this, animate); }

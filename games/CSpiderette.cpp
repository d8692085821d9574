/*
 * Sets up, deals and lays out Spiderette: pile 1 is the deck, piles 2 to 9 are eight tableau piles
 * and piles 10 to 13 are four foundations that take any suit. ITheGame builds the piles, and Deal
 * shuffles the deck and deals a triangle. AdjustLayout switches between two arrangements by window
 * size. Move checks, move search, clicks and deck deals go to the same SpiderRules functions that
 * Spider uses.
 */
#include "games/CSpiderette.h"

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

constexpr short kLastTableau = 9;

short RowsForSize(short size) {
    switch (size) {
    case 1: return 13;
    case 2: return 12;
    case 3: return 11;
    case 4: return 14;
    default: return 18;
    }
}

}  // namespace

void CSpiderette::ITheGame(unsigned char restoring) {
    SetHeader(this, kHeader);
    fPiles[1] = new CDeck;
    for (short p = 2; p <= kLastTableau; p++)
        fPiles[p] = new CPile;
    for (short p = 10; p <= 13; p++)
        fPiles[p] = NewFoundation(0, 0);  // any suit
    FinishSetUp(this, kHeader, restoring);
}

void CSpiderette::Deal() {
    gDrawView = gOffscreen1;
    FillDeck();
    Pile(1)->Shuffle();
    DrawAllPiles();
    // Round k deals one card to each of piles k to 9 and flags the first of them. Pile p ends with
    // p - 2 cards, its last one flagged, so pile 2 stays empty, 28 cards are dealt and 24 stay in
    // the deck.
    for (short k = 3; k <= kLastTableau; k++)
        for (short p = k; p <= kLastTableau; p++)
            DealCardTo(p, p == k);
}

void CSpiderette::AdjustLayout(unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight, cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    // fScoreTop is not set here, so the box keeps its top from elsewhere.
    const bool small = gWindowSize <= 2;
    // At the smallest size the box moves left to clear the first pile.
    fScoreLeft = static_cast<short>(gWindowSize == 1 ? 3 : 8);

    short foundLeft, foundTop, foundStep, tabLeft, tabTop;
    // Up to size 2 the foundations stand in a column at the right edge. Larger windows put them in
    // a centred row above a centred tableau.
    if (small) {
        // The foundation column starts below the buttons at the top right.
        foundLeft = static_cast<short>(W - 2 * cw);
        foundTop = std::max<short>(static_cast<short>((H - 4 * ch) / 2), 55);
        // The step shrinks so that the fourth foundation ends at the bottom. With H 400 and ch 96,
        // foundTop is max(8, 55) = 55 and the step is min(101, 83) = 83, so the last card spans
        // 304 to 400.
        foundStep = std::min<short>(static_cast<short>(ch + 5), static_cast<short>((H - foundTop - ch) / 3));
        const short b = static_cast<short>(cw / 5);
        // The tableau starts right of the deck's column, moved on by half of the width left after
        // the foundation column and eight cards.
        tabLeft = static_cast<short>(b + cw + (W - 2 * cw - b - 8 * cw - 30) / 2);
        tabTop = static_cast<short>(ch / 5);
    } else {
        foundLeft = static_cast<short>((W - 4 * cw - 15) / 2);
        foundTop = static_cast<short>(ch / 4);
        foundStep = static_cast<short>(cw + 5);
        tabLeft = static_cast<short>((W - 8 * cw - 35) / 2);
        tabTop = static_cast<short>(foundTop + ch * 1.25);
    }

    // At every size the deck sits at the bottom left, two card heights above the bottom.
    const short deckLeft = static_cast<short>(cw / 5), deckTop = static_cast<short>(H - 2 * ch);
    WEXRect r(deckLeft, deckTop, static_cast<short>(deckLeft + cw), static_cast<short>(deckTop + ch));
    Pile(1)->SetPileRects(&r, 0, 0, 52, first);
    Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    const short rows = RowsThatFit(RowsForSize(gWindowSize), tabTop, H);
    r.Move(tabLeft, tabTop);
    for (short p = 2; p <= kLastTableau; p++) {
        Pile(p)->SetPileRects(&r, 0, s, 52, first);
        Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + 5), 0);
    }

    r.Move(foundLeft, foundTop);
    for (short p = 10; p <= 13; p++) {
        Pile(p)->SetPileRects(&r, 0, 0, 13, first);
        Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        // The small layout steps the foundations downward; the large one steps them across.
        r.Offset(small ? 0 : foundStep, small ? foundStep : 0);
    }
}

bool CSpiderette::ValidMove(short fromPile, short fromCard, short toPile, short toCard) {
    return SpiderValidMove(this, fromPile, fromCard, toPile, toCard);
}

bool CSpiderette::FindValidMove(short pile, short card, short *to, short *toIdx) {
    return SpiderFindValidMove(this, pile, card, to, toIdx);
}

void CSpiderette::Click(WEXPoint pt) { SpiderClick(this, pt); }

void CSpiderette::FlipDeck(unsigned char animate) { SpiderDeal(this, animate); }

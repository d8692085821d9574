/*
 * Sets up, deals, lays out and handles clicks for a table made of a deck, a tableau row, a waste
 * and a foundation row, shaped by the pile numbers and sizes a game passes in. The waste is the
 * pile just past the last tableau pile, so piles 2 to waste - 1 are the tableau throughout. Row
 * and waste-column limits come from a table indexed by window size.
 */
#include "games/WestcliffTable.h"

#include <algorithm>

#include "engine/CGame.h"
#include "engine/CDeck.h"
#include "engine/CFoundation.h"
#include "engine/CPile.h"
#include "rendering/WindowSizes.h"

namespace {

struct SizeRow {
    short tableauRows, wasteColumns;
};
// The table is indexed by window size 1 to 7; any other size uses the last row.
const SizeRow kRows[7] = {{12, 22}, {7, 24}, {10, 24}, {12, 31}, {19, 39}, {19, 39}, {19, 39}};

}  // namespace

// `suits` must hold header.foundations entries, one start suit per foundation, and each foundation
// starts at the ace.
void SetUpWestcliffTable(CGame &game, const GameHeader &header, const short *suits) {
    SetHeader(&game, header);
    game.fPiles[1] = new CDeck;
    game.fPiles[header.dealToPile] = new CPile;
    for (short p = 2; p < header.dealToPile; p++)
        game.fPiles[p] = new CPile;
    for (short k = 0; k < header.foundations; k++)
        game.fPiles[header.firstFoundation + k] = NewFoundation(1, suits[k]);
}

void DealWestcliffRows(CGame &game, short waste, short rows, short firstFaceUpRow) {
    ShuffleAndDraw(&game);
    // Cards go out a row at a time across the tableau. For example, rows 3 with firstFaceUpRow 3
    // leaves two face-down cards under one face-up card on each pile.
    for (short row = 1; row <= rows; row++)
        for (short p = 2; p < waste; p++)
            game.DealCardTo(p, row >= firstFaceUpRow);
}

void LayOutWestcliffTable(CGame &game, const WestcliffShape &shape, unsigned char first) {
    const short W = gWindowWidth, H = gWindowHeight;
    const short cw = gCardWidth, ch = gCardHeight;
    const short s = GetColumnSpacing();
    const SizeRow &row = kRows[gWindowSize >= 1 && gWindowSize <= 7 ? gWindowSize - 1 : 6];
    const short tableau = static_cast<short>(shape.waste - 2);
    const short deckTop = static_cast<short>(H - ch * 1.1);
    const short tabTop = static_cast<short>(10 + ch * 1.1);

    // Long tableau piles may reach under the deck row: the longest one keeps
    // its top card's index above it, and the row starts right of the deck
    // (a deck of n cards stands n / 5 pixels thicker to the right).
    short rows = row.tableauRows;
    // For example, with tabTop 100, s 15, deckTop 380 and a longest pile of 20: 100 + 300 > 380,
    // so rows drop to (380 - 100) / 15 = 18 when the size row allowed more.
    if (tabTop + shape.longestTableau * s > deckTop)
        rows = std::min<short>(rows, static_cast<short>((deckTop - tabTop) / s));
    short tabLeft = static_cast<short>((W - tableau * cw - 5 * (tableau - 1)) / 2);
    // For example, a 104-card deck pushes the row to at least 10 + cw + 20.
    if (tabTop + (rows - 1) * s + ch > deckTop)
        tabLeft = std::max<short>(tabLeft, static_cast<short>(10 + cw + shape.deckCards / 5));
    const short deckLeft = 10;

    WEXRect r(deckLeft, deckTop, static_cast<short>(deckLeft + cw), static_cast<short>(deckTop + ch));
    game.Pile(1)->SetPileRects(&r, 0, 0, shape.deckCards, first);
    game.Pile(1)->SetPileBoundaries(0, 0, 0, 0);

    r.Move(tabLeft, tabTop);
    for (short p = 2; p < shape.waste; p++) {
        game.Pile(p)->SetPileRects(&r, 0, s, shape.tableauCards, first);
        game.Pile(p)->SetPileBoundaries(0, s, 0, rows);
        r.Offset(static_cast<short>(cw + 5), 0);
    }

    const short step = gWindowSize == 1 ? 18 : 21;
    r.Move(static_cast<short>(10 + cw + (gWindowSize == 1 ? 26 : 20)), deckTop);
    // The waste fans to the right by `step` pixels per card, starting just past the deck, and its
    // boundary allows wasteColumns columns.
    game.Pile(shape.waste)->SetPileRects(&r, step, 0, shape.wasteCards, first);
    game.Pile(shape.waste)->SetPileBoundaries(step, 0, row.wasteColumns, 0);

    // The foundation row stays clear of the score box in the top left corner.
    const short foundations = game.fNumFoundations;
    const short foundLeft = static_cast<short>((W - foundations * cw - 5 * (foundations - 1)) / 2);
    r.Move(std::max<short>(foundLeft, static_cast<short>(game.fScoreLeft + 87)), 10);
    for (short p = game.fFirstFoundation; p < game.fFirstFoundation + foundations; p++) {
        game.Pile(p)->SetPileRects(&r, 0, 0, 13, first);
        game.Pile(p)->SetPileBoundaries(0, 0, 0, 0);
        r.Offset(static_cast<short>(cw + 5), 0);
    }
}

void ClickWestcliffTable(CGame &game, WEXPoint pt, short waste) {
    short pile, card;
    game.WhereIsPoint(pt, &pile, &card);
    CPile *p = game.Pile(pile);
    if (pile == 1) {
        if (p->GetNumberOfCards() > 0) {
            p->TrackMouse(card);
            game.FlipDeck(0);
        }
        return;
    }
    // Presses on piles past the waste, off the piles, or on an empty spot (card 0) do nothing.
    if (pile < 2 || pile > waste || card < 1)
        return;
    // The top card drags alone. A lower card in the waste pops up instead, and a lower tableau
    // card drags along with the cards above it only when it is face up.
    if (card == p->GetNumberOfCards())
        game.TrackCardDrag(pile, card);
    else if (pile == waste)
        p->PopUpCard(card);
    else if (p->Place(card)->fFaceUp)
        game.TrackMultiCardDrag(pile, card);
}

// Westcliff's table, which Forty Thieves copies: the deck at the bottom
// left, a waste fanned to the right beside it, a row of tableau piles under
// a row of foundations, and the clicks on them.
#pragma once

#include "games/GameRules.h"
#include "platform/WEXGeometry.h"

class CGame;

struct WestcliffShape {
    short waste;      // pile number of the waste; the tableau is piles 2 to waste - 1
    short deckCards;  // capacities
    short tableauCards;
    short wasteCards;
    short longestTableau;  // the most cards a tableau pile can really hold
};

// The piles: the deck as pile 1, tableau piles 2 to the waste, the waste
// (the header's deal-to pile) and the foundations from the header's first,
// which start with the aces of `suits` in order.
void SetUpWestcliffTable(CGame &game, const GameHeader &header, const short *suits);

// Fills, shuffles and draws the deck, then deals `rows` rows across the
// tableau, face up from row `firstFaceUpRow` on.
void DealWestcliffRows(CGame &game, short waste, short rows, short firstFaceUpRow);

// Places the deck, the waste, the tableau row and the foundation row.
void LayOutWestcliffTable(CGame &game, const WestcliffShape &shape, unsigned char first);

// The deck turns one card while it holds cards (no redeal); a covered waste
// card is raised for a look; a tableau card starts its drag, with the cards
// on it when it is face up.
void ClickWestcliffTable(CGame &game, WEXPoint pt, short waste);

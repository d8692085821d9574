// Westcliff's table, which Forty Thieves copies: the deck at the bottom
// left, a waste fanned to the right beside it, a row of tableau piles under
// a row of foundations, and the clicks on them.
#pragma once

#include "platform/WEXGeometry.h"

class CGame;

struct WestcliffShape {
    short waste;      // pile number of the waste; the tableau is piles 2 to waste - 1
    short deckCards;  // capacities
    short tableauCards;
    short wasteCards;
    short longestTableau;  // the most cards a tableau pile can really hold
};

// Places the deck, the waste, the tableau row and the foundation row.
void LayOutWestcliffTable(CGame &game, const WestcliffShape &shape, unsigned char first);

// The deck turns one card while it holds cards (no redeal); a covered waste
// card is raised for a look; a tableau card starts its drag, with the cards
// on it when it is face up.
void ClickWestcliffTable(CGame &game, WEXPoint pt, short waste);

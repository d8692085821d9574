// The tests the games' building rules share: colours (suits 1 and 2,
// spades and clubs, are black; 3 and 4, diamonds and hearts, red), runs and
// foundations built up in suit from the ace.
#pragma once

#include "engine/CPile.h"

class CGame;

inline bool IsRed(short suit) { return suit >= 3; }

inline bool Alternate(short suitA, short suitB) { return IsRed(suitA) != IsRed(suitB); }

inline bool SameColour(short suitA, short suitB) { return IsRed(suitA) == IsRed(suitB); }

// The lowest top value over the foundations whose start suit is red (or
// black); an empty one counts 0. Values below `base` count 13 more, for
// foundations that wrap from the king to the ace.
short LowestFoundationTopOfColour(CGame &game, bool red, short base = 1);

// Whether every card of `pile` above `fromCard` lies on the card below it
// as fits(below value, below suit, above value, above suit) allows.
template <typename Fits>
bool EveryCardFits(CPile *pile, short fromCard, Fits fits) {
    for (short i = static_cast<short>(fromCard + 1); i <= pile->GetNumberOfCards(); i++) {
        short below, belowSuit, above, aboveSuit;
        pile->GetCardInfo(static_cast<short>(i - 1), &below, &belowSuit);
        pile->GetCardInfo(i, &above, &aboveSuit);
        if (!fits(below, belowSuit, above, aboveSuit))
            return false;
    }
    return true;
}

// An empty foundation takes the ace of its start card's suit; one with
// cards the next value of the same suit.
bool TakesNextInSuit(CPile *foundation, short value, short suit);

// Small pieces that game classes use to state their layouts and rules: card
// lookup, the header and the end of the set-up, and the tests the building
// rules share: colours (suits 1 and 2, spades and clubs, are black; 3 and 4,
// diamonds and hearts, red), runs, and foundations built up in suit.
#pragma once

#include <functional>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "games/GameHeader.h"

class CFoundation;
class CPile;

struct CardInfo {
    short value = 0;  // 1 to 13; 0 for no card
    short suit = 0;   // 1 to 4 (an empty foundation gives its start suit)
};

// Card `card` of pile `pile` as GetCardInfo reads it.
CardInfo CardAt(CGame *game, short pile, short card);
// Whether `card` is the top card (or, for 0, the empty spot) of an existing pile.
bool IsTopCard(CGame *game, short pile, short card);
// The common start of ITheGame: the header's numbers, drawing to the table.
void SetHeader(CGame *game, const GameHeader &header);
// The common end of ITheGame: lays the piles out, sets the winning score,
// runs `beforeDeal` when given, reads the saved game or deals, then sets the
// deck flash and the cheat question.
void FinishSetUp(CGame *game, const GameHeader &header, unsigned char restoring,
                 const std::function<void()> &beforeDeal = nullptr);
// The common start of Deal: the deck filled and shuffled, the table drawn.
void ShuffleAndDraw(CGame *game);
// A foundation whose start card is (value, suit).
CFoundation *NewFoundation(short value, short suit);
// Lays out `pile` with its first card's top-left corner at (left, top).
void PlaceCard(CPile *pile, short left, short top, short dh, short dv, short capacity, unsigned char first);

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

// Card (v, s) goes on (tv, ts): one lower, and of the same suit (sameSuit)
// or of the other colour.
inline bool BuildsDown(short v, short s, short tv, short ts, bool sameSuit) {
    return (sameSuit ? s == ts : Alternate(s, ts)) && tv == v + 1;
}

// Card `from` of the pile and every card above it are face up and go down
// by one, each card of the same suit as the one below it (sameSuit) or of
// the other colour.
bool IsDescendingRun(CPile *pile, short from, bool sameSuit);

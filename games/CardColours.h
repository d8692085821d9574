// The colour tests of the building rules: suits 1 and 2 (spades, clubs)
// are black, 3 and 4 (diamonds, hearts) red.
#pragma once

class CGame;

inline bool IsRed(short suit) { return suit >= 3; }

inline bool Alternate(short suitA, short suitB) { return IsRed(suitA) != IsRed(suitB); }

inline bool SameColour(short suitA, short suitB) { return IsRed(suitA) == IsRed(suitB); }

// The lowest top value over the foundations whose start suit is red (or
// black); an empty one counts 0. Values below `base` count 13 more, for
// foundations that wrap from the king to the ace.
short LowestFoundationTopOfColour(CGame &game, bool red, short base = 1);

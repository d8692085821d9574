/*
 * Tests the descending runs the games build, in suit or in alternating colours, one card pair at a
 * time.
 */
#include "games/Runs.h"

#include "engine/CPile.h"

namespace {

bool IsRed(short suit) { return suit >= 3; }

}  // namespace

bool BuildsDown(short v, short s, short tv, short ts, bool sameSuit) {
    const bool suitsFit = sameSuit ? s == ts : IsRed(s) != IsRed(ts);
    return suitsFit && tv == v + 1;
}

bool IsDescendingRun(CPile *pile, short from, bool sameSuit) {
    if (!pile || from < 1 || from > pile->GetNumberOfCards())
        return false;
    // Every card from `from` upward must be face up, `from` included, even though it has no pair
    // to check.
    for (short i = from; i <= pile->GetNumberOfCards(); i++) {
        if (!pile->Place(i)->fFaceUp)
            return false;
        if (i == from)
            continue;
        short below, belowSuit, above, aboveSuit;
        pile->GetCardInfo(static_cast<short>(i - 1), &below, &belowSuit);
        pile->GetCardInfo(i, &above, &aboveSuit);
        // The upper card is the one being placed. For example, a 6 of suit 3 on a 7 of suit 1 fits
        // when sameSuit is off: red goes on black, and 7 = 6 + 1.
        if (!BuildsDown(above, aboveSuit, below, belowSuit, sameSuit))
            return false;
    }
    return true;
}

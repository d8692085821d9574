/*
 * Implements the shared foundation tests. LowestFoundationTopOfColour scans the piles from
 * fFirstFoundation for fNumFoundations, skips null piles and those whose start suit has the other
 * colour, and returns 1000 when none qualify. TakesNextInSuit checks the top card, or for an empty
 * pile the start card, and treats the pile as a CFoundation.
 */
#include "games/BuildingRules.h"

#include <algorithm>

#include "engine/CFoundation.h"
#include "engine/CGame.h"

short LowestFoundationTopOfColour(CGame &game, bool red, short base) {
    short lowest = 1000;
    for (short f = game.fFirstFoundation; f < game.fFirstFoundation + game.fNumFoundations; f++) {
        auto *foundation = static_cast<CFoundation *>(game.Pile(f));
        if (!foundation)
            continue;
        short startValue, startSuit;
        foundation->GetStartCard(&startValue, &startSuit);
        if (IsRed(startSuit) != red)
            continue;
        short value, suit;
        foundation->GetCardInfo(foundation->GetNumberOfCards(), &value, &suit);
        // With base 11, a wrapped top of 2 counts 15 and so ranks above a queen (12); an empty
        // pile's 0 is left as 0.
        if (value != 0 && value < base)
            value = static_cast<short>(value + 13);
        lowest = std::min(lowest, value);
    }
    return lowest;
}

bool TakesNextInSuit(CPile *foundation, short value, short suit) {
    short topValue, topSuit;
    foundation->GetCardInfo(foundation->GetNumberOfCards(), &topValue, &topSuit);
    if (foundation->GetNumberOfCards() > 0)
        return suit == topSuit && value == topValue + 1;
    short startValue, startSuit;
    static_cast<CFoundation *>(foundation)->GetStartCard(&startValue, &startSuit);
    return value == 1 && suit == startSuit;
}

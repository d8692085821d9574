/*
 * Scores a five-card hand for Poker Square. SetCard fills the slots, and ScoreHand tallies values
 * and suits through CountCardsInHand, then tests the patterns from best to worst. Aces are tallied
 * at both 1 and 14, so straights can run either way.
 */
#include "games/CPokerHand.h"

#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"

// Sets every slot and count back to zero; needed before each hand, because CountCardsInHand adds
// to whatever counts it finds.
void CPokerHand::ITheHand() { *this = CPokerHand(); }

void CPokerHand::SetCard(short index, short value, short suit) {
    if (index < 0 || index > 4) {
        VDebugStr("CPokerHand::SetCard - card index is out of range!");
        Beep();
        return;
    }
    fValues[index] = value;
    fSuits[index] = suit;
}

void CPokerHand::CountCardsInHand() {
    for (short i = 0; i < 5; i++) {
        if (fValues[i] >= 0 && fValues[i] <= 13)
            fValueCounts[fValues[i]]++;
        // An ace also counts as 14, so 10-J-Q-K-A reads as five values in a row from start 10.
        if (fValues[i] == 1)
            fValueCounts[14]++;
        if (fSuits[i] >= 1 && fSuits[i] <= 4)
            fSuitCounts[fSuits[i]]++;
    }
}

bool CPokerHand::CheckForFlush() const {
    for (short suit = 1; suit <= 4; suit++)
        if (fSuitCounts[suit] == 5)
            return true;
    return false;
}

short CPokerHand::ScoreHand() {
    CountCardsInHand();
    const bool flush = CheckForFlush();
    bool four = false, three = false, pair = false, twoPairs = false;
    for (short value = 1; value <= 13; value++) {
        if (fValueCounts[value] == 4)
            four = true;
        else if (fValueCounts[value] == 3)
            three = true;
        else if (fValueCounts[value] == 2) {
            // A second pair finds pair already set and turns twoPairs on.
            twoPairs = pair;
            pair = true;
        }
    }
    // Five values in a row, from 10-J-Q-K-A (the ace high) down to A-2-3-4-5.
    bool straight = false;
    for (short start = 10; start >= 1 && !straight; start--) {
        short inRow = 0;
        for (short value = start; value <= start + 4; value++)
            if (fValueCounts[value] == 1)
                inRow++;
        straight = inRow == 5;
    }
    if (straight && flush)
        return fValueCounts[13] == 1 && fValueCounts[14] == 1 ? 100 : 75;
    if (four)
        return 50;
    if (pair && three)
        return 25;
    if (flush)
        return 20;
    if (straight)
        return 15;
    if (three)
        return 10;
    if (twoPairs)
        return 5;
    if (pair)
        return 2;
    return 0;
}

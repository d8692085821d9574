// One poker hand of five cards and its score in Poker Square: an ace counts
// both low and high.
#pragma once

class CPokerHand {
public:
    void ITheHand();
    void SetCard(short index, short value, short suit);  // slot 0..4
    void CountCardsInHand();
    bool CheckForFlush() const;
    // Royal flush 100, straight flush 75, four of a kind 50, full house 25,
    // flush 20, straight 15, three of a kind 10, two pairs 5, a pair 2, else 0.
    short ScoreHand();

    short fValues[5] = {};
    short fSuits[5] = {};
    short fValueCounts[15] = {};  // by value 0..13; 14 counts the aces again, as high cards
    short fSuitCounts[5] = {};    // by suit 1..4
};

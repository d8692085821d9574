// Golf: seven columns of five cards face up, the other seventeen turned
// one at a time from the deck onto a single discard pile, with no redeal.
// A column's top card goes onto the discard pile when it is one higher or
// one lower, king and ace counting as neighbours. The score is the cards
// left in the columns: fewer is better, and 0 wins.
#pragma once

#include "engine/CGame.h"
#include "games/GameRules.h"

class CGolf : public CGame {
public:
    static constexpr short kDiscard = 9;
    static constexpr GameHeader kHeader{11, 9, kDiscard, 1, 1, kDiscard, 1, 0, false, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    short Score() override;
    bool IsScoreBetter(short a, short b) override { return a < b; }

    static bool IsColumn(short pile) { return pile >= 2 && pile <= 8; }
};

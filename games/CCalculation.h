// Calculation: the ace, 2, 3 and 4 of spades start four foundations that
// build by adding 1, 2, 3 and 4 each time, past the king from the ace,
// suits aside, each ending with its king. The stock's top card goes to a
// foundation or onto any of four waste piles; a waste pile's top card goes
// only to a foundation.
#pragma once

#include "engine/CGame.h"
#include "games/GameRules.h"

class CCalculation : public CGame {
public:
    static constexpr short kStock = 2, kFirstWaste = 3, kLastWaste = 6, kFirstFoundation = 7;
    static constexpr GameHeader kHeader{4, 10, kFirstFoundation, 4, 1, 0, 0, 52, false, false};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void GetHintRect(WEXRect *r) override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void HiliteAllMoves() override;
    void Click(WEXPoint pt) override;
};

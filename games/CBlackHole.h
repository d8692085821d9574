// Black Hole: the ace of spades alone in the hole, the other 51 cards in
// seventeen fans of three. A fan's top card goes into the hole when it is
// one above or one below the hole's top card, king and ace neighbours both
// ways, suits aside. Nothing is ever laid on a fan.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CBlackHole : public CSmartAutoPlayGameType3 {
public:
    static constexpr short kHole = 19;
    static constexpr GameHeader kHeader{2, 19, kHole, 1, 1, 0, 0, 52, false, false};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void Click(WEXPoint pt) override;
};

// Spiderette: Spider with one deck, eight tableau piles dealt as a Klondike
// triangle that leaves the first pile empty, and four foundations; its
// table is arranged like Klondike's.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CSpiderette : public CPileDragGame {
public:
    static constexpr GameHeader kHeader{17, 13, 10, 4, 1, 0, 0, 52, false, true};
    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool FindValidMove(short pile, short card, short *to, short *toIdx) override;
    void Click(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
};

// Yukon: all 52 cards dealt to seven tableau piles, built down in
// alternating colours; any face-up card moves with every card on it; kings
// to empty piles; four foundations by suit. No stock play.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CYukon : public CPileDragGame2 {
public:
    static constexpr GameHeader kHeader{22, 12, 9, 4, 1, 0, 0, 52, false, true};
    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool IsThereAValidMove() override;
    bool IsMoveSafe(short pile, short card) override;
    void Click(WEXPoint pt) override;
};

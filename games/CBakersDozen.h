// Baker's Dozen: thirteen piles of four, face up, kings moved to the bottom.
// Only top cards move: onto a card one higher of any suit, or up their
// suit's foundation from the ace. An emptied pile stays empty.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CBakersDozen : public CSmartAutoPlayGameType1 {
public:
    static constexpr short kFirstPile = 2, kLastPile = 14, kFirstFoundation = 15;
    static constexpr GameHeader kHeader{1, 18, kFirstFoundation, 4, 1, 0, 0, 52, false, true};
    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void Click(WEXPoint pt) override;
};

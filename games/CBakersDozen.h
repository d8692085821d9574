// Baker's Dozen: thirteen piles of four, face up, kings moved to the bottom.
// Only top cards move: onto a card one higher of any suit, or up their
// suit's foundation from the ace. An emptied pile stays empty.
#pragma once

#include "engine/CIntermediateGames.h"

class CBakersDozen : public CSmartAutoPlayGameType1 {
public:
    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void Click(WEXPoint pt) override;
};

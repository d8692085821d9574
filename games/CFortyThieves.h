// Forty Thieves: two decks; ten tableau piles of four face-up cards built
// down in suit, any card on an empty pile; the deck turned one card at a
// time onto a waste fanned sideways, no redeal; eight foundations, two for
// each suit. Runs move as far as the empty piles allow.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CFortyThieves : public CPileDragGame {
public:
    static constexpr short kWaste = 12;
    static constexpr short kFirstColumn = 2, kLastColumn = kWaste - 1;
    static constexpr GameHeader kHeader{9, 20, 13, 8, 2, kWaste, 1, 104, false, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool IsMoveSafe(short pile, short card) override;
    void Click(WEXPoint pt) override;
};

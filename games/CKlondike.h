// Klondike: seven tableau piles dealt as a triangle, the deck turned three
// at a time onto the waste with unlimited redeals, four foundations built
// up by suit from the ace.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CKlondike : public CPileDragGame2 {
public:
    static constexpr short kWaste = 9;
    static constexpr short kFirstColumn = 2, kLastColumn = 8;
    static constexpr GameHeader kHeader{12, 13, 10, 4, 1, kWaste, 3, 52, true, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool IsMoveSafe(short pile, short card) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
};

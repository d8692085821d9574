// Westcliff: nine tableau piles of three cards, the top one face up, built
// down in alternating colours, any card or run on an empty pile; the deck
// turned one card at a time onto a waste fanned sideways, no redeal; four
// foundations by suit.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CWestcliff : public CPileDragGame {
public:
    static constexpr short kWaste = 11;
    static constexpr short kFirstColumn = 2, kLastColumn = kWaste - 1;
    static constexpr GameHeader kHeader{20, 15, 12, 4, 1, kWaste, 1, 52, false, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool IsMoveSafe(short pile, short card) override;
    void Click(WEXPoint pt) override;
};

// Towers: ten tableau piles of five face-up cards, four cells of which two
// start filled, four foundations by suit; the tableau builds down in suit,
// only kings go on empty piles, and same-suit runs move as far as the empty
// cells allow.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CTowers : public CAutoPlayAlwaysGame {
public:
    static constexpr short kFirstCell = 12;
    static constexpr short kLastCell = 15;
    static constexpr short kFirstColumn = 2, kLastColumn = kFirstCell - 1;
    static constexpr GameHeader kHeader{19, 19, 16, 4, 1, 0, 0, 52, false, false};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    short FirstMovableCard(short pile) override;
    uint64_t PilesThatMayTake(short pile, short card, uint64_t among) override;
    void HiliteAllMoves() override;
    void Click(WEXPoint pt) override;
};

// Eight Off: eight tableau piles of six face-up cards, eight cells of which
// four start filled, four foundations by suit; the tableau builds down in
// suit, any card goes on an empty pile, and same-suit runs move as far as
// the empty cells and piles allow.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CEightOff : public CAutoPlayAlwaysGame {
public:
    static constexpr short kFirstCell = 10;
    static constexpr short kLastCell = 17;
    static constexpr short kFirstColumn = 2, kLastColumn = kFirstCell - 1;
    static constexpr GameHeader kHeader{8, 21, 18, 4, 1, 0, 0, 52, false, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    short FirstMovableCard(short pile) override;
    uint64_t PilesThatMayTake(short pile, short card, uint64_t among) override;
    void HiliteAllMoves() override;
    void Click(WEXPoint pt) override;
};

// FreeCell: all 52 cards face up on eight tableau piles, four free cells of
// one card each, four foundations by suit; the tableau builds down in
// alternating colours, any card goes on an empty pile, and runs move as far
// as the free cells and empty piles would let them move card by card.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CFreeCell : public CSmartAutoPlayRedBlackGame {
public:
    static constexpr short kFirstCell = 10;
    static constexpr short kLastCell = 13;
    static constexpr short kFirstColumn = 2, kLastColumn = kFirstCell - 1;
    static constexpr GameHeader kHeader{10, 17, 14, 4, 1, 0, 0, 52, false, false};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    short FirstMovableCard(short pile) override;
    uint64_t PilesThatMayTake(short pile, short card, uint64_t among) override;
    bool AsksSafetyFirst() const override { return true; }
    void HiliteAllMoves() override;
    void Click(WEXPoint pt) override;
};

// Whitehead: Klondike's table with every card dealt face up, tableau piles
// built down in the same colour, any card or same-suit run on an empty pile,
// and only runs of one suit moved together.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CWhitehead : public CPileDragGame {
public:
    static constexpr short kWaste = 9;
    static constexpr short kFirstColumn = 2, kLastColumn = 8;
    static constexpr GameHeader kHeader{21, 13, 10, 4, 1, kWaste, 3, 52, true, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool FindValidMove(short pile, short card, short *to, short *toIdx) override;
    bool IsMoveSafe(short pile, short card) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
};

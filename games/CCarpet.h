// Carpet: the four aces start the foundations, seventeen cards lie face up
// in a carpet of eighteen single-card cells, and the deck is turned one card
// at a time onto a waste pile, once through. The waste's top card and any
// cell card go up their suit's foundation; an empty cell is refilled only
// from the waste.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CCarpet : public CAutoPlayAlwaysGame {
public:
    static constexpr short kWaste = 2, kFirstCell = 3, kLastCell = 20, kFirstFoundation = 21;
    static constexpr short kWasteCapacity = 31;  // every card the deck holds after the deal

    void ITheGame(unsigned char restoring) override;
    static constexpr GameHeader kHeader{6, 24, kFirstFoundation, 4, 1, kWaste, 1, 52, false, true};
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
};

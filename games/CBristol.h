// Bristol: eight fans of three and a deck that deals one card onto each of
// three reserves per click, with no redeal. The top card of a fan or a
// reserve goes onto a fan card one higher of any suit, or up its suit's
// foundation from the ace. Emptied fans stay empty; reserves take cards
// only from the deck.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CBristol : public CSmartAutoPlayGameType2 {
public:
    static constexpr short kFirstFan = 2, kLastFan = 9, kFirstReserve = 10, kLastReserve = 12, kFirstFoundation = 13;
    static constexpr GameHeader kHeader{3, 16, kFirstFoundation, 4, 1, kFirstReserve, 0, 52, false, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void Click(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
};

// Casino Klondike: Klondike with the deck turned one card at a time, two
// redeals, and a money score: 5 for every card on a foundation less a stake
// of 52.
#pragma once

#include "games/CKlondike.h"
#include "games/GameRules.h"

class CDeckWithLimitedRedeal;

class CCasinoKlondike : public CKlondike {
public:
    static constexpr short kRedeals = 2;
    static constexpr GameHeader kHeader{7, 13, 10, 4, 1, kWaste, 1, 208, false, true};

    void ITheGame(unsigned char restoring) override;
    bool IsMoveSafe(short pile, short card) override;
    void FlipPile(short from, short to) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
    short Score() override;
    void SaveGame() override;
    void ReadGame() override;

    CDeckWithLimitedRedeal *Deck() const;
};

// Canfield: a 13-card reserve, four tableau piles built down in alternating
// colours, the deck turned three at a time onto a waste with unlimited
// redeals, and four foundations that start from the value of the card dealt
// to the first of them and wrap from the king to the ace.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CCanfield : public CPileDragGame {
public:
    static constexpr short kReserve = 6;
    static constexpr short kWaste = 7;
    static constexpr GameHeader kHeader{5, 11, 8, 4, 1, kWaste, 3, 52, true, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                  short kind) override;
    void MoveSequenceOfCards(WEXPoint velocity, WEXRect *rect, short from, short card, short to, short kind) override;
    void DoForceMove(short from, short card, short to, unsigned char, unsigned char flip, unsigned char,
                     short kind) override;
    bool IsMoveSafe(short pile, short card) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
    void SaveGame() override;
    void ReadGame() override;

private:
    // Empty tableau piles take the reserve's top card.
    void RefillFromReserve();
    // Foundation 8 starts with its bottom card, 9 to 11 with the base value
    // of the other three suits.
    void GiveFoundationsTheirStartCards();
    // Values below the base count 13 more: the order in which the foundations build.
    short Counted(short value) const { return value < fBaseValue ? static_cast<short>(value + 13) : value; }
};

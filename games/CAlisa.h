// Alisa: twenty-five cards face up on a five-by-five grid. A card moves onto
// another card of its row or column with the same suit or the same value;
// it takes that card's place, its own cell empties and the covered card is
// discarded. Fewer cards left is better; one card left wins.
#pragma once

#include "engine/CGame.h"
#include "games/GameRules.h"

class CAlisa : public CGame {
public:
    static constexpr short kFirstCell = 2, kLastCell = 26, kStock = 27, kDiscards = 28;
    static constexpr GameHeader kHeader{0, 28, kDiscards, 0, 1, 0, 0, 1, false, true, 25};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    // A move, an undo and a redo: one record covers both cards.
    void MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                  short kind) override;
    void Click(WEXPoint pt) override;
    short Score() override;
    bool IsScoreBetter(short a, short b) override;

private:
    void PlayMove(WEXPoint velocity, WEXRect *rect, short from, short card, short to, short kind);
    void TakeBack(WEXPoint velocity, WEXRect *rect, short from, short to, short kind);
};

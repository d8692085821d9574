// Poker Square: twenty-five cards face up on a 5 x 5 grid, rearranged
// freely: a card dropped on another swaps places with it. Each row and each
// column is scored as a poker hand; 200 or more reaches the target.
#pragma once

#include "engine/CGame.h"
#include "games/GameRules.h"

class CPokerSquare : public CGame {
public:
    static constexpr short kStock = 27;  // the deal comes from here

    void ITheGame(unsigned char restoring) override;
    static constexpr GameHeader kHeader{14, 27, 0, 0, 1, 0, 0, 200, false, true, 25};
    void Deal() override;
    void GetHintRect(WEXRect *r) override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool IsThereAValidMove() override { return true; }
    void MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                  short kind) override;
    void Click(WEXPoint pt) override;
    short Score() override;

    // Pile of row (1..5) and column (1..5).
    static short GridPile(short row, short column) { return static_cast<short>(5 * (row - 1) + column + 1); }
    static bool IsGridPile(short pile) { return pile >= 2 && pile <= 26; }
};

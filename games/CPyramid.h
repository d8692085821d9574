// Pyramid: twenty-eight cards face up in a pyramid of seven rows, the rest
// turned one at a time from the deck, with two redeals. Two uncovered cards
// that add up to 13 go to the discard pile together, a king alone; the game
// is won when all 52 cards lie there.
#pragma once

#include "engine/CGame.h"
#include "games/GameRules.h"

class CPyramid : public CGame {
public:
    static constexpr short kTurned = 2;    // the card just turned from the deck
    static constexpr short kWaste = 31;    // turned cards not used
    static constexpr short kDiscard = 32;  // the only foundation

    void ITheGame(unsigned char restoring) override;
    static constexpr GameHeader kHeader{15, 32, kDiscard, 1, 1, kTurned, 1, 52, true, true};
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                  short kind) override;
    bool IsMoveSafe(short pile, short card) override;
    void FlipPile(short from, short to) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
    void WhereIsPoint(WEXPoint pt, short *pile, short *card) override;
    short Score() override;
    void SaveGame() override;
    void ReadGame() override;

    // Pyramid positions q = pile - 3 (0 the apex .. 27): the positions that
    // q lies on, and those that lie on q; left first, -1 for none.
    static void CalculateCoveredPiles(short position, short *first, short *second);
    static void CalculatePilesCoveredBy(short position, short *first, short *second);
    // Whether the top card of `pile` may be played: the turned card, the
    // waste, the bottom row, and a pyramid card once both cards on it are gone.
    bool IsPileOpen(short pile);

private:
    short RedealsLeft() const;
    void SetRedealsLeft(short n);
    bool StockHasCards() const;
};

// Spider: two decks, ten tableau piles built down regardless of suit, runs
// of one suit moved together, any card or run on an empty pile, a row dealt
// from the deck onto every pile at each deck click, and eight foundations
// that each take one whole run from king to ace of one suit.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CSpider : public CPileDragGame {
public:
    static constexpr GameHeader kHeader{16, 19, 12, 8, 2, 0, 0, 104, false, false};
    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool FindValidMove(short pile, short card, short *to, short *toIdx) override;
    void Click(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
};

// Three Shuffles: the aces start on the foundations and the other 48 cards
// lie three to a fan in sixteen fans. Fans build down by suit, foundations
// up by suit; only a fan's top card moves. Twice a game the fans are
// gathered, shuffled and dealt again, and once per deal the draw button
// lets the next click pull a covered fan card to its top, uncounted.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"
#include "rendering/CMyButton.h"

// The draw button at the left of the table; pressing it starts the draw.
class CDrawButton : public CMyButton {
public:
    void DoCommand() override;
    void Move() override;
};

class CThreeShuffles : public CAutoPlayAlwaysGame {
public:
    static constexpr short kFirstFan = 2;
    static constexpr short kLastFan = 17;
    static constexpr short kFirstFoundationPile = 18;
    static constexpr short kDrawPicture = 8106;
    static constexpr short kRedeals = 2;
    static constexpr GameHeader kHeader{18, 21, kFirstFoundationPile, 4, 1, 0, 0, 52, true, true};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void Draw() override;
    void AdjustLayout(unsigned char first) override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
    // A redeal and the draw empty the history: until either, it starts at the deal.
    bool HistoryReachesTheDeal() override;
    bool PtInGameButton(WEXPoint pt) override { return fDrawButton.PtInButton(pt); }
    void SaveGame() override;
    void ReadGame() override;

    void DoRedeal(unsigned char);
    // The draw button's command: the next table click is an uncounted pull.
    void DoTheDraw();

    static bool IsFan(short pile) { return pile >= kFirstFan && pile <= kLastFan; }

    unsigned char fDrawAvailable = 0;  // the draw may still be made in this deal
    unsigned char fUnused = 0;
    CDrawButton fDrawButton;
};

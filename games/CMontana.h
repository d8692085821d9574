// Montana: the 52 cards face up in four rows of thirteen, the aces taken
// out to leave four gaps. A gap takes the card of the same suit one higher
// than the card on its left, a gap in the first column any 2. Each row is
// built from a 2 up to the king of one suit; twice a game every row keeps
// its run and the rest is shuffled and dealt again, one gap after each run.
#pragma once

#include "engine/CIntermediateGames.h"
#include "games/GameRules.h"

class CMontana : public CSmartAutoPlayGameType3 {
public:
    static constexpr short kColumns = 13;
    static constexpr short kRows = 4;
    static constexpr short kDeadGapPicture = 7000;
    static constexpr short kRedeals = 2;
    static constexpr GameHeader kHeader{13, 53, 54, 0, 1, 0, 0, 48, true, false, 48};

    void ITheGame(unsigned char restoring) override;
    void Deal() override;
    void Draw() override;
    void AdjustLayout(unsigned char first) override;
    void FinishShowingMovesToClickedSpace() override;
    bool ValidMove(short fromPile, short fromCard, short toPile, short toCard) override;
    bool FindValidMove(short pile, short card, short *to, short *toIdx) override;
    void HiliteAllMoves() override;
    void MoveCard(WEXPoint velocity, WEXRect *rect, short from, short card, short to, unsigned char flip,
                  short kind) override;
    void SmartAutoPlay() override;
    void Click(WEXPoint pt) override;
    void CheatClick(WEXPoint pt) override;
    void FlipDeck(unsigned char animate) override;
    // A redeal empties the history: until the first, it starts at the deal.
    bool HistoryReachesTheDeal() override;
    short Score() override;
    void SaveGame() override;
    void ReadGame() override;

    // Pile of row (1..4) and column (1..13).
    static short SpaceAt(short row, short column) { return static_cast<short>(kColumns * (row - 1) + column + 1); }
    static short ColumnOf(short space) { return static_cast<short>((space - 2) % kColumns + 1); }
    static short RowOf(short space) { return static_cast<short>((space - 2) / kColumns + 1); }
    static bool IsSpace(short pile) { return pile >= 2 && pile <= 53; }

    // Draws every dead gap (right after a king) with its picture and every
    // other gap as an empty place; the number of dead gaps, or -1 while the
    // table is being set up.
    short UpdateSpaces();
    void EraseDeadSpaces();
    void DoRedeal(unsigned char);
    // A row scores 1 for its 2 in the first column and 1 for each card of
    // the run that follows it.
    short CalcRowScore(short row);
    static short ScoreValue(short value) { return value != 0 ? 1 : 0; }

    unsigned char fSettingUp = 0;  // the table is being dealt or redealt: no gap marking
    short fDeadGaps = 0;           // found by the last UpdateSpaces
    bool fKeptGap[54] = {};        // a redeal leaves this space empty

private:
    // The length of the run from a 2 in the first column of `row`, 0 without one.
    short RunLength(short row);
    void CardAt(short pile, short *value, short *suit);
    // The cards a gap click shows until the button is let go.
    short fShownGap = 0;
    short fShownCount = 0;
    short fShownPiles[4] = {};
};

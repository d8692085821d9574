/*
 * Checks Three Shuffles' rules through its game object: the seeded deal, which moves the fans and
 * foundations allow, the limited redeal from deck pile 1, and the draw. Deals use seed 17, piles
 * are set from card text, and results are read back as pile counts and card text. The fixture
 * reaches pile 1's redeal count by casting that pile to CDeckWithLimitedRedeal, so each test
 * relies on pile 1 being that type.
 */
#include <gtest/gtest.h>

#include "engine/CDeck.h"
#include "games/CThreeShuffles.h"
#include "tests/games/GameTest.h"

namespace {

class ThreeShufflesTest : public GameTest<CThreeShuffles> {
protected:
    short RedealsLeft() { return static_cast<CDeckWithLimitedRedeal *>(game.Pile(1))->fRedealsLeft; }
    void SetRedealsLeft(short n) { static_cast<CDeckWithLimitedRedeal *>(game.Pile(1))->fRedealsLeft = n; }
};

// Four aces on foundations 18 to 21 plus three cards on each of the 16 fans from 2 to 17 make 4 +
// 48 = 52, so the deck pile ends the deal empty.
TEST_F(ThreeShufflesTest, AcesStartOnTheFoundationsAndFansHoldThree) {
    Deal(17);
    for (short suit = 1; suit <= 4; suit++)
        EXPECT_EQ(Count(static_cast<short>(17 + suit)), 1);
    EXPECT_EQ(Cards(18), "AS");
    EXPECT_EQ(Cards(21), "AH");
    for (short fan = 2; fan <= 17; fan++)
        EXPECT_EQ(Count(fan), 3) << fan;
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(game.fDrawAvailable, 1);
    EXPECT_EQ(RedealsLeft(), 2);
}

TEST_F(ThreeShufflesTest, FansBuildDownAndFoundationsUpBySuit) {
    Deal(17);
    struct Case {
        const char *what;
        short from;
        const char *fromCards;
        short card;  // 0: the top card
        short to;
        const char *toCards;
        bool legal;
    } cases[] = {
        {"one lower, same suit", 2, "9S 5H", 0, 3, "KC 6H", true},
        {"one lower, other suit", 2, "9S 5D", 0, 3, "KC 6H", false},
        {"two lower", 2, "9S 4H", 0, 3, "KC 6H", false},
        {"onto an emptied fan", 2, "9S KH", 0, 3, "", false},
        {"a covered card", 2, "5H 9S", 1, 3, "KC 6H", false},
        {"next on its foundation", 2, "9S 2S", 0, 18, "AS", true},
        {"next on another suit's foundation", 2, "9S 2S", 0, 19, "AC", false},
        {"a king onto its queen", 2, "KS", 0, 18, "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS", true},
        {"from a foundation", 18, "AS 2S", 0, 3, "3S", false},
        {"onto the deck", 2, "2S", 0, 1, "", false},
    };
    for (const auto &c : cases) {
        // The table is cleared first, so each case sees only its own two piles.
        ClearTable();
        SetPile(c.from, c.fromCards);
        SetPile(c.to, c.toCards);
        // A card index of 0 stands for the top card, which is the pile's count. In "a covered
        // card", index 1 of "5H 9S" is 5H, lying under 9S.
        EXPECT_EQ(game.ValidMove(c.from, c.card ? c.card : Count(c.from), c.to, Count(c.to)), c.legal) << c.what;
    }
}

TEST_F(ThreeShufflesTest, ARedealGathersTheFansAndDealsThreeToEachFromTheFirst) {
    Deal(17);
    // Thirty-one cards left in the fans: the last fans of the redeal go short.
    for (short fan = 2; fan <= 17; fan++)
        SetPile(fan, "");
    // These fans hold 12 + 12 + 6 + 1 = 31 cards. Dealt three to a fan from fan 2, ten fans take
    // 30 cards, fan 12 takes the last one, and fans 13 to 17 stay empty.
    SetPile(2, "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS");
    SetPile(3, "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC");
    SetPile(4, "2D 3D 4D 5D 6D 7D");
    SetPile(5, "2H");
    // The draw is spent and a move is recorded first, so the checks below show the redeal
    // restoring the draw and clearing the undo history.
    game.fDrawAvailable = 0;
    gUndoManager.AddMove(2, 12, 3, 13, false);
    game.Click(PointOn(1, 0));
    EXPECT_EQ(RedealsLeft(), 1);
    EXPECT_EQ(game.fDrawAvailable, 1) << "the draw comes back with the redeal";
    for (short fan = 2; fan <= 11; fan++)
        EXPECT_EQ(Count(fan), 3) << fan;
    EXPECT_EQ(Count(12), 1);
    for (short fan = 13; fan <= 17; fan++)
        EXPECT_EQ(Count(fan), 0) << fan;
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(gUndoManager.fCount, 0);

    // The second redeal uses up the last one.
    game.FlipDeck(1);
    EXPECT_EQ(RedealsLeft(), 0);
    // No redeal left: the deck does nothing, but a counted cheat on it redeals once more.
    const std::string before = TableText(game);
    game.Click(PointOn(1, 0));
    EXPECT_EQ(TableText(game), before);
    CheatClickOn(1, 0);
    EXPECT_EQ(game.fCheatCount, 1);
    EXPECT_EQ(game.fCheated, 1);
    // The cheat redeal spends no redeal, so the count stays at 0. Cheat mode ends after this one
    // click while gCountCheat stays set.
    EXPECT_EQ(RedealsLeft(), 0);
    EXPECT_EQ(gCheatMode, 0);
    EXPECT_EQ(gCountCheat, 1);
}

TEST_F(ThreeShufflesTest, TheDrawPullsACoveredCardOnceUncounted) {
    Deal(17);
    SetPile(2, "9S 5H 7C");
    // A recorded move lets the test show that the draw clears the history.
    gUndoManager.AddMove(3, 3, 4, 4, false);
    // A draw on a top card is refused and keeps the draw.
    game.DoTheDraw();
    EXPECT_EQ(gCheatMode, 1);
    // Card 3 of "9S 5H 7C" is 7C, which is already on top.
    game.CheatClick(PointOn(2, 3));
    EXPECT_EQ(game.fDrawAvailable, 1);
    EXPECT_EQ(gCheatMode, 0);
    // A draw on a covered card pulls it to the top, not counted as a cheat.
    game.DoTheDraw();
    // Card 1 is 9S, the bottom card. It goes to the top and the other two close up beneath it.
    game.CheatClick(PointOn(2, 1));
    EXPECT_EQ(Cards(2), "5H 7C 9S");
    EXPECT_EQ(game.fCheated, 0);
    EXPECT_EQ(game.fCheatCount, 0);
    EXPECT_EQ(game.fDrawAvailable, 0);
    EXPECT_EQ(gCountCheat, 1);
    EXPECT_EQ(gUndoManager.fCount, 0) << "the draw clears the undo history";
    // An ordinary cheat afterwards is counted.
    CheatClickOn(2, 1);
    EXPECT_EQ(Cards(2), "7C 9S 5H");
    EXPECT_EQ(game.fCheatCount, 1);
    EXPECT_EQ(game.fCheated, 1);
}

}  // namespace

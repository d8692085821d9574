/*
 * Tests Golf on tables laid by hand after a seed-5 deal: which top cards may go on the discard
 * pile, the score that counts down, the one-pass deck and the cheat that turns the discard pile
 * back into the deck. Pile 1 is the deck, pile 9 the discard pile, and the columns start at pile
 * 2.
 */
#include <gtest/gtest.h>

#include "engine/DragState.h"
#include "games/CGolf.h"
#include "tests/games/GameTest.h"

namespace {

using GolfTest = GameTest<CGolf>;

// Values wrap, so a king and an ace count as one apart. A case with card 0 asks for the column's
// top card.
TEST_F(GolfTest, ATopCardGoesOnANeighbourKingAndAceIncluded) {
    Deal(5);
    struct Case {
        const char *what;
        const char *column;
        short card;  // 0: the top card
        const char *discard;
        bool legal;
        // clang-format off
    } cases[] = {
        {"one higher", "4D 6C", 0, "5S", true},
        {"one lower", "4D 4C", 0, "5S", true},
        {"same value", "4D 5C", 0, "5S", false},
        {"two apart", "4D 7C", 0, "5S", false},
        {"queen on a king", "QC", 0, "KS", true},
        {"ace on a king", "AC", 0, "KS", true},
        {"king on an ace", "KC", 0, "AS", true},
        {"two on an ace", "2C", 0, "AS", true},
        {"queen on an ace", "QC", 0, "AS", false},
        {"any card on an empty pile", "9H", 0, "", true},
        {"a covered card", "6C 9H", 1, "5S", false},
        {"a covered card on an empty pile", "6C 9H", 1, "", false},
    };
    // clang-format on
    for (const auto &c : cases) {
        ClearTable();
        SetPile(2, c.column);
        SetPile(9, c.discard);
        // The target index is the discard pile's count, so the card always goes on top.
        EXPECT_EQ(game.ValidMove(2, c.card ? c.card : Count(2), 9, Count(9)), c.legal) << c.what;
    }
    ClearTable();
    SetPile(2, "5C");
    SetPile(3, "");
    SetPile(9, "4S 5H");
    // Only the discard pile takes cards, and the discard pile can't be played onto itself.
    EXPECT_FALSE(game.ValidMove(2, 1, 3, 0)) << "an emptied column takes nothing";
    EXPECT_FALSE(game.ValidMove(9, 2, 9, 2)) << "the discard pile onto itself";
    EXPECT_FALSE(game.ValidMove(9, 1, 9, 2));
}

TEST_F(GolfTest, ScoreCountsDownAndLowerIsBetter) {
    Deal(5);
    // 35 is the 52 cards less the deck's 17, and the discard pile is still empty.
    EXPECT_EQ(game.Score(), 35);
    EXPECT_EQ(Count(1), 17);
    EXPECT_EQ(game.fWinningScore, 0);
    EXPECT_TRUE(game.IsScoreBetter(3, 4));
    EXPECT_FALSE(game.IsScoreBetter(4, 3));
    // No autoplay after a move or at the deal, and the menu's autoplay plays
    // every card it can onto the discard pile.
    gAutoPlayUpOn = 1;
    ClearTable();
    SetPile(2, "4C");
    SetPile(3, "6C");
    SetPile(9, "5S");
    game.SmartAutoPlay();
    EXPECT_EQ(Cards(9), "5S");
    // Both 4C and 6C fit on 5S. Once 4C goes up, 6C is two away from it, so only one card plays.
    game.AutoPlay();
    EXPECT_EQ(Cards(9), "5S 4C");
}

TEST_F(GolfTest, TheDeckTurnsOneCardAndNeverRedeals) {
    Deal(5);
    // Clicking the top card turns it onto the discard pile, and undo returns it.
    game.Click(PointOn(1, Count(1)));
    EXPECT_EQ(Count(1), 16);
    EXPECT_EQ(Count(9), 1);
    gUndoManager.Undo();
    EXPECT_EQ(Count(1), 17);
    SetPile(1, "");
    SetPile(9, "4S 5H");
    const std::string before = TableText(game);
    // An empty deck neither turns nor redeals, whether clicked or flipped.
    game.Click(PointOn(1, 0));
    game.FlipDeck(1);
    EXPECT_EQ(TableText(game), before);
    // A click on the discard pile or an empty column starts nothing.
    gStartPile = 0;
    game.Click(PointOn(9, 2));
    SetPile(4, "");
    game.Click(PointOn(4, 0));
    EXPECT_EQ(gStartPile, 0);
}

TEST_F(GolfTest, TheCheatTurnsTheDiscardPileBack) {
    Deal(5);
    SetPile(1, "");
    SetPile(9, "");
    // A record is added so the test can show that an accepted cheat empties the history.
    gUndoManager.AddMove(2, 5, 9, 1, false);
    CheatClickOn(1, 0);
    EXPECT_EQ(game.fCheatCount, 0) << "nothing to turn back";
    SetPile(9, "4S 5H");
    // The discard pile is turned over onto the deck face down, so its top card 5H ends up at the
    // bottom and 4S on top.
    CheatClickOn(1, 0);
    EXPECT_EQ(game.fCheatCount, 1);
    EXPECT_EQ(game.fCheated, 1);
    EXPECT_EQ(Cards(1), "(5H) (4S)");
    EXPECT_EQ(Count(9), 0);
    EXPECT_EQ(gUndoManager.fCount, 0);
    EXPECT_EQ(gCheatMode, 0);
}

}  // namespace

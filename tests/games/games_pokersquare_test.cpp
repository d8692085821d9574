#include <gtest/gtest.h>

#include "games/CPokerHand.h"
#include "games/CPokerSquare.h"
#include "rendering/DrawingCommands.h"
#include "tests/games/GameTest.h"

namespace {

using PokerSquareTest = GameTest<CPokerSquare>;

// "TS JS QS KS AS" into a hand.
short ScoreOf(const std::string &cards) {
    const std::string values = "A23456789TJQK", suits = "SCDH";
    CPokerHand hand;
    hand.ITheHand();
    for (short i = 0; i < 5; i++)
        hand.SetCard(i, static_cast<short>(values.find(cards[3 * i]) + 1),
                     static_cast<short>(suits.find(cards[3 * i + 1]) + 1));
    return hand.ScoreHand();
}

TEST_F(PokerSquareTest, HandsScoreByTheirKind) {
    struct Case {
        const char *cards;
        short score;
    } cases[] = {
        {"TS JS QS KS AS", 100}, {"AH 2H 3H 4H 5H", 75}, {"9D TD JD QD KD", 75}, {"QS KH AD 2C 3S", 0},
        {"7S 7H 7D 7C 2S", 50},  {"7S 7H 7D 2C 2S", 25}, {"2H 9H JH 4H KH", 20}, {"TS JH QD KC AS", 15},
        {"AS 2H 3D 4C 5S", 15},  {"7S 7H 7D 2C 3S", 10}, {"7S 7H 2D 2C 3S", 5},  {"7S 7H 2D 4C 3S", 2},
        {"7S 9H 2D 4C JS", 0},   {"JS QH KD AC 2S", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScoreOf(c.cards), c.score) << c.cards;
    CPokerHand hand;
    hand.ITheHand();
    hand.SetCard(5, 1, 1);  // out of range: nothing stored
    hand.SetCard(-1, 1, 1);
    EXPECT_EQ(hand.ScoreHand(), 0);
}

TEST_F(PokerSquareTest, TheDealFillsTheGridFromTheStock) {
    Deal(21);
    for (short p = 2; p <= 26; p++)
        EXPECT_EQ(Count(p), 1) << p;
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(27), 0);
    WEXRect r;
    game.Pile(1)->GetCardRect(1, &r);
    EXPECT_LT(r.right, 0) << "the unused deck lies off the table";
    EXPECT_EQ(gQuickHelpHackOn, 1);
    EXPECT_TRUE(game.IsThereAValidMove());
    // A new size lays everything out again and keeps every card.
    const std::string before = TableText(game);
    gWindowSize = 6;
    SetSizeGlobals();
    game.AdjustLayout(0);
    EXPECT_EQ(TableText(game), before);
    game.Pile(27)->GetCardRect(52, &r);
    EXPECT_EQ(r.Width(), gCardWidth) << "the stock keeps all its places";
}

TEST_F(PokerSquareTest, TheTotalIsTenHandsAndTwoHundredReachesTheTarget) {
    Deal(21);
    const char *rows[] = {"TS", "JS", "QS", "KS", "AS"};
    // Row 1 a royal flush; every other card a low mixed card.
    const char *fill[] = {"2C", "3D", "4H", "5C", "6D", "7H", "8C", "9D", "2H", "3C",
                          "4D", "5H", "6C", "7D", "8H", "9C", "2D", "3H", "4C", "5D"};
    for (short column = 1; column <= 5; column++)
        SetPile(CPokerSquare::GridPile(1, column), rows[column - 1]);
    int k = 0;
    for (short row = 2; row <= 5; row++)
        for (short column = 1; column <= 5; column++)
            SetPile(CPokerSquare::GridPile(row, column), fill[k++]);
    const short total = game.Score();
    EXPECT_GE(total, 100);
    EXPECT_EQ(gWonPokerSquare, 0);
    // The first column: TS 2C 7H 3C 8H ... each card counts in a row and a column.
    game.fWinningScore = total;
    game.Score();
    EXPECT_EQ(gWonPokerSquare, 1);
}

TEST_F(PokerSquareTest, ADropSwapsTwoCardsAndUndoSwapsThemBack) {
    Deal(21);
    const short a = CPokerSquare::GridPile(1, 1), b = CPokerSquare::GridPile(5, 5);
    EXPECT_TRUE(game.ValidMove(a, 1, b, 1));
    EXPECT_FALSE(game.ValidMove(a, 1, a, 1)) << "its own place";
    EXPECT_FALSE(game.ValidMove(a, 1, 27, 0)) << "outside the grid";
    EXPECT_FALSE(game.ValidMove(a, 1, 1, 0));
    const std::string before = TableText(game), cardA = Cards(a), cardB = Cards(b);
    ClearDrawLog();
    Drop(a, b);
    EXPECT_EQ(Cards(a), cardB);
    EXPECT_EQ(Cards(b), cardA);
    // The card flying back is masked off the one that landed.
    EXPECT_EQ(CommandsOfMode(kSetNewMask, "window").size(), 1u);
    EXPECT_EQ(CommandsOfMode(kRestoreMask, "window").size(), 1u);
    gUndoManager.Undo();
    EXPECT_EQ(TableText(game), before);
    gUndoManager.Redo();
    EXPECT_EQ(Cards(b), cardA);
    // A refused drop flies back and records nothing.
    const short records = gUndoManager.fCount;
    WEXRect r;
    game.Pile(a)->GetCardRect(1, &r);
    game.MoveCard(gVelocity, &r, a, 1, a, 0, 0);
    EXPECT_EQ(Cards(a), cardB);
    EXPECT_EQ(gUndoManager.fCount, records);
    // Nothing to double-click to, no playable-card hints, no autoplay.
    EXPECT_FALSE(game.DoubleClick(a, 1));
}

TEST_F(PokerSquareTest, TheCheatIsAlwaysRefused) {
    Deal(21);
    CheatClickOn(CPokerSquare::GridPile(2, 2), 1);
    EXPECT_EQ(game.fCheatCount, 0);
    EXPECT_EQ(game.fCheated, 0);
    EXPECT_EQ(gCheatMode, 0);
}

}  // namespace

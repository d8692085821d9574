/*
 * Tests Pyramid through the GameTest fixture by placing cards on chosen piles and checking the
 * game's rules. The pile numbers used here are as follows: pile 1 is the deck, pile 2 holds the
 * turned card, piles 3 to 30 are the pyramid places, pile 31 is the waste and pile 32 the discard.
 * The tests check the covering arithmetic between positions 0 to 27 and move legality for pairs
 * summing to thirteen. They also check undo and redo of pairs, turns and redeals, the limited
 * redeal count with its extra cheat redeal, king-only autoplay, and hit testing where places
 * overlap.
 */
#include <gtest/gtest.h>

#include "engine/CDeck.h"
#include "engine/DragState.h"
#include "games/CPyramid.h"
#include "tests/games/GameTest.h"

namespace {

class PyramidTest : public GameTest<CPyramid> {
protected:
    // Pile 1 is read as a CDeckWithLimitedRedeal; both helpers depend on that cast.
    short RedealsLeft() { return static_cast<CDeckWithLimitedRedeal *>(game.Pile(1))->fRedealsLeft; }
    void SetRedealsLeft(short n) { static_cast<CDeckWithLimitedRedeal *>(game.Pile(1))->fRedealsLeft = n; }
};

TEST_F(PyramidTest, NeighboursOfEveryPlace) {
    // Position q lies on (first, second) and is covered by (first, second).
    struct Case {
        // In the expected values, -1 means no neighbour. The bottom row (21 to 27) is covered by
        // nothing, row ends lie on a single card, and -1 and 28 are out of range.
        short q, on1, on2, by1, by2;
        // clang-format off
    } cases[] = {
        {0, -1, -1, 1, 2},  {1, 0, -1, 3, 4},   {2, 0, -1, 4, 5},    {4, 1, 2, 7, 8},    {6, 3, -1, 10, 11},
        {9, 5, -1, 13, 14}, {12, 7, 8, 17, 18}, {20, 14, -1, 26, 27}, {21, 15, -1, -1, -1}, {27, 20, -1, -1, -1},
        {-1, -1, -1, -1, -1}, {28, -1, -1, -1, -1},
    };
    // clang-format on
    for (const Case &c : cases) {
        short a, b;
        CPyramid::CalculateCoveredPiles(c.q, &a, &b);
        EXPECT_EQ(a, c.on1) << c.q;
        EXPECT_EQ(b, c.on2) << c.q;
        CPyramid::CalculatePilesCoveredBy(c.q, &a, &b);
        EXPECT_EQ(a, c.by1) << c.q;
        EXPECT_EQ(b, c.by2) << c.q;
    }
}

// One move to check: the cards set on the source and target piles, and whether the drop is legal.
struct MoveCase {
    const char *what;
    short from;
    const char *fromCards;
    short to;
    const char *toCards;
    bool legal;
};

TEST_F(PyramidTest, PairsAddUpToThirteenAndKingsGoAlone) {
    Deal(3);
    const MoveCase cases[] = {
        {"queen and ace", 24, "QS", 25, "AH", true},
        {"jack and two", 24, "JS", 30, "2H", true},
        {"ten and three", 2, "TS", 26, "3H", true},
        {"nine and four", 31, "QC 9S", 27, "4H", true},
        {"eight and five", 31, "8S", 2, "5H", true},
        {"seven and six", 28, "7S", 29, "6H", true},
        {"nine and five", 24, "9S", 25, "5H", false},
        {"king on the discard pile", 24, "KS", 32, "", true},
        {"king on a card", 24, "KS", 25, "AH", false},
        {"queen on the discard pile", 24, "QS", 32, "", false},
        {"onto an empty place", 24, "QS", 25, "", false},
        {"from the deck", 1, "(QS)", 25, "AH", false},
        {"covered place", 18, "QS", 25, "AH", false},
        {"onto a covered place", 25, "QS", 18, "AH", false},
        {"waste card under the top", 31, "QS 9C", 25, "AH", false},
    };
    for (const MoveCase &c : cases) {
        ClearTable();
        // Each case starts from a cleared table, so only the two piles named, plus pile 24 below,
        // hold cards.
        SetPile(c.from, c.fromCards);
        SetPile(c.to, c.toCards);
        // Place 18 (row 6) is covered by 24 and 25.
        if (c.from == 18 || c.to == 18)
            SetPile(24, "5D");
        // For the waste case, card 1 is the queen under the 9 of clubs rather than the top card;
        // every other case moves its top card.
        const short card = std::string(c.what) == "waste card under the top" ? 1 : Count(c.from);
        EXPECT_EQ(game.ValidMove(c.from, card, c.to, Count(c.to)), c.legal) << c.what;
    }
    // A place opens when both cards on it are gone.
    ClearTable();
    // Place 18 lies under 24 and 25; with both empty it is open, and a 4 on 25 covers it again.
    SetPile(18, "QS");
    SetPile(30, "AH");
    EXPECT_TRUE(game.ValidMove(18, 1, 30, 1));
    SetPile(25, "4C");
    EXPECT_FALSE(game.ValidMove(18, 1, 30, 1));
}

TEST_F(PyramidTest, APairIsOneUndoStepAndScoresTwo) {
    Deal(3);
    SetPile(24, "QS");
    SetPile(25, "AH");
    const std::string before = TableText(game);
    const short score = game.Score();
    // Both cards go to the discard pile 32 in one recorded move, so a single Undo restores the
    // table and leaves nothing more to undo.
    Drop(24, 25);
    EXPECT_EQ(Count(24), 0);
    EXPECT_EQ(Count(25), 0);
    EXPECT_EQ(Cards(32), "QS AH");
    EXPECT_EQ(game.Score(), score + 2);
    gUndoManager.Undo();
    EXPECT_EQ(TableText(game), before);
    EXPECT_EQ(gCanDoUndo, 0);
}

TEST_F(PyramidTest, ATurnMovesTheTurnedCardToTheWasteFirstAndUndoesAsOne) {
    Deal(3);
    SetPile(1, "(4S) (9H)");
    SetPile(2, "");
    SetPile(31, "");
    // The last card listed is the top, so the 9 of hearts is turned first. The next click then
    // sends it to the waste before turning the 4, and Undo reverses both at once.
    game.FlipDeck(0);
    EXPECT_EQ(Cards(2), "9H");
    const std::string before = TableText(game);
    game.Click(PointOn(1, 1));
    EXPECT_EQ(Cards(2), "4S");
    EXPECT_EQ(Cards(31), "9H");
    EXPECT_EQ(Count(1), 0);
    gUndoManager.Undo();
    EXPECT_EQ(TableText(game), before);
}

TEST_F(PyramidTest, RedealsBothWaysCountAndUndo) {
    Deal(3);
    // With pile 2 empty the waste goes back as one user move.
    SetPile(1, "");
    SetPile(2, "");
    SetPile(31, "5S 6S");
    // The waste returns reversed, as (6S) (5S), and the redeal count falls from 2 to 1. The move
    // is not marked forced, so Undo restores the waste and the count.
    game.Click(PointOn(1, 0));
    EXPECT_EQ(Cards(1), "(6S) (5S)");
    EXPECT_EQ(RedealsLeft(), 1);
    EXPECT_FALSE(gUndoManager.IsThisAForceMove(gUndoManager.fPosition));
    gUndoManager.Undo();
    EXPECT_EQ(Cards(31), "5S 6S");
    EXPECT_EQ(RedealsLeft(), 2);

    // With a card on pile 2 it first goes to the waste; the turn-back is
    // joined to that move.
    gUndoManager.IUndoManager();
    SetPile(1, "");
    SetPile(2, "7D");
    SetPile(31, "5S");
    const std::string before = TableText(game);
    game.FlipDeck(1);
    EXPECT_EQ(Cards(1), "(7D) (5S)");
    EXPECT_EQ(Count(2) + Count(31), 0);
    EXPECT_EQ(RedealsLeft(), 1);
    gUndoManager.Undo();
    EXPECT_EQ(TableText(game), before);
    EXPECT_EQ(RedealsLeft(), 2);
    gUndoManager.Redo();
    EXPECT_EQ(RedealsLeft(), 1);

    // No redeal left: the deck takes no click.
    SetPile(1, "");
    SetPile(31, "5S");
    SetRedealsLeft(0);
    // With zero redeals, a click on the empty deck must leave the waste where it is.
    game.Click(PointOn(1, 0));
    EXPECT_EQ(Cards(31), "5S");
}

TEST_F(PyramidTest, TheCheatRedealsOnceMoreOnlyWithSomethingToTurnBack) {
    struct Case {
        const char *what;
        const char *turned, *waste;
        short redeals;
        bool done;
    } cases[] = {
        {"no redeal left, a waste", "", "5S 6S", 0, true},
        {"no redeal left, a turned card", "7D", "", 0, true},
        {"no redeal left, nothing to turn back", "", "", 0, false},
    };
    Deal(3);
    for (const Case &c : cases) {
        gUndoManager.IUndoManager();
        SetPile(1, "");
        SetPile(2, c.turned);
        SetPile(31, c.waste);
        SetRedealsLeft(c.redeals);
        // Each case records one move. A cheat that acts clears the history, so fCount goes to 0,
        // while a refused cheat keeps it at 1; either way the count stays 0.
        gUndoManager.AddMove(24, 1, 32, 1, false);
        game.fCheatCount = 0;
        game.fCheated = 0;
        CheatClickOn(1, 0);
        EXPECT_EQ(game.fCheatCount, c.done ? 1 : 0) << c.what;
        EXPECT_EQ(game.fCheated, c.done ? 1 : 0) << c.what;
        EXPECT_EQ(Count(1) > 0, c.done) << c.what;
        EXPECT_EQ(RedealsLeft(), 0) << c.what;
        EXPECT_EQ(gUndoManager.fCount, c.done ? 0 : 1) << c.what;
        EXPECT_EQ(gCheatMode, 0);
    }
}

TEST_F(PyramidTest, AutoplayTakesOnlyUncoveredKings) {
    Deal(3);
    ClearTable();
    // The king of spades is under the 4 on the waste. The king of clubs at 18 stays covered by the
    // 5 on 25 even after 24 empties, so only the king of hearts on 24 goes to the discard.
    SetPile(31, "KS 4D");
    SetPile(24, "KH");
    SetPile(18, "KC");
    SetPile(25, "5C");
    gAutoPlayUpOn = 1;
    game.SmartAutoPlay();
    EXPECT_EQ(Cards(32), "KH");
    EXPECT_EQ(Cards(31), "KS 4D");
    EXPECT_EQ(Cards(18), "KC");
}

TEST_F(PyramidTest, EmptyPlacesTakeNoPointAndTheLaterPileWins) {
    Deal(3);
    // Place 4 (row 2) is partly under 6 and 7 (row 3).
    WEXRect under, over;
    game.Pile(4)->GetCardRect(1, &under);
    game.Pile(7)->GetCardRect(1, &over);
    WEXPoint shared;
    // The point lies 2 pixels inside place 7's corner and also inside place 4, so the later pile
    // is found first, and pile 4 once 7 is empty.
    shared.Set(static_cast<short>(over.left + 2), static_cast<short>(over.top + 2));
    ASSERT_TRUE(shared.InRect(&under));
    short pile, card;
    game.WhereIsPoint(shared, &pile, &card);
    EXPECT_EQ(pile, 7);
    SetPile(7, "");
    game.WhereIsPoint(shared, &pile, &card);
    EXPECT_EQ(pile, 4);
    // A click on a covered place starts nothing; on an open one a drag.
    gStartPile = 0;
    // Place 4 is still covered, so the click starts no drag; 24, in the bottom row, is open.
    game.Click(PointOn(4, 1));
    EXPECT_EQ(gStartPile, 0);
    game.Click(PointOn(24, 1));
    EXPECT_EQ(gStartPile, 24);
}

}  // namespace

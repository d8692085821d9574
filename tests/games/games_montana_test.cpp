/*
 * Tests Montana through the GameTest fixture by writing whole rows of the 4-by-13 grid and then
 * calling the game's rules directly. SetRow and Row convert between a row and thirteen two-letter
 * tokens, with "--" for a gap, and FixedTable builds one known table that most tests start from.
 * The tests cover which card a gap takes, dead gaps after kings, autoplay and double-click
 * targets, and row scoring. They also cover the limited redeals on pile 1 with their extra cheat
 * redeal, and the press-and-hold display of a gap's candidate cards. Each test deals first,
 * because the setters overwrite a dealt table.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/CDeck.h"
#include "engine/DragState.h"
#include "games/CMontana.h"
#include "rendering/DrawingCommands.h"
#include "tests/games/GameTest.h"

namespace {

// Fixture for Montana; grid places are always addressed through CMontana::SpaceAt(row, column),
// and pile 1 is the deck.
class MontanaTest : public GameTest<CMontana> {
protected:
    // Sets a row from thirteen tokens, "--" for a gap.
    void SetRow(short row, const std::string &text) {
        // Tokens are read in order, one for each of the thirteen columns, so the string must hold
        // exactly thirteen.
        std::istringstream in(text);
        std::string token;
        for (short column = 1; column <= 13; column++) {
            in >> token;
            SetPile(CMontana::SpaceAt(row, column), token == "--" ? "" : token);
        }
    }
    // Builds the inverse of SetRow: thirteen tokens joined by single spaces, so substr(0, 12) is
    // the first four columns, e.g. "2S 3S 4S 5S ".
    std::string Row(short row) {
        std::string text;
        for (short column = 1; column <= 13; column++) {
            const std::string card = Cards(CMontana::SpaceAt(row, column));
            text += (column > 1 ? " " : "") + (card.empty() ? std::string("--") : card);
        }
        return text;
    }
    // Pile 1 is read as a CDeckWithLimitedRedeal; both helpers depend on that cast.
    short RedealsLeft() { return static_cast<CDeckWithLimitedRedeal *>(game.Pile(1))->fRedealsLeft; }
    void SetRedealsLeft(short n) { static_cast<CDeckWithLimitedRedeal *>(game.Pile(1))->fRedealsLeft = n; }
    // A fixed table: four gaps, runs of 2-3-4 spades and 2-3 hearts.
    void FixedTable() {
        // Leaves gaps at (1,4), (2,12), (3,2) and (3,3); every other space holds one card and no
        // ace is used.
        SetRow(1, "2S 3S 4S -- 9D TD JD QD KD 2C 5S 6S 7S");
        SetRow(2, "2H 3H 5H 6H 7H 8H 9H TH JH QH KH -- 8S");
        SetRow(3, "KC -- -- 3C 4C 5C 6C 7C 8C 9C TC JC QC");
        SetRow(4, "3D 4D 5D 6D 7D 8D 2D 4H 9S TS JS QS KS");
    }
};

TEST_F(MontanaTest, TheDealLeavesFourGapsWhereTheAcesFell) {
    // Four rows of thirteen are piles 2 to 53; taking the four aces out of 52 cards leaves 48
    // cards, so four spaces stay empty and the deck is empty.
    Deal(8);
    short gaps = 0;
    for (short p = 2; p <= 53; p++) {
        gaps += Count(p) == 0 ? 1 : 0;
        short v, s;
        game.Pile(p)->GetCardInfo(Count(p), &v, &s);
        EXPECT_NE(v, 1) << "no ace on the table";
    }
    EXPECT_EQ(gaps, 4);
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(RedealsLeft(), 2);
}

TEST_F(MontanaTest, GapsTakeTheSuccessorOfTheirLeftCardAndColumnOneTakesTwos) {
    Deal(8);
    FixedTable();
    struct Case {
        const char *what;
        short from, to;
        bool legal;
    } cases[] = {
        {"5 of spades after the 4", CMontana::SpaceAt(1, 11), CMontana::SpaceAt(1, 4), true},
        {"5 of hearts after the 4 of spades", CMontana::SpaceAt(2, 3), CMontana::SpaceAt(1, 4), false},
        {"6 of spades after the 4", CMontana::SpaceAt(1, 12), CMontana::SpaceAt(1, 4), false},
        {"a 2 into column 1... of a full row", CMontana::SpaceAt(1, 10), CMontana::SpaceAt(1, 1), false},
        {"a 2 into a gap not in column 1", CMontana::SpaceAt(1, 10), CMontana::SpaceAt(3, 2), false},
        {"after a king", CMontana::SpaceAt(3, 4), CMontana::SpaceAt(3, 2), false},
        {"after a gap", CMontana::SpaceAt(3, 4), CMontana::SpaceAt(3, 3), false},
        {"onto a card", CMontana::SpaceAt(1, 11), CMontana::SpaceAt(1, 5), false},
        {"from a gap", CMontana::SpaceAt(1, 4), CMontana::SpaceAt(2, 12), false},
        {"from the deck", 1, CMontana::SpaceAt(1, 4), false},
    };
    // Count(from) picks the top card; for a gap it is 0, which must be refused.
    for (const auto &c : cases)
        EXPECT_EQ(game.ValidMove(c.from, Count(c.from), c.to, 0), c.legal) << c.what;
    // Column 1 takes any 2.
    SetPile(CMontana::SpaceAt(3, 1), "");
    // With the king of clubs gone, (3,1) is a column-one gap: the 2 of clubs fits, but the 5 of
    // hearts does not.
    EXPECT_TRUE(game.ValidMove(CMontana::SpaceAt(1, 10), 1, CMontana::SpaceAt(3, 1), 0));
    EXPECT_FALSE(game.ValidMove(CMontana::SpaceAt(2, 3), 1, CMontana::SpaceAt(3, 1), 0));
}

TEST_F(MontanaTest, DeadGapsFollowAKingInItsRow) {
    Deal(8);
    FixedTable();
    // Row 2: a gap after the king of hearts; row 3: two gaps after the king of clubs.
    EXPECT_EQ(game.UpdateSpaces(), 3);
    EXPECT_EQ(CommandsOfMode(kDrawImage8).size() >= 3, true);
    // A king in column 13 makes none.
    SetRow(2, "2H 3H 5H 6H 7H 8H 9H TH JH QH 8S -- KH");
    // Now row 2's gap follows the 8 of spades, leaving only row 3's two dead gaps; with fSettingUp
    // set, UpdateSpaces returns -1 instead of counting.
    EXPECT_EQ(game.UpdateSpaces(), 2);
    game.fSettingUp = 1;
    EXPECT_EQ(game.UpdateSpaces(), -1);
}

TEST_F(MontanaTest, AutoplayMakesTheOnlyMoveAndMarksTheGapsItLeaves) {
    Deal(8);
    // The only live gap is (1,4), which takes the 5 of spades from (2,13). That move opens a gap
    // after the king of hearts, and with the three dead gaps already present, fDeadGaps becomes 4.
    SetRow(1, "2S 3S 4S -- 9D TD JD QD KD 2C 6S 7S 8S");
    SetRow(2, "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH 5S");
    SetRow(3, "KC -- -- 3C 4C 5C 6C 7C 8C 9C TC JC QC");
    SetRow(4, "3D 4D 5D 6D 7D 8D 2D KS -- 9S TS JS QS");
    EXPECT_EQ(game.UpdateSpaces(), 3);
    gAutoPlayUpOn = 1;
    game.SmartAutoPlay();
    EXPECT_EQ(Row(1).substr(0, 12), "2S 3S 4S 5S ");
    EXPECT_EQ(game.fDeadGaps, 4) << "the gap left after the king of hearts shows dead at once";
}

TEST_F(MontanaTest, ADoubleClickSendsATwoToTheTopmostColumnOneGap) {
    Deal(8);
    FixedTable();
    // Two column-one gaps, at rows 3 and 4; the 2 of clubs must go to the upper one, as card 1 of
    // that space.
    SetPile(CMontana::SpaceAt(3, 1), "");
    SetPile(CMontana::SpaceAt(4, 1), "");
    SetPile(CMontana::SpaceAt(4, 5), "3D");
    short to = 0, toIdx = 0;
    ASSERT_TRUE(game.FindValidMove(CMontana::SpaceAt(1, 10), 1, &to, &toIdx));
    EXPECT_EQ(to, CMontana::SpaceAt(3, 1));
    EXPECT_EQ(toIdx, 1);
    EXPECT_TRUE(game.DoubleClick(CMontana::SpaceAt(1, 10), 1));
    EXPECT_EQ(Cards(CMontana::SpaceAt(3, 1)), "2C");
}

TEST_F(MontanaTest, ScoringCountsOnlyRunsFromColumnOne) {
    Deal(8);
    FixedTable();
    // Counting starts at column 1 and stops at the first break, so row 1 gives 3 and row 2 gives
    // 2, for a total of 5.
    EXPECT_EQ(game.CalcRowScore(1), 3);  // 2, 3, 4 of spades
    EXPECT_EQ(game.CalcRowScore(2), 2);  // 2, 3 of hearts, then the 5
    EXPECT_EQ(game.CalcRowScore(3), 0);
    EXPECT_EQ(game.CalcRowScore(4), 0);  // a run that starts at 3 counts nothing
    EXPECT_EQ(game.Score(), 5);
    SetRow(4, "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --");
    // A full suit run from 2 to king is twelve cards, one for each card placed.
    EXPECT_EQ(game.CalcRowScore(4), 12);
}

TEST_F(MontanaTest, ARedealKeepsTheRunsAndLeavesOneGapAfterEach) {
    Deal(8);
    // After the redeal, each run from column 1 should survive, followed by one gap: row 1 after
    // 4S, row 2 after 3H, row 3 at column 1, and row 4 already complete.
    SetRow(1, "2S 3S 4S -- 9S TS JS QS KS 2C 5S 6S 7S");
    SetRow(2, "2H 3H 5H 6H 7H 8H 9H TH JH QH KH 8S 4H");
    SetRow(3, "KC -- -- 3C 4C 5C 6C 7C 8C 9C TC JC QC");
    SetRow(4, "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --");
    // A recorded move before the redeal shows that the redeal clears the undo history, since
    // fCount drops to 0.
    gUndoManager.AddMove(2, 1, 5, 1, false);
    game.FlipDeck(0);
    EXPECT_EQ(RedealsLeft(), 1);
    EXPECT_EQ(Row(1).substr(0, 12), "2S 3S 4S -- ");
    EXPECT_EQ(Row(2).substr(0, 9), "2H 3H -- ");
    EXPECT_EQ(Row(3).substr(0, 3), "-- ");
    EXPECT_EQ(Row(4), "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --");
    short gaps = 0;
    for (short p = 2; p <= 53; p++)
        gaps += Count(p) == 0 ? 1 : 0;
    EXPECT_EQ(gaps, 4);
    EXPECT_EQ(Count(1), 0);
    for (bool kept : game.fKeptGap)
        EXPECT_FALSE(kept);
    EXPECT_EQ(gUndoManager.fCount, 0) << "a redeal cannot be undone";

    // The second redeal uses the last one.
    game.FlipDeck(0);
    EXPECT_EQ(RedealsLeft(), 0);
    // None left: the deck takes no click, but a cheat click gives one more.
    const std::string before = TableText(game);
    // With no redeals left, a plain click on the deck must change nothing.
    game.Click(PointOn(1, 0));
    EXPECT_EQ(TableText(game), before);
    game.fCheatCount = 0;
    // A cheat click counts only on the deck; it grants one redeal without changing the count,
    // leaves row 4's finished run alone, and returns gCheatMode to 0.
    CheatClickOn(2, 1);  // anywhere but the deck
    EXPECT_EQ(game.fCheatCount, 0);
    CheatClickOn(1, 0);
    EXPECT_EQ(game.fCheatCount, 1);
    EXPECT_EQ(game.fCheated, 1);
    EXPECT_EQ(RedealsLeft(), 0);
    EXPECT_EQ(Row(4), "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --");
    EXPECT_EQ(gCheatMode, 0);
}

TEST_F(MontanaTest, TheCheatIsRefusedWhileRedealsAreLeft) {
    Deal(8);
    const std::string before = TableText(game);
    // While redeals remain, the cheat changes nothing at all.
    CheatClickOn(1, 0);
    EXPECT_EQ(game.fCheatCount, 0);
    EXPECT_EQ(TableText(game), before);
    EXPECT_EQ(RedealsLeft(), 2);
}

// Neither a redeal nor the autoplay after it can be undone, and each leaves
// the deal played, the cheat's extra redeal too.
TEST_F(MontanaTest, ARedealLeavesNothingToUndoAndTheDealPlayed) {
    // Autoplay is on, so the moves made after each redeal must also leave the history empty. The
    // first two passes are normal redeals and the third is the cheat.
    gAutoPlayUpOn = 1;
    Deal(8);
    for (int i = 0; i < 3; i++) {
        // gMovedACard is reset before each pass so that each pass proves on its own that it counts
        // as play.
        gMovedACard = 0;
        if (i < 2)
            game.FlipDeck(0);
        else
            CheatClickOn(1, 0);
        EXPECT_EQ(RedealsLeft(), i == 0 ? 1 : 0);
        EXPECT_EQ(gUndoManager.fCount, 0) << "redeal " << i;
        EXPECT_EQ(gMovedACard, 1) << "redeal " << i;
    }
    EXPECT_EQ(game.fCheatCount, 1);
}

TEST_F(MontanaTest, AGapPressShowsItsCardsUntilTheButtonIsLetGo) {
    Deal(8);
    FixedTable();
    ClearDrawLog();
    game.Click(PointOn(CMontana::SpaceAt(1, 4), 0));
    // A press on a gap enters tracking mode 6 and lights the gap and its candidate, the 5 of
    // spades.
    EXPECT_EQ(gMouseTrackingMode, 6);
    // The gap and the 5 of spades show hilited on the window.
    EXPECT_GE(CommandsOfMode(kCopyFromOffscreen1, "window").size(), 2u);
    ClearDrawLog();
    game.FinishShowingMovesToClickedSpace();
    EXPECT_GE(CommandsOfMode(kCopyFromOffscreen1, "window").size(), 2u);
    ClearDrawLog();
    // The second call finds nothing to restore and draws nothing.
    game.FinishShowingMovesToClickedSpace();  // once only
    EXPECT_TRUE(DrawLog().empty());
    // A card is dragged.
    gStartPile = 0;
    // In tracking mode 7, a click on a card starts a drag from that space.
    gMouseTrackingMode = 7;
    game.Click(PointOn(CMontana::SpaceAt(1, 11), 1));
    EXPECT_EQ(gStartPile, CMontana::SpaceAt(1, 11));
}

}  // namespace

// Alisa's own move, undo and redo, which fly the discarded card through a
// window clip, and every game's cheat click, which hilites covered cards
// through clip regions.
#include <gtest/gtest.h>

#include "engine/CDeck.h"
#include "engine/MoveAnimations.h"
#include "games/CAlisa.h"
#include "rendering/DrawingCommands.h"
#include "tests/games/GameTest.h"

namespace {

class GridAndCheats : public NamedGameTest {};

TEST_F(GridAndCheats, AnAlisaMoveDiscardsTheCoveredCardAndUndoesAndRedoes) {
    Deal("Alisa", 3);
    ClearTable();
    SetPile(2, "3H");
    SetPile(6, "JH");
    SetPile(22, "3C");
    SetPile(10, "5S");
    SetPile(26, "9H");
    const std::string dealt = TableText(*game);
    Drop(2, 1, 6);
    EXPECT_EQ(PileText(Pile(6)), "3H");
    EXPECT_EQ(Count(2), 0);
    EXPECT_EQ(PileText(Pile(28)), "JH");
    EXPECT_EQ(game->Score(), 4);
    ASSERT_EQ(gUndoManager.fCount, 1) << "one record for the whole move";
    const CUndo &u = gUndoManager.fRecords[1];
    EXPECT_EQ(std::vector<short>({u.fFrom, u.fCard, u.fTo, u.fToIdx}), std::vector<short>({2, 1, 6, 1}));
    // The discarded card flies out from under the card just laid: clip, then lift it.
    const auto masks = CommandsOfMode(kSetNewMask, "window");
    const auto lifts = CommandsOfMode(kRestoreMask, "window");
    EXPECT_EQ(masks.size(), 1u);
    EXPECT_EQ(lifts.size(), 1u);
    const std::string moved = TableText(*game);

    ASSERT_TRUE(game->ValidMove(6, 1, 26, 1));
    Drop(6, 1, 26);
    EXPECT_EQ(PileText(Pile(26)), "3H");
    EXPECT_EQ(PileText(Pile(28)), "JH 9H");
    gUndoManager.Undo();
    EXPECT_EQ(TableText(*game), moved) << "the last discard comes back first";
    gUndoManager.Undo();
    gUndoManager.Undo();
    EXPECT_EQ(TableText(*game), dealt) << "undo puts the discarded card back on its cell";
    EXPECT_EQ(gDoingUndo, 0);
    gUndoManager.Redo();
    EXPECT_EQ(TableText(*game), moved);
    EXPECT_EQ(gUndoManager.fCount, 2) << "undo and redo add no records";
    gUndoManager.Undo();
    EXPECT_EQ(TableText(*game), dealt);
    // A drop on no legal target flies back and is not recorded.
    WEXRect r;
    Pile(2)->GetCardRect(1, &r);
    game->MoveCard(gVelocity, &r, 2, 1, 2, 0, kMoveNone);
    EXPECT_EQ(TableText(*game), dealt);
    EXPECT_EQ(gUndoManager.fCount, 2);
}

TEST_F(GridAndCheats, AnAlisaGridWonUndoneAndRedone) {
    // Each row collapses onto its last cell by suit; the column then collapses
    // onto the bottom row, the kings by value and the seven by suit.
    const char *rows[5][5] = {{"KC", "QC", "JC", "TC", "9C"},
                              {"KS", "QS", "JS", "TS", "9S"},
                              {"KD", "QD", "JD", "TD", "9D"},
                              {"KH", "QH", "JH", "TH", "9H"},
                              {"7C", "7S", "7H", "7D", "2C"}};
    WinUndoAndRedo("Alisa", 8, SearchFor("Alisa").search, [&] {
        for (short r = 0; r < 5; r++)
            for (short c = 0; c < 5; c++)
                SetPile(static_cast<short>(2 + 5 * r + c), rows[r][c]);
    });
    EXPECT_EQ(game->Score(), 1);
    EXPECT_EQ(Count(28), 24);
}

struct CheatCase {
    const char *game;
    std::vector<std::pair<short, const char *>> piles;  // every other pile empty
    short pile, card;
    bool accepted;
    short changed;  // the pile to look at afterwards
    const char *after;
};

TEST_F(GridAndCheats, CheatClicksAcceptedAndRefused) {
    const CheatCase cases[] = {
        {"Baker's Dozen", {{2, "5C 9D 2H"}}, 2, 1, true, 2, "9D 2H 5C"},
        {"Baker's Dozen", {{2, "5C 9D 2H"}}, 2, 3, false, 2, "5C 9D 2H"},
        {"Black Hole", {{3, "5C 9D 2H"}, {19, "AS"}}, 3, 2, true, 3, "5C 2H 9D"},
        {"Black Hole", {{19, "AS 2D"}}, 19, 2, false, 19, "AS 2D"},
        {"Bristol", {{4, "5C 9D 2H"}}, 4, 1, true, 4, "9D 2H 5C"},
        {"Bristol", {{10, "5C 9D"}}, 10, 2, false, 10, "5C 9D"},
        {"Calculation", {{3, "5C 9D 2H"}}, 3, 1, true, 3, "9D 2H 5C"},
        {"Calculation", {{2, "(5C) 9D"}}, 2, 2, false, 2, "(5C) 9D"},
        // Carpet: the empty deck takes the waste back for one more pass.
        {"Carpet", {{2, "5C 9D 2H"}}, 1, 0, true, 1, "(2H) (9D) (5C)"},
        {"Carpet", {{1, "(5C)"}, {2, "9D"}}, 1, 1, false, 2, "9D"},
        {"Carpet", {{1, ""}}, 1, 0, false, 1, ""},
        {"Alisa", {{2, "5C"}, {28, "9D 2H"}}, 2, 1, false, 2, "5C"},
        {"Alisa", {{28, "9D 2H"}}, 28, 2, false, 28, "9D 2H"},
    };
    for (const CheatCase &c : cases) {
        SCOPED_TRACE(std::string(c.game) + " pile " + std::to_string(c.pile));
        Deal(c.game, 2);
        ClearTable();
        for (const auto &pile : c.piles)
            SetPile(pile.first, pile.second);
        gUndoManager.AddMove(2, 1, 3, 1, false);
        gCheatMode = 1;
        game->CheatClick(PointOn(c.pile, c.card));
        EXPECT_EQ(PileText(Pile(c.changed)), c.after);
        EXPECT_EQ(game->fCheatCount, c.accepted ? 1 : 0);
        EXPECT_EQ(game->fCheated, c.accepted ? 1 : 0);
        EXPECT_EQ(gUndoManager.fCount, c.accepted ? 0 : 1) << "a cheat empties the history";
        EXPECT_EQ(gCheatMode, 0);
    }
    // After Carpet's extra pass the deck turns again, and the waste is empty.
    Deal("Carpet", 2);
    ClearTable();
    SetPile(2, "5C 9D");
    game->CheatClick(PointOn(1, 0));
    EXPECT_EQ(Count(2), 0);
    game->Click(PointOn(1, 2));
    EXPECT_EQ(PileText(Pile(2)), "5C");
}

}  // namespace

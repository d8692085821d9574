#include <gtest/gtest.h>

#include "tests/engine/EngineFixtureGame.h"

namespace {

// Tracking a covered card draws its hilite through a region.
class CheatTest : public FixtureTest {};

TEST_F(CheatTest, APulledUpCardIsCountedAndEmptiesTheHistory) {
    Set(2, "(3C) (5H) 7S");
    Set(3, "9D");
    gUndoManager.AddMove(2, 1, 3, 1, false);
    struct Refused {
        const char *what;
        short pile, card;
    } refused[] = {{"the top card", 2, 3}, {"a pile of one", 3, 1}, {"an empty spot", 4, 0}};
    for (const Refused &r : refused) {
        gCheatMode = 1;
        game.CheatClick(At(r.pile, r.card));
        EXPECT_EQ(PileText(P(2)), "(3C) (5H) 7S") << r.what;
        EXPECT_EQ(game.fCheatCount, 0) << r.what;
        EXPECT_EQ(gUndoManager.fCount, 1) << r.what;
        EXPECT_EQ(gCheatMode, 0) << r.what;
    }
    // The first cheat of a deal the factory has not armed is not counted.
    gCountCheat = 0;
    game.CheatClick(At(2, 2));
    EXPECT_EQ(PileText(P(2)), "(3C) 7S 5H");
    EXPECT_EQ(game.fCheated, 0);
    EXPECT_EQ(gCountCheat, 1);
    EXPECT_EQ(gUndoManager.fCount, 0) << "a cheat empties the history";
    EXPECT_EQ(gMovedACard, 1);
    game.CheatClick(At(2, 1));
    EXPECT_EQ(PileText(P(2)), "7S 5H 3C");
    EXPECT_EQ(game.fCheated, 1);
    EXPECT_EQ(game.fCheatCount, 1);
}

}  // namespace

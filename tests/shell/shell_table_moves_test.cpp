// After every kind of move, with flights on and off, the table window shows
// exactly what a full redraw of the same table shows: no part of a moved card
// stays at its old place. Flights run on a test clock.
// test-labels: x11
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/MoveAnimations.h"
#include "games/CKlondike.h"
#include "platform/WEXApp.h"
#include "rendering/FlyingCards.h"
#include "rendering/OffscreenViews.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "tests/engine/TableText.h"
#include "tests/shell/TableWindow.h"
#include "tests/support/platform/SleepClock.h"

namespace {

bool gHaveWindow = false;
unsigned gNow = 0;
unsigned StepClock() { return gNow += 3; }

constexpr short kWaste = 9, kFoundation = 10;

class TableMoves : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!gHaveWindow)
            GTEST_SKIP() << "needs an X display";
        SetFrameClock(StepClock);
        // The preferences bring their own window size: the window here keeps size 3.
        GetPreferences();
        gWindowSize = 3;
        FixWindowSize();
        if (gNumPlayers == 0)
            AddOnePlayer("Ann", 0);
        gGameChoice = kKlondikeId;
        gAutoPlayUpOn = 0;
        gShowScore = 1;
        StartAGame(0, 0);
        ASSERT_NE(gGame, nullptr);
        gFlyingCardsOn = GetParam() ? 1 : 0;
    }
    void TearDown() override {
        if (!gHaveWindow)
            return;
        gFlyingCardsOn = 0;
        gAutoPlayUpOn = 0;
        SetFrameClock(nullptr);
    }
    CPile *P(short p) { return gGame->Pile(p); }
    // Lays out the table (deck, tableau 2-8, waste, foundations) and shows it.
    void Lay(const std::vector<std::string> &piles) {
        for (short p = 1; p <= 13; p++)
            SetPileCards(P(p), p <= static_cast<short>(piles.size()) ? piles[p - 1] : "");
        gUndoManager.IUndoManager();
        table_window::FullRedraw();
        ExpectCleanWindow("laid out");
    }
    WEXRect Rect(short pile, short card) {
        WEXRect r;
        P(pile)->GetCardRect(card, &r);
        return r;
    }
    short Top(short pile) { return P(pile)->GetNumberOfCards(); }
    // The window against a full redraw of the same table, as idle would leave it.
    void ExpectCleanWindow(const char *move) {
        CheckIfScoreChanged();
        const std::vector<guint32> shown = table_window::Snapshot();
        table_window::FullRedraw();
        const std::vector<guint32> fresh = table_window::Snapshot();
        ASSERT_EQ(shown.size(), static_cast<size_t>(gWindowWidth) * gWindowHeight);
        ASSERT_EQ(shown.size(), fresh.size());
        size_t wrong = 0;
        WEXRect stale(gWindowWidth, gWindowHeight, 0, 0);
        for (size_t i = 0; i < shown.size(); i++) {
            if (shown[i] == fresh[i])
                continue;
            wrong++;
            const short x = static_cast<short>(i % gWindowWidth), y = static_cast<short>(i / gWindowWidth);
            stale.Set(std::min(stale.left, x), std::min(stale.top, y), std::max<short>(stale.right, x + 1),
                      std::max<short>(stale.bottom, y + 1));
        }
        EXPECT_EQ(wrong, 0u) << move << ": stale pixels within (" << stale.left << ", " << stale.top << ", "
                             << stale.right << ", " << stale.bottom << ")";
    }
};

// Tableau pile 2 fanned with an ace on top, pile 3 ready for a run.
const std::vector<std::string> kTable = {"(2C) (3C) (4C)", "(KS) QD 7C AH", "(KH) 8D", "5S 4H 3S", "6D", "", "", "",
                                         "9C TS"};

TEST_P(TableMoves, TheFirstMoveAfterStartUpFindsTheViewsOfMovingCards) {
    ASSERT_EQ(AllocateEverything(true), 0);  // as start-up leaves them until the table is still
    ASSERT_EQ(gOffscreen2, nullptr);
    Lay(kTable);
    WEXRect r = Rect(2, Top(2));
    gGame->MoveCard(gVelocity, &r, 2, Top(2), 3, 0, kMoveDropped);
    ExpectCleanWindow("the first move");
    if (GetParam()) {
        EXPECT_NE(gOffscreen2, nullptr);  // made for the flight
    }
    ASSERT_EQ(AllocateEverything(), 0);
}

TEST_P(TableMoves, SingleCardMovesLeaveNothingBehind) {
    struct Case {
        const char *what;
        short from, to, kind;
    };
    // clang-format off
    const Case cases[] = {
        {"drop", 2, 3, kMoveDropped},       {"throw", 2, 3, kMoveThrown},    {"double-click", 2, kFoundation, kMoveDoubleClick},
        {"autoplay", 2, kFoundation, kMoveAutoPlay}, {"return from afar", 2, 2, kMoveNone},
    };
    // clang-format on
    for (const Case &c : cases) {
        Lay(kTable);
        WEXRect r = Rect(c.from, Top(c.from));
        if (c.kind == kMoveNone)
            r.Offset(40, 30);  // let go away from its place
        gGame->MoveCard(gVelocity, &r, c.from, Top(c.from), c.to, 0, c.kind);
        ExpectCleanWindow(c.what);
    }
}

TEST_P(TableMoves, DoubleClickAutoplayUndoRedoAndDeckTurnsLeaveNothingBehind) {
    Lay(kTable);
    ASSERT_TRUE(gGame->DoubleClick(2, Top(2)));
    ExpectCleanWindow("double-click");
    gUndoManager.Undo();
    ExpectCleanWindow("undo of a move to a foundation");
    gUndoManager.Redo();
    ExpectCleanWindow("redo");

    Lay(kTable);
    WEXRect top = Rect(2, 4);
    gGame->MoveCard(gVelocity, &top, 2, 4, 3, 0, kMoveDropped);
    gUndoManager.Undo();
    ExpectCleanWindow("undo out of a fanned pile");

    Lay(kTable);
    gAutoPlayUpOn = 1;
    gGame->SmartAutoPlay();
    gAutoPlayUpOn = 0;
    EXPECT_EQ(Top(2), 3);  // the ace went up
    ExpectCleanWindow("autoplay");

    Lay(kTable);
    gGame->FlipDeck(1);
    ExpectCleanWindow("deck turn");
    gUndoManager.Undo();
    ExpectCleanWindow("undo of a deck turn");
}

// The deck's flash and the card's flight sleep on the clock they are timed by.
TEST_P(TableMoves, ADeckTurnSleepsThroughItsFlashAndFlight) {
    Lay(kTable);
    {
        SleepClock clock;
        gGame->FlipDeck(1);
        ASSERT_FALSE(SleepClock::sleeps.empty());
        EXPECT_EQ(SleepClock::sleeps[0], 8u) << "the flash";
        if (GetParam()) {
            EXPECT_GE(SleepClock::Slept(), 8 + FlightDuration(kMoveFromDeck));
        }
    }
    ExpectCleanWindow("deck turn");
}

TEST_P(TableMoves, RunMovesLeaveNothingBehind) {
    struct Case {
        const char *what;
        short kind;
    };
    const Case cases[] = {{"run drop", kMoveDropped},
                          {"run throw", kMoveThrown},
                          {"run double-click", kMoveDoubleClick},
                          {"run autoplay", kMoveAutoPlay},
                          {"run return", kMoveNone}};
    for (const Case &c : cases) {
        Lay(kTable);
        // 4H 3S of pile 4 onto the 6D of pile 5... any landing will do here.
        WEXRect r = Rect(4, 2);
        r.bottom = Rect(4, 3).bottom;
        if (c.kind == kMoveNone)
            r.Offset(30, 50);
        gGame->MoveSequenceOfCards(gVelocity, &r, 4, 2, 5, c.kind);
        ExpectCleanWindow(c.what);
    }
    Lay(kTable);
    WEXRect r = Rect(4, 2);
    r.bottom = Rect(4, 3).bottom;
    gGame->MoveSequenceOfCards(gVelocity, &r, 4, 2, 5, kMoveDropped);
    gUndoManager.Undo();
    ExpectCleanWindow("undo of a run");
    gUndoManager.Redo();
    ExpectCleanWindow("redo of a run");
}

INSTANTIATE_TEST_SUITE_P(FlyingOnAndOff, TableMoves, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return std::string(info.param ? "Flying" : "Landing");
});

}  // namespace

int main(int argc, char **argv) {
    gHaveWindow = table_window::Open(&argc, &argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

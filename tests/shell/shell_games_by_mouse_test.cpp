// test-labels: x11
// The whole program on a virtual display plays Pyramid, Montana, Poker
// Square, Three Shuffles and Golf: each is chosen as its Game menu item
// chooses it, dealt, and one card dragged by the mouse lands where the
// game's rules send it.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/CMontana.h"
#include "platform/WEXApp.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/GameFlow.h"
#include "shell/Preferences.h"
#include "shell/ZAVApp.h"
#include "shell/ZAVWindow.h"
#include "tests/support/shell/TableInput.h"

namespace {

bool gHaveDisplay = false;

// The first top card with a legal target: from, to.
bool FindMove(short *from, short *to) {
    for (short f = 2; f <= gGame->fNumPiles; f++) {
        CPile *p = gGame->Pile(f);
        if (p->GetNumberOfCards() == 0)
            continue;
        for (short t = 2; t <= gGame->fNumPiles; t++)
            if (t != f && gGame->ValidMove(f, p->GetNumberOfCards(), t, gGame->Pile(t)->GetNumberOfCards())) {
                *from = f;
                *to = t;
                return true;
            }
    }
    return false;
}

// The game with this menu name, dealt from its one listed winnable deal.
void Choose(short id, const char *name) {
    WinnableList(id)[0] = 1;
    WinnableList(id)[1] = 4321;
    gWinnableGamesOn = 1;
    gGameChoice = id;
    StartAGame(0, 0);
    ASSERT_TRUE(Spin([] { return gGameStarted == 1; }));
    Settle();
    ASSERT_NE(gGame, nullptr);
    EXPECT_STREQ(gGame->fGameName, name);
}

class GamesByMouse : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
    }
};

TEST_F(GamesByMouse, EachGameTakesADraggedCardWhereItsRulesSay) {
    guint idle = StartZavHere();
    GetPreferences();
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    SetFrameClock(TestClock);
    gAutoPlayUpOn = 0;

    struct Case {
        short id;
        const char *name;
        // What the table shows after `from`'s top card was dropped on `to`.
        std::function<void(short from, short to, short fromCount, short toCount)> check;
    } cases[] = {
        {15, "Pyramid",
         [](short from, short to, short fromCount, short toCount) {
             const short discarded = gGame->Pile(32)->GetNumberOfCards();
             EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), fromCount - 1);
             EXPECT_EQ(discarded, to == 32 ? 1 : 2) << "a king alone, else a pair";
             if (to != 32) {
                 EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), toCount - 1);
             }
         }},
        {13, "Montana",
         [](short from, short to, short, short) {
             EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), 0);
             EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), 1);
         }},
        {14, "Poker Square",
         [](short from, short to, short, short) {
             EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), 1);
             EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), 1);
         }},
        {18, "Three Shuffles",
         [](short from, short to, short fromCount, short toCount) {
             EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), fromCount - 1);
             EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), toCount + 1);
         }},
        {11, "Golf",
         [](short from, short to, short fromCount, short toCount) {
             EXPECT_EQ(to, 9);
             EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), fromCount - 1);
             EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), toCount + 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.id, c.name);
        short from = 0, to = 0;
        // Turn the deck (never a redeal) until a card can move.
        for (int turn = 0; turn < 30 && !FindMove(&from, &to) && gGame->Pile(1)->GetNumberOfCards() > 0; turn++)
            TryFlipDeck();
        ASSERT_TRUE(FindMove(&from, &to));
        const short fromCount = gGame->Pile(from)->GetNumberOfCards();
        const short toCount = gGame->Pile(to)->GetNumberOfCards();
        short fromValue, fromSuit;
        gGame->Pile(from)->GetCardInfo(fromCount, &fromValue, &fromSuit);
        const short undos = gUndoManager.fCount;
        Drag(from, Middle(TopCardRect(to)), 10, 15, true);
        EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
        c.check(from, to, fromCount, toCount);
        EXPECT_GT(gUndoManager.fCount, undos);
        short v, s;
        gGame->Pile(to)->GetCardInfo(gGame->Pile(to)->GetNumberOfCards(), &v, &s);
        if (c.id != 15) {
            EXPECT_TRUE(v == fromValue && s == fromSuit) << "the dragged card lies on its target";
        }
        WEXPoint at = Middle(TopCardRect(to));
        EXPECT_EQ(Pixel(gTheWindow->drawable, at.h, at.v), Pixel(gOffscreen1->drawable, at.h, at.v));
    }

    // A press on a Montana gap shows its cards while the button is held.
    Choose(13, "Montana");
    short gap = 2;
    while (gGame->Pile(gap)->GetNumberOfCards() != 0)
        gap++;
    WEXPoint on = Middle(TopCardRect(gap));
    Press(on.h, on.v);
    EXPECT_EQ(gMouseTrackingMode, kTrackShowMoves);
    Release(on.h, on.v);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    EXPECT_EQ(gGame->Pile(gap)->GetNumberOfCards(), 0);

    SetFrameClock(nullptr);
    QuitZavHere(idle);
}

}  // namespace

int main(int argc, char **argv) { return ProgramTestMain(argc, argv, &gHaveDisplay); }

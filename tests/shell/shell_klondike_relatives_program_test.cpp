// test-labels: x11
// The whole program on a virtual display chooses Casino Klondike,
// Whitehead, Canfield, Yukon, Westcliff and Forty Thieves as the Game menu
// would, deals each, and plays one move of each with the mouse.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "platform/WEXApp.h"
#include "shell/GameFlow.h"
#include "shell/ZAVApp.h"
#include "shell/ZAVWindow.h"
#include "tests/support/shell/TableInput.h"

namespace {

bool gHaveDisplay = false;

struct Move {
    short from = 0, card = 0, to = 0;
};

// A face-up card of the tableau (waste and reserve included) that the mouse
// can pick up and that has a legal target; false when there is none.
bool FindMove(Move *move) {
    for (short f = 2; f < gGame->fFirstFoundation; f++) {
        CPile *p = gGame->Pile(f);
        const short n = p->GetNumberOfCards();
        for (short j = n; j >= 1 && p->Place(j)->fFaceUp; j--) {
            // Squared piles and the fanned waste offer only their top card.
            WEXRect r;
            p->GetCardRect(j, &r);
            WEXPoint at;
            at.Set(static_cast<short>(r.left + 4), static_cast<short>(r.top + 4));
            short pile, card;
            gGame->WhereIsPoint(at, &pile, &card);
            if (pile != f || card != j || (j < n && f == gGame->fDealToPile))
                continue;
            for (short t = 2; t <= gGame->fNumPiles; t++)
                if (t != f && gGame->ValidMove(f, j, t, gGame->Pile(t)->GetNumberOfCards())) {
                    move->from = f;
                    move->card = j;
                    move->to = t;
                    return true;
                }
        }
    }
    return false;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
    }
};

TEST_F(Program, ChoosesEachGameDealsItAndPlaysAMoveByMouse) {
    guint idle = StartZavHere();
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    Settle();
    SetFrameClock(TestClock);

    for (const char *game : {"Casino Klondike", "Whitehead", "Canfield", "Yukon", "Westcliff", "Forty Thieves"}) {
        SCOPED_TRACE(game);
        // What the Game menu item does: the game choice, then a new deal.
        gGameChoice = FindGameByName(game)->id;
        StartAGame(0, 0);
        Settle();
        ASSERT_NE(gGame, nullptr);
        EXPECT_STREQ(gGame->fGameName, game);
        gAutoPlayUpOn = 0;

        Move move;
        for (int turn = 0; turn < 40 && !FindMove(&move); turn++)
            TryFlipDeck();
        ASSERT_TRUE(FindMove(&move));
        CPile *from = gGame->Pile(move.from);
        CPile *to = gGame->Pile(move.to);
        const short run = static_cast<short>(from->GetNumberOfCards() - move.card + 1);
        const short landing = static_cast<short>(to->GetNumberOfCards() + 1);
        short value, suit;
        from->GetCardInfo(move.card, &value, &suit);
        const short undos = gUndoManager.fCount;

        // Picked up near the card's top left corner, dropped on the target.
        WEXRect r;
        from->GetCardRect(move.card, &r);
        WEXPoint start;
        start.Set(static_cast<short>(r.left + 4), static_cast<short>(r.top + 4));
        WEXRect target = TopCardRect(move.to);
        WEXPoint drop;
        drop.Set(static_cast<short>(target.left + 4), static_cast<short>(target.top + 4));
        DragFrom(start, drop, 10, 15, true);
        EXPECT_EQ(gMouseTrackingMode, kTrackNothing);

        ASSERT_GE(to->GetNumberOfCards(), landing + run - 1) << move.from << ":" << move.card << " -> " << move.to;
        short v, s;
        to->GetCardInfo(landing, &v, &s);
        EXPECT_EQ(v, value);
        EXPECT_EQ(s, suit);
        EXPECT_GT(gUndoManager.fCount, undos);
        Settle();
        ExpectWindowShowsTable(TopCardRect(move.to));
    }

    SetFrameClock(nullptr);
    g_source_remove(idle);
}

}  // namespace

int main(int argc, char **argv) {
    setenv("ZAV_DATA", ZAV_BUILT_DATA, 1);
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

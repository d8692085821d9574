// The whole program on a virtual display chooses FreeCell, Eight Off,
// Towers, Spider and Spiderette as the Game menu would, deals each, and one
// drag of the mouse per game lands where the game's rules say.
// test-labels: x11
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
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/GameFlow.h"
#include "shell/StartUp.h"
#include "shell/ZAVApp.h"
#include "shell/ZAVWindow.h"
#include "tests/support/shell/TableInput.h"

namespace {

bool gHaveDisplay = false;

// A top card of the tableau and a pile that takes it, a card pile first;
// false when there is none.
bool FindDrop(short *from, short *to) {
    for (bool onCards : {true, false})
        for (short f = 2; f < gGame->fFirstFoundation; f++) {
            CPile *p = gGame->Pile(f);
            if (p->GetNumberOfCards() == 0)
                continue;
            for (short t = 2; t <= gGame->fNumPiles; t++) {
                const short on = gGame->Pile(t)->GetNumberOfCards();
                if (t != f && (on > 0) == onCards && gGame->ValidMove(f, p->GetNumberOfCards(), t, on)) {
                    *from = f;
                    *to = t;
                    return true;
                }
            }
        }
    return false;
}

TEST(GamesProgram, EachNewGameIsChosenDealtAndPlayedByMouse) {
    if (!gHaveDisplay)
        GTEST_SKIP() << "needs an X display";
    char name[] = "zav";
    char *argv[] = {name, nullptr};
    vantu_setgamename("ZAV");
    vantu_initialize(1, argv, nullptr);
    InitializeDB((std::string(vantu_getdatapath()) + "/ZAV.txt").c_str());
    gApp.Init();
    guint idle = g_timeout_add(50, GtkIdle, nullptr);
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    Settle();
    SetFrameClock(TestClock);
    gAutoPlayUpOn = 0;

    for (const char *game : {"FreeCell", "Eight Off", "Towers", "Spider", "Spiderette"}) {
        SCOPED_TRACE(game);
        // What the Game menu item does: the choice, then a new deal.
        gGameChoice = FindGameByName(game)->id;
        StartAGame(0, 0);
        ASSERT_TRUE(Spin([] { return gGameStarted == 1; }));
        Settle();
        EXPECT_STREQ(gGame->fGameName, game);

        short from = 0, to = 0;
        for (int deal = 0; deal < 5 && !FindDrop(&from, &to); deal++)
            TryFlipDeck();  // the Spider games deal a row until something fits
        ASSERT_TRUE(FindDrop(&from, &to));
        const short fromCount = gGame->Pile(from)->GetNumberOfCards();
        const short toCount = gGame->Pile(to)->GetNumberOfCards();
        const short undos = gUndoManager.fCount;
        Drag(from, Middle(TopCardRect(to)), 10, 15, true);
        EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
        EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), toCount + 1) << "from " << from << " to " << to;
        EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), fromCount - 1);
        EXPECT_GT(gUndoManager.fCount, undos);
        Settle();
        ExpectWindowShowsTable(TopCardRect(to));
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

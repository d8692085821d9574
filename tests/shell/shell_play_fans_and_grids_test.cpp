// The program on a virtual display chooses Baker's Dozen, Black Hole,
// Bristol, Calculation, Carpet and Alisa as their Game menu items do, deals
// each, and plays one move of each with the mouse where its rules say.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineDrawing.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/GameFlow.h"
#include "shell/StartUp.h"
#include "rendering/WindowSizes.h"
#include "shell/ZAVApp.h"
#include "shell/ZAVWindow.h"
#include "tests/support/shell/TableInput.h"
#include "tests/engine/TableText.h"

namespace {

// Set in main by gtk_init_check; without a display every case is skipped.
bool gHaveDisplay = false;

// Sends the window its delete event; returning FALSE makes GLib run this callback once only.
gboolean CloseTheWindow(gpointer) {
    WindowDeleteEvent(gTheWindow->window, nullptr, nullptr);
    return FALSE;
}

// A top card with a legal target, the lowest piles first.
bool FindDrop(short *from, short *to) {
    // Piles are numbered from 1 to fNumPiles, and pile 1 is left out (the deck is pile 1); each
    // pile's top card is tried against every other pile, and the first legal pair is returned.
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

class PlayFansAndGrids : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay)
            GTEST_SKIP() << "needs an X display";
    }
};

TEST_F(PlayFansAndGrids, EachGameIsChosenDealtAndPlayedByMouse) {
    char name[] = "zav";
    char *argv[] = {name, nullptr};
    vantu_setgamename("ZAV");
    vantu_initialize(1, argv, nullptr);
    InitializeDB((std::string(vantu_getdatapath()) + "/ZAV.txt").c_str());
    gApp.Init();
    // Runs GtkIdle every 50 ms until the source is removed at the end, so the program's idle work
    // goes on while the test spins.
    guint idle = g_timeout_add(50, GtkIdle, nullptr);
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    SetFrameClock(TestClock);
    // Autoplay is off, so nothing moves on its own after the drag and changes the piles being
    // checked.
    gAutoPlayUpOn = 0;

    const struct {
        short id;
        const char *name;
    } games[] = {{1, "Baker's Dozen"}, {2, "Black Hole"}, {3, "Bristol"},
                 {4, "Calculation"},   {6, "Carpet"},     {0, "Alisa"}};
    for (const auto &g : games) {
        SCOPED_TRACE(g.name);
        gMovedACard = 0;  // nothing to give up
        DoNewGameStuff(g.id, 11000, 0, 0);
        Settle();
        ASSERT_NE(gGame, nullptr);
        EXPECT_STREQ(gGame->fGameName, g.name);
        EXPECT_EQ(gGameChoice, g.id);
        EXPECT_EQ(gGameStarted, 1);
        // The undo count before the move, so the check after it can see that a record was added.
        const short records = gUndoManager.fCount;
        short from = 0, to = 0;
        if (FindDrop(&from, &to)) {
            short value, suit;
            gGame->Pile(from)->GetCardInfo(gGame->Pile(from)->GetNumberOfCards(), &value, &suit);
            const std::string card = CardText(gGame->Pile(from), gGame->Pile(from)->GetNumberOfCards());
            Drag(from, Middle(TopCardRect(to)), 10, 15, true);
            CPile *target = gGame->Pile(to);
            // The card dragged from the top of from must now be the top card of to.
            EXPECT_EQ(CardText(target, target->GetNumberOfCards()), card) << "dragged from " << from << " to " << to;
            ExpectWindowShowsTable(TopCardRect(to));
        } else {
            // No drop at the deal: a press on the deck turns it.
            ASSERT_GT(gGame->Pile(1)->GetNumberOfCards(), 0);
            const short deck = gGame->Pile(1)->GetNumberOfCards();
            const WEXPoint at = Middle(TopCardRect(1));
            Press(at.h, at.v);
            Release(at.h, at.v);
            EXPECT_LT(gGame->Pile(1)->GetNumberOfCards(), deck);
            EXPECT_GT(gGame->Pile(gGame->fDealToPile)->GetNumberOfCards(), 0);
        }
        EXPECT_GT(gUndoManager.fCount, records) << "the move is recorded";
        // to stays 0 when the deck was turned instead of a card dropped, so the check is made only
        // after a drop.
        if (to != 0) {
            // Offscreen 2 still reaches the window at the move's target: no
            // clip of the move's own flights is left behind.
            WEXRect place = TopCardRect(to);
            // Paints the target rectangle of offscreen 2 white and copies it to the window; a
            // pixel that differs means a clip left by the move's flights kept the copy out.
            // Copying offscreen 1 afterwards restores the table.
            gSrcRect = place;
            gDestRect = place;
            IssueDrawing(gOffscreen2, kPaintWhite);
            CopyToWindow(kCopyFromOffscreen2, place);
            const WEXPoint mid = Middle(place);
            EXPECT_EQ(Pixel(gTheWindow->drawable, mid.h, mid.v), Pixel(gOffscreen2->drawable, mid.h, mid.v));
            CopyToWindow(kCopyFromOffscreen1, place);
        }
        // The drag or press has ended, so no mouse tracking is left for the next game.
        EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    }

    // The test clock is removed before the window closes; gtk_main runs the queued close before
    // the timeout source and the program's data are released.
    SetFrameClock(nullptr);
    g_idle_add(CloseTheWindow, nullptr);
    gtk_main();
    g_source_remove(idle);
    CleanupZAV();
    CloseDB();
}

}  // namespace

int main(int argc, char **argv) {
    // Set before GTK and the program start, so both read the built data.
    setenv("ZAV_DATA", ZAV_BUILT_DATA, 1);
    // gtk_init_check takes GTK's own options out of argv before Google Test reads what is left.
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

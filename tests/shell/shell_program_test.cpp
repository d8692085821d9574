// The whole program in this process on a virtual display: start-up with a
// fresh HOME and the built data, the first deal, presses through the
// window's handlers, every window size, quitting, and a second start.
// test-labels: x11
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXApp.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/DrawingCommands.h"
#include "rendering/ZAVOffscreen.h"
#include "shell/Preferences.h"
#include "shell/StartUp.h"
#include "shell/WindowSizes.h"
#include "shell/ZAVApp.h"
#include "shell/ZAVWindow.h"
#include "support/ProgramRun.h"
#include "support/TableInput.h"

namespace {

bool gHaveDisplay = false;

// A tableau or waste top card with a legal target: from, to; false when none.
bool FindMove(short *from, short *to, bool wantFoundation) {
    for (short f = 2; f <= 9; f++) {
        CPile *p = gGame->Pile(f);
        if (!p || p->GetNumberOfCards() == 0) continue;
        for (short t = 2; t <= gGame->fNumPiles; t++) {
            if (t == f || (t >= gGame->fFirstFoundation) != wantFoundation) continue;
            if (gGame->ValidMove(f, p->GetNumberOfCards(), t, gGame->Pile(t)->GetNumberOfCards())) {
                *from = f;
                *to = t;
                return true;
            }
        }
    }
    return false;
}

// Turns the deck until FindMove finds one.
bool TurnUntilMove(short *from, short *to, bool wantFoundation) {
    for (int turn = 0; turn < 30; turn++) {
        if (FindMove(from, to, wantFoundation)) return true;
        TryFlipDeck();
    }
    return false;
}

void PlayByMouse() {
    SetFrameClock(TestClock);
    gAutoPlayUpOn = 0;
    short from = 0, to = 0;

    // A slow drag onto a legal pile drops the card there, recorded for undo.
    ASSERT_TRUE(TurnUntilMove(&from, &to, false));
    short fromCount = gGame->Pile(from)->GetNumberOfCards(), toCount = gGame->Pile(to)->GetNumberOfCards();
    short undos = gUndoManager.fCount;
    Drag(from, Middle(TopCardRect(to)), 10, 15, true);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), toCount + 1);
    EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), fromCount - 1);
    EXPECT_GT(gUndoManager.fCount, undos);
    ExpectWindowShowsTable(TopCardRect(to));

    // Dropped where nothing takes it, the card flies back.
    short back = 9;
    if (gGame->Pile(back)->GetNumberOfCards() == 0) TryFlipDeck();
    short before = gGame->Pile(back)->GetNumberOfCards();
    undos = gUndoManager.fCount;
    WEXPoint nowhere;
    nowhere.Set(static_cast<short>(gWindowWidth - 40), static_cast<short>(gWindowHeight - 40));
    Drag(back, nowhere, 10, 15, true);
    EXPECT_EQ(gGame->Pile(back)->GetNumberOfCards(), before);
    EXPECT_EQ(gUndoManager.fCount, undos);
    ExpectWindowShowsTable(TopCardRect(back));

    // A quick press and release in place sends the card where it can go.
    short target = 0;
    ASSERT_TRUE(TurnUntilMove(&from, &target, true));
    {
        short on = gGame->Pile(target)->GetNumberOfCards();
        WEXPoint here = Middle(TopCardRect(from));
        Press(here.h, here.v);
        gNow += 100;
        Release(here.h, here.v);
        EXPECT_EQ(gGame->Pile(target)->GetNumberOfCards(), on + 1);
    }

    // A fast throw towards a legal pile lands there without reaching it.
    ASSERT_TRUE(TurnUntilMove(&from, &to, false));
    {
        short on = gGame->Pile(to)->GetNumberOfCards();
        WEXPoint a = Middle(TopCardRect(from)), b = Middle(TopCardRect(to));
        WEXPoint toward;
        toward.Set(static_cast<short>(a.h + (b.h - a.h) / 4), static_cast<short>(a.v + (b.v - a.v) / 4));
        Drag(from, toward, 4, 1, false);
        EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), on + 1) << "thrown from " << from << " to " << to;
    }
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    SetFrameClock(nullptr);
}

gboolean CloseTheWindow(gpointer) {
    WindowDeleteEvent(gTheWindow->window, nullptr, nullptr);
    return FALSE;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gHaveDisplay) GTEST_SKIP() << "needs an X display";
    }
};

// One test: the program's start-up runs once per process.
TEST_F(Program, StartsDealsPlaysResizesQuitsAndStartsAgain) {
    char name[] = "zav";
    char *argv[] = {name, nullptr};
    vantu_setgamename("ZAV");
    vantu_initialize(1, argv, nullptr);
    std::string data = vantu_getdatapath();
    InitializeDB((data + "/ZAV.txt").c_str());
    gApp.Init();
    guint idle = g_timeout_add(50, GtkIdle, nullptr);

    // One listed deal: the same table at every run.
    GetPreferences();
    WinnableList(12)[0] = 1;
    WinnableList(12)[1] = 12345;
    gWinnableGamesOn = 1;

    // The first expose deals Klondike and connects the input handlers.
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    EXPECT_TRUE(gtk_widget_get_mapped(gTheWindow->window));
    EXPECT_STREQ(gGame->fGameName, "Klondike");
    EXPECT_NE(std::string(gtk_window_get_title(GTK_WINDOW(gTheWindow->window))).find("1st winnable game of Klondike"),
              std::string::npos);
    EXPECT_EQ(gWindowSize, 7);  // the largest that the 1600 x 1200 screen holds
    Settle();
    ExpectWindowShowsTable(TopCardRect(1));
    ExpectWindowShowsTable(TopCardRect(8));

    // A press on the deck turns three cards, recorded for undo.
    short deck = gGame->Pile(1)->GetNumberOfCards();
    WEXRect r = TopCardRect(1);
    Press(r.left + 5, r.top + 5);
    Release(r.left + 5, r.top + 5);
    EXPECT_EQ(gGame->Pile(1)->GetNumberOfCards(), deck - 3);
    EXPECT_GT(gUndoManager.fCount, 0);
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    ExpectWindowShowsTable(TopCardRect(9));

    PlayByMouse();

    // Every size lays the table out again and leaves no command pending.
    for (short size : {1, 2, 3, 4, 5, 6, 7}) {
        WindowSize(nullptr, size);
        ASSERT_TRUE(Spin([] { return gDoUpdateDraw == 0; })) << "size " << size;
        Settle();
        EXPECT_EQ(gWindowSize, size);
        EXPECT_EQ(gDrawingMode, kNoDrawingMode);
        EXPECT_EQ(gOffscreen1->bounds.Width(), WindowSizeRow(size)->tableWidth);
        WEXRect card = TopCardRect(8);
        EXPECT_EQ(card.Width(), gCardWidth) << "size " << size;
        ExpectWindowShowsTable(card);
        ExpectWindowShowsTable(TopCardRect(1));
    }

    // Closing the window ends the main loop; shutdown as main does it.
    g_idle_add(CloseTheWindow, nullptr);
    gtk_main();
    g_source_remove(idle);
    EXPECT_EQ(gOffscreen1, nullptr);
    CleanupZAV();
    CloseDB();

    // A second start finds the per-user folders as the first left them.
    std::string pref = vantu_getprefpath();
    ProgramRun again = RunProgram("/usr/bin/timeout", {"3", ZAV_PROGRAM}, {});
    EXPECT_EQ(again.status, 124) << again.err;  // still running when stopped
    EXPECT_EQ(again.out.find("Creating ZAV preferences directory"), std::string::npos);
    EXPECT_EQ(again.err.find("CRITICAL"), std::string::npos) << again.err;
    for (const char *folder : {"/Backgrounds", "/Music"}) {
        struct stat info;
        ASSERT_EQ(stat((pref + folder).c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
    }
}

}  // namespace

int main(int argc, char **argv) {
    setenv("ZAV_DATA", ZAV_BUILT_DATA, 1);
    gHaveDisplay = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// test-labels: x11
// The whole program on a virtual display, driven by the X server's own
// pointer (the XTEST extension): presses, jumps and releases reach the table
// as a player's do, in whatever batches the server and the toolkit make.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gtk/gtk.h>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/EngineGlobals.h"
#include "games/GameTable.h"
#include "rendering/CMyButton.h"
#include "shell/flow/GameClasses.h"
#include "shell/table/ZAVWindow.h"
#include "tests/support/shell/TableInput.h"

// From gdkx.h, whose Xlib macros (KeyPress, ...) would clash with the table's handlers.
extern "C" void *gdk_x11_display_get_xdisplay(GdkDisplay *display);

namespace {

// The few XTEST calls used, looked up at run time: the library comes with
// the X client libraries, its headers need not be installed.
struct XTest {
    int (*motion)(void *display, int screen, int x, int y, unsigned long delay) = nullptr;
    int (*button)(void *display, unsigned int button, int press, unsigned long delay) = nullptr;
    bool Load() {
        void *library = dlopen("libXtst.so.6", RTLD_NOW);
        if (!library)
            return false;
        motion = reinterpret_cast<decltype(motion)>(dlsym(library, "XTestFakeMotionEvent"));
        button = reinterpret_cast<decltype(button)>(dlsym(library, "XTestFakeButtonEvent"));
        return motion && button;
    }
};

XTest gXTest;
int gDeals = 0;  // the deals made since the program started

CGame *CountingMaker(const char *name) {
    gDeals++;
    return MakeGameByName(name);
}

// Sends the pointer to a point of the table, in screen coordinates.
void MoveTo(WEXPoint p) {
    gint x = 0, y = 0;
    gdk_window_get_origin(gTheWindow->eventBox->window, &x, &y);
    gXTest.motion(gdk_x11_display_get_xdisplay(gdk_display_get_default()), -1, x + p.h, y + p.v, 0);
}

void Button(bool press) { gXTest.button(gdk_x11_display_get_xdisplay(gdk_display_get_default()), 1, press ? 1 : 0, 0); }

void Flush() { gdk_display_sync(gdk_display_get_default()); }

class RealPointer : public ProgramTest {
protected:
    static void SetUpTestSuite() {
        if (!HaveProgramDisplay() || !gXTest.Load())
            return;
        gGameMakerForTest = CountingMaker;
        sIdle = StartZavHere();
        ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
        gtk_window_move(GTK_WINDOW(gTheWindow->window), 0, 0);
        Settle();
    }
    static void TearDownTestSuite() {
        if (sIdle)
            QuitZavHere(sIdle);
    }
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        if (!sIdle)
            GTEST_SKIP() << "no XTEST extension";
    }
    static guint sIdle;
};
guint RealPointer::sIdle = 0;

TEST_F(RealPointer, AJumpOffATableButtonBeforeTheReleaseRunsNothing) {
    CMyButton &button = gTheWindow->fNewGameButton;
    ASSERT_TRUE(button.IsVisibile());
    const int deals = gDeals;
    const WEXPoint on = Middle(button.fRect);
    MoveTo(on);
    Flush();
    Settle();
    // Press, one jump far away and release, sent at once.
    Button(true);
    MoveTo(Middle(TopCardRect(2)));
    Button(false);
    Flush();
    Settle();
    EXPECT_EQ(gMouseTrackingMode, kTrackNothing);
    EXPECT_EQ(gDeals, deals) << "no new deal";
    ExpectWindowShowsTable(button.fRect);

    // Pressed and released on it, the button still works.
    MoveTo(on);
    Flush();
    Settle();
    Button(true);
    Button(false);
    Flush();
    EXPECT_TRUE(Spin([deals] { return gDeals == deals + 1 && gGameStarted == 1; }));
}

TEST_F(RealPointer, ACardDraggedInOneJumpLandsWhereItIsReleased) {
    gAutoPlayUpOn = 0;
    short from = 0, to = 0;
    for (short f = 2; f <= 8 && !to; f++)
        for (short t = 2; t <= 8 && !to; t++)
            if (t != f && gGame->Pile(f)->GetNumberOfCards() > 0 &&
                gGame->ValidMove(f, gGame->Pile(f)->GetNumberOfCards(), t, gGame->Pile(t)->GetNumberOfCards())) {
                from = f;
                to = t;
            }
    ASSERT_NE(to, 0) << "the listed deal has a move between the piles";
    const short onFrom = gGame->Pile(from)->GetNumberOfCards(), onTo = gGame->Pile(to)->GetNumberOfCards();
    MoveTo(Middle(TopCardRect(from)));
    Flush();
    Settle();
    Button(true);
    MoveTo(Middle(TopCardRect(to)));
    Button(false);
    Flush();
    ASSERT_TRUE(Spin([] { return gMouseTrackingMode == kTrackNothing; }));
    Settle();
    EXPECT_EQ(gGame->Pile(from)->GetNumberOfCards(), onFrom - 1);
    EXPECT_EQ(gGame->Pile(to)->GetNumberOfCards(), onTo + 1);
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }

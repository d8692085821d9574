// The whole program in a test process on a virtual display: its start-up on
// the built data with one listed Klondike deal (the same table at every run),
// and the main-loop helpers that wait for it.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include <string>

#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXResources.h"
#include "platform/WEXSound.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/app/ProgramStart.h"
#include "shell/app/ZAVApp.h"
#include "tests/support/shell/EnvironmentWatch.h"

// How long a test waits for the program before it calls it a fault: what is
// waited for comes far sooner, even under the sanitizers on a machine loaded
// many times over.
constexpr gint64 kSpinSeconds = 60;

// Runs the main loop until done() holds or the wait has run out.
template <class Done>
bool Spin(Done done) {
    gint64 until = g_get_monotonic_time() + kSpinSeconds * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < until) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(1000);
    }
    return done();
}

// Runs the main loop until the X server has answered all that was asked of
// it, nothing is ready to run, and a table tick (due every 50 ms) has come
// due since the call and so has run: the window then shows what the table holds.
inline void Settle() {
    GdkDisplay *display = gdk_display_get_default();
    const gint64 start = g_get_monotonic_time();
    const gint64 tickDue = start + 60000, until = start + kSpinSeconds * G_USEC_PER_SEC;
    while (g_get_monotonic_time() < until) {
        // Every event of what was asked so far is in the queue after this.
        if (display)
            gdk_display_sync(display);
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else if (g_get_monotonic_time() >= tickDue)
            return;
        else
            g_usleep(2000);
    }
}

// main's start-up up to the main loop; the first expose then deals the listed deal.
inline void StartWithOneListedDeal() {
    char name[] = "zav";
    char *args[] = {name, nullptr};
    int argc = 1;
    char **argv = args;
    gPlayerNameAnswerer = [](unsigned char) -> const char * { return "Ann"; };
    ASSERT_EQ(StartTheProgram(&argc, &argv), 0);
    // One listed deal: the same table at every run.
    GetPreferences();
    gWinnableGames[12] = {12345};
    gWinnableGamesOn = 1;
}

// The start-up above, once for the test process, with the first deal dealt.
inline void StartOnceWithOneListedDeal() {
    static bool started = false;
    if (started)
        return;
    started = true;
    StartWithOneListedDeal();
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    Settle();
}

inline bool &HaveProgramDisplay() {
    static bool have = false;
    return have;
}

// A test of the whole program: skipped without a display. Neither the
// program nor the test may change the environment beside another thread.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveProgramDisplay())
            GTEST_SKIP() << "needs an X display";
    }
    void TearDown() override { EXPECT_EQ(ChangesBesideOtherThreads(EnvironmentChanges()), ""); }
};

// A test of the whole program started once for the test process.
class StartedProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (!IsSkipped())
            StartOnceWithOneListedDeal();
    }
};

// The main of such a test: the built data, and a display when there is one.
// The environment is set up as the program's start-up sets it, while the
// process has one thread: the start-up then finds it set and changes nothing.
inline int RunProgramTests(int argc, char **argv) {
    setenv("ZAV_DATA", ZAV_BUILT_DATA, 1);
    UseBuiltInSynthesiser(ZAV_BUILT_DATA);
    HaveProgramDisplay() = gtk_init_check(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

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

// Runs the main loop until done() or about five seconds.
template <class Done>
bool Spin(Done done) {
    gint64 until = g_get_monotonic_time() + 5000000;
    while (!done() && g_get_monotonic_time() < until) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(1000);
    }
    return done();
}

inline void Settle() {
    for (int i = 0; i < 30; i++) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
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

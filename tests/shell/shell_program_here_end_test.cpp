// test-labels: x11
// The whole program started in the test process ends when its window is
// closed, even on a machine so loaded that every table tick outlasts its
// interval.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "engine/EngineGlobals.h"
#include "tests/support/shell/TableInput.h"

namespace {

// A table tick as slow as a loaded machine can make it: longer than the
// 50 ms between ticks, so such a source is ready again at once.
gboolean SlowTick(gpointer) {
    g_usleep(60000);
    return TRUE;
}

TEST(ProgramHere, EndsWhenEveryTableTickOutlastsItsInterval) {
    if (!HaveProgramDisplay())
        GTEST_SKIP() << "needs an X display";
    const guint idle = StartZavHere();
    ASSERT_TRUE(Spin([] { return gGame != nullptr && gGameStarted == 1; }));
    const guint slow = g_timeout_add(50, SlowTick, nullptr);
    QuitZavHere(idle);  // fails the test when the program does not end
    g_source_remove(slow);
}

}  // namespace

int main(int argc, char **argv) { return RunProgramTests(argc, argv); }

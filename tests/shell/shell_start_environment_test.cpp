// test-labels: x11
// The real program, started as a launcher starts it (a startup notification
// id and a soundfont in the environment), changes its environment only while
// it has one thread: a change beside fontconfig's thread, which reads it,
// crashed the start-up now and then.
#include <glib.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <set>
#include <string>

#include "tests/support/shell/EnvironmentWatch.h"
#include "tests/support/shell/ProgramRun.h"
#include "tests/support/shell/StoredPlayer.h"

// Last: Xlib's macros clash with GoogleTest's names.
#include <X11/Xlib.h>

namespace {

// The changes the watch wrote, one "call name threads" a line.
std::vector<EnvironmentChange> ReadChanges(const std::string &file) {
    std::vector<EnvironmentChange> changes;
    std::ifstream in(file);
    EnvironmentChange change;
    while (in >> change.call >> change.name >> change.threads)
        changes.push_back(change);
    return changes;
}

// The _NET_STARTUP_ID of the shown top-level window whose title starts with
// prefix; empty when there is none.
std::string StartupIdOf(const std::string &prefix) {
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return "";
    std::string id;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    const Atom property = XInternAtom(display, "_NET_STARTUP_ID", False);
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; i++) {
            char *name = nullptr;
            if (!XFetchName(display, children[i], &name) || !name)
                continue;
            const bool wanted = std::string(name).compare(0, prefix.size(), prefix) == 0;
            XFree(name);
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char *value = nullptr;
            if (wanted &&
                XGetWindowProperty(display, children[i], property, 0, 256, False, AnyPropertyType, &type, &format,
                                   &items, &after, &value) == Success &&
                value) {
                id.assign(reinterpret_cast<char *>(value), items);
                XFree(value);
            }
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return id;
}

}  // namespace

TEST(StartEnvironment, TheProgramChangesItsEnvironmentOnlyWhileItHasOneThread) {
    if (!getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    const std::string home = getenv("HOME");
    const std::string watch = home + "/environment-changes";
    // A library the sanitizers did not build must not stop their runtime.
    const char *asan = getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0";

    ASSERT_TRUE(StorePlayer(home, "Ann"));  // the table comes without a question
    TopWindowShown("");                     // holds the display open for the program
    StartedProgram program =
        StartProgram(ZAV_PROGRAM, {},
                     {"ZAV_DATA=" ZAV_BUILT_DATA, "SDL_AUDIODRIVER=dummy", "LD_PRELOAD=" ZAV_ENV_WATCH_LIBRARY,
                      "ZAV_TEST_ENV_WATCH=" + watch, "ASAN_OPTIONS=" + asanOptions,
                      "DESKTOP_STARTUP_ID=zav-test_TIME1234", "SDL_SOUNDFONTS=/nowhere/default.sf2", "TIMIDITY_CFG"});
    const gint64 until = g_get_monotonic_time() + 60 * G_USEC_PER_SEC;
    while (!TopWindowShown("Ann's ") && g_get_monotonic_time() < until)
        g_usleep(20000);
    const bool shown = TopWindowShown("Ann's ");
    // The launcher's id, which the program took out of the environment
    // itself, still reaches the table window.
    const std::string startupId = StartupIdOf("Ann's ");
    kill(program.pid, SIGTERM);
    const ProgramRun run = FinishProgram(&program, 30);
    ASSERT_TRUE(shown) << "no table window within 60 s\n" << run.out << run.err;
    EXPECT_EQ(startupId, "zav-test_TIME1234");
    EXPECT_EQ(run.status, 0) << run.err;

    const std::vector<EnvironmentChange> changes = ReadChanges(watch);
    EXPECT_EQ(ChangesBesideOtherThreads(changes), "");
    // The watch saw the changes the start-up makes.
    std::set<std::string> changed;
    for (const EnvironmentChange &change : changes)
        changed.insert(change.name);
    for (const char *name : {"TIMIDITY_CFG", "SDL_SOUNDFONTS", "SDL_FORCE_SOUNDFONTS", "DESKTOP_STARTUP_ID"})
        EXPECT_EQ(changed.count(name), 1u) << name;
}

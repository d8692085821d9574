// The program with special files in the per-user folders: a FIFO, a link to
// /dev/zero, a folder or an empty file named as a background picture, a
// gradient, a song or the configuration file. Each start finds a returning
// player; the table window comes up, the song's turn comes, and a quit signal
// ends the program cleanly, without a sanitizer report.
// test-labels: x11
#include <gtest/gtest.h>

#include <glib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/shell/ProgramRun.h"
#include "tests/support/shell/StoredPlayer.h"

namespace {

enum Kind { kFifo, kZeroLink, kFolder, kEmpty };
const char *const kKindNames[] = {"a FIFO", "a link to /dev/zero", "a folder", "an empty file"};
const char *const kPlaces[] = {"Backgrounds/x.xpm", "Backgrounds/x.gradient", "Music/x.mid", "userprofile.txt"};

struct Case {
    std::string what;
    std::string home;
    std::string player;  // the window's title starts with the player's name
    StartedProgram program;
    double shownAfter = -1;  // seconds until the table window was shown
    bool songRefused = false;
    // Whether the hostile file is the player's song.
    bool Song() const { return what.find(" as Music/") != std::string::npos; }
};

std::string MakeHome() {
    gchar *made = g_dir_make_tmp("zav-hostile-XXXXXX", nullptr);
    std::string home = made;
    g_free(made);
    return home;
}

void MakeHostile(const std::string &path, Kind kind) {
    switch (kind) {
    case kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; break;
    case kZeroLink: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path; break;
    case kFolder: ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path; break;
    case kEmpty: {
        FILE *f = fopen(path.c_str(), "w");
        ASSERT_TRUE(f) << path;
        fclose(f);
        break;
    }
    }
}

void RemoveTree(const std::string &home) {
    const std::string command = "rm -rf '" + home + "'";
    ASSERT_EQ(system(command.c_str()), 0);
}

TEST(HostileFiles, SpecialFilesInTheUsersFoldersNeverHoldTheProgram) {
    std::vector<Case> cases;
    cases.push_back({"nothing special", "", "", {}});
    for (int place = 0; place < 4; place++)
        for (int kind = kFifo; kind <= kEmpty; kind++)
            cases.push_back({std::string(kKindNames[kind]) + " as " + kPlaces[place], "", "", {}});
    for (size_t i = 0; i < cases.size(); i++) {
        Case &c = cases[i];
        c.home = MakeHome();
        c.player = "Player" + std::to_string(i);
        const std::string hostile = i > 0 ? c.home + "/.vantu/ZAV/" + kPlaces[(i - 1) / 4] : "";
        ASSERT_TRUE(StorePlayer(c.home, c.player, hostile.find("/Music/") != std::string::npos ? hostile : ""));
        if (i > 0)
            MakeHostile(hostile, static_cast<Kind>((i - 1) % 4));
    }

    // A few at a time: each waits for its window and for its song's turn, and
    // is sent the quit signal.
    TopWindowShown("");  // holds the display open between the programs
    const size_t kAtOnce = 4;
    for (size_t first = 0; first < cases.size(); first += kAtOnce) {
        const size_t end = std::min(cases.size(), first + kAtOnce);
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = first; i < end; i++)
            cases[i].program = StartProgram(ZAV_PROGRAM, {}, {"HOME=" + cases[i].home, "ZAV_DATA=" ZAV_BUILT_DATA});
        for (size_t i = first; i < end; i++) {
            Case &c = cases[i];
            if (WaitUntil([&c] { return TopWindowShown(c.player + "'s ", c.program.pid); }))
                c.shownAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The refused song is reported on every tick; the reports reach
            // the file once the program's output buffer fills.
            if (c.Song())
                c.songRefused =
                    WaitUntil([&c] { return OutputSoFar(c.program).find("SDL_error") != std::string::npos; });
        }
        for (size_t i = first; i < end; i++)
            kill(cases[i].program.pid, SIGTERM);
        for (size_t i = first; i < end; i++) {
            Case &c = cases[i];
            const ProgramRun run = FinishProgram(&c.program, kProgramWaitSeconds);
            EXPECT_GE(c.shownAfter, 0) << c.what << ": no table window in " << kProgramWaitSeconds << " s\n" << run.err;
            if (c.Song()) {
                EXPECT_TRUE(c.songRefused) << c.what << ": the song's turn did not come\n" << run.out;
            }
            EXPECT_EQ(run.status, 0) << c.what << ": the quit signal ends it cleanly (-1: it did not end)\n" << run.err;
            for (const char *report : {"Sanitizer", "runtime error", "CRITICAL"})
                EXPECT_EQ(run.err.find(report), std::string::npos) << c.what << "\n" << run.err;
            printf("%-40s table window after %.1f s\n", c.what.c_str(), c.shownAfter);
            RemoveTree(c.home);
        }
    }
}

}  // namespace

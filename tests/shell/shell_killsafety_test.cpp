// Nothing is lost when the program is stopped from outside. A child plays
// deals to their end through the engine on one preferences file and is
// killed at random moments; after every kill the file opens cleanly and
// every deal that had ended is in the statistics. A quit signal ends the
// real program through its clean-up, and the deal is resumed next time.
// test-labels: x11
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "rendering/WindowSizes.h"
#include "tests/support/shell/ProgramRun.h"
#include "tests/support/shell/ShellRecordingTable.h"
#include "tests/shell/ShellTestHome.h"

namespace {

const int kPlyr = KeyFileType("plyr");

// Deals to their end for ever, one line on `report` after each: a deck
// turn moves cards, then a new game ends the deal; every fifth deal the
// program saves as it does at exit.
[[noreturn]] void PlayForever(int report) {
    ShellRecordingTable table;
    StartHeadless();
    for (int deal = 1;; deal++) {
        ClearDrawLog();
        gGame->FlipDeck(0);
        DoNewGameStuff(kKlondikeId, 11000, 0, 0);
        if (deal % 5 == 0)
            SavePrefsData();
        if (write(report, "E", 1) != 1)
            _exit(2);
    }
}

struct FileCheck {
    bool opens = false;
    std::string problem;
    long dealsFound = 0;
};

// Reads the file as the next start would, without changing it.
FileCheck CheckFile(const std::string &path) {
    FileCheck check;
    WEXKeyFile file;
    const short status = file.Open(path.c_str(), 2, 0, 0);  // read only, never create
    if (status == kKFOpenFailed) {                          // not made yet: a first run
        check.opens = true;
        return check;
    }
    if (status != 0) {
        check.problem = "open: " + std::to_string(status);
        return check;
    }
    long size = 0;
    if (file.GetSize(KeyFileType("pref"), 0, &size) == 0) {
        std::vector<unsigned char> bytes(static_cast<size_t>(size));
        file.Read(KeyFileType("pref"), 0, bytes.data());
        PrefsData prefs;
        if (!prefs.Get(WEXCodec(static_cast<const void *>(bytes.data()), bytes.size())))
            check.problem = "a 'pref' record of " + std::to_string(size) + " bytes";
    }
    long players = 0;
    file.Count(kPlyr, &players);
    for (long i = 0; i < players; i++) {
        short id = 0;
        file.GetID(kPlyr, i, &id);
        file.GetSize(kPlyr, id, &size);
        std::vector<unsigned char> bytes(static_cast<size_t>(size));
        file.Read(kPlyr, id, bytes.data());
        auto player = std::make_unique<CPlayer>();
        if (!player->Get(WEXCodec(static_cast<const void *>(bytes.data()), bytes.size())))
            check.problem = "a 'plyr' record of " + std::to_string(size) + " bytes";
        check.dealsFound += player->fDealsEnded[kKlondikeId];
    }
    file.Close();
    check.opens = check.problem.empty();
    return check;
}

class KillSafety : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        path = PrefsFilePath();
        std::remove(path.c_str());
    }
    std::string path;
};

TEST_F(KillSafety, TwoHundredKillsLoseNoEndedDeal) {
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> delay(0, 150);  // milliseconds
    long ended = 0;
    int kills = 0;
    for (; kills < 200; kills++) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PlayForever(pipeFds[1]);
        }
        close(pipeFds[1]);
        // Every other kill comes once a deal has ended, so that however slow
        // the machine, half of them fall among the deals' saves; the others
        // may come during the start.
        long reported = 0;
        if (kills % 2 == 1) {
            char first;
            if (read(pipeFds[0], &first, 1) == 1)
                reported = 1;
        }
        usleep(static_cast<useconds_t>(delay(random) * 1000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        char buffer[256];
        ssize_t n;
        ended += reported;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            ended += n;
        close(pipeFds[0]);

        const FileCheck check = CheckFile(path);
        ASSERT_TRUE(check.opens) << "after kill " << kills + 1 << ": " << check.problem;
        // A deal may be counted and killed before it was reported, never lost.
        ASSERT_GE(check.dealsFound, ended) << "after kill " << kills + 1;
        ASSERT_LE(check.dealsFound, ended + kills + 1) << "after kill " << kills + 1;
    }
    const FileCheck last = CheckFile(path);
    std::printf("kills %d, deals ended %ld, deals found %ld\n", kills, ended, last.dealsFound);
    EXPECT_GE(ended, kills / 2) << "the kills must fall among the deals' saves";
    std::FILE *bak = std::fopen((path + ".bak").c_str(), "r");
    EXPECT_EQ(bak, nullptr) << "no start found the file damaged";
    if (bak)
        std::fclose(bak);
}

struct Stored {
    int seed = 0;
    short undos = -1;
    short saveCounter = -1;
};

Stored ReadStored(const std::string &path) {
    Stored s;
    WEXKeyFile file;
    if (file.Open(path.c_str(), 2, 0, 0) != 0)
        return s;
    short id = 0;
    long size = 0;
    std::vector<unsigned char> bytes;
    auto read = [&](int type, short key) {
        bytes.clear();
        if (file.GetSize(type, key, &size) != 0)
            return false;
        bytes.resize(static_cast<size_t>(size));
        return file.Read(type, key, bytes.data()) == 0;
    };
    if (read(KeyFileType("pref"), 0))
        s.saveCounter = WEXCodec(static_cast<const void *>(bytes.data()), bytes.size()).GetS16(42);
    file.GetID(kPlyr, 0, &id);
    if (!read(kPlyr, id))
        return s;
    CPlayer player;
    player.Get(WEXCodec(static_cast<const void *>(bytes.data()), bytes.size()));
    if (read(KeyFileType("save"), player.fSaveKey))
        s.seed = WEXCodec(static_cast<const void *>(bytes.data()), bytes.size()).GetS32(52);
    if (read(KeyFileType("undh"), player.fUndoKey))
        s.undos = WEXCodec(static_cast<const void *>(bytes.data()), bytes.size()).GetS16(4);
    return s;
}

TEST_F(KillSafety, AQuitSignalDuringStartUpEndsTheProgramToo) {
    // No player yet: the name dialog is on its way when the signal comes.
    for (const char *after : {"0.1", "0.4", "1"}) {
        std::remove(path.c_str());
        ProgramRun run =
            RunProgram("/usr/bin/timeout", {"--preserve-status", "-k", "60", "-s", "TERM", after, ZAV_PROGRAM},
                       {"ZAV_DATA=" ZAV_BUILT_DATA});
        // 143: the signal came before the program was running; 137 would
        // mean that only the kill a minute later ended it.
        EXPECT_TRUE(run.status == 0 || run.status == 143) << "signalled after " << after << " s: " << run.status << "\n"
                                                          << run.err;
    }
}

TEST_F(KillSafety, AQuitSignalSavesTheDealAndTheNextStartResumesIt) {
    // A deal with moves, saved as the program saves at exit.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ShellRecordingTable table;
        StartHeadless();
        gGame->FlipDeck(0);
        gGame->FlipDeck(0);
        SavePrefsData();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    const Stored before = ReadStored(path);
    ASSERT_NE(before.seed, 0);
    ASSERT_GT(before.undos, 0);

    short counter = before.saveCounter;
    for (const char *signal : {"TERM", "HUP", "INT", "TERM"}) {
        // The signal comes once the resumed deal was written (the file
        // changes), however long a busy machine takes to get there.
        const char *whenDealtSignal =
            "b=$(stat -c %y \"$1\"); \"$0\" & p=$!; i=0;"
            "while [ $i -lt 600 ] && kill -0 $p 2>/dev/null && [ \"$(stat -c %y \"$1\")\" = \"$b\" ];"
            "do sleep 0.1; i=$((i + 1)); done; kill -$2 $p; wait $p";
        ProgramRun run =
            RunProgram("/bin/sh", {"-c", whenDealtSignal, ZAV_PROGRAM, path, signal}, {"ZAV_DATA=" ZAV_BUILT_DATA});
        EXPECT_EQ(run.status, 0) << signal << ": a clean end\n" << run.err;
        const Stored after = ReadStored(path);
        counter = static_cast<short>((counter + 1) % 10);
        EXPECT_EQ(after.saveCounter, counter) << signal << ": the preferences were saved at the end";
        EXPECT_EQ(after.seed, before.seed) << signal << ": the same deal";
        EXPECT_EQ(after.undos, before.undos) << signal << ": with its history";
    }
}

}  // namespace

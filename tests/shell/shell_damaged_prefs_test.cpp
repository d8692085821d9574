// The program on damaged preferences files: it starts (or ends as it must),
// says what is wrong, keeps a damaged file as .bak, and never crashes.
// test-labels: x11
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PlayerLayout.h"
#include "shell/players/PrefsData.h"
#include "tests/support/shell/ProgramRun.h"
#include "tests/support/rendering/RecordBytes.h"

namespace {

using Bytes = std::vector<unsigned char>;
const int kPref = KeyFileType("pref"), kPlyr = KeyFileType("plyr");

Bytes Player(const char *name) {
    CPlayer p;
    p.fPlyrKey = p.fSaveKey = p.fUndoKey = -1;
    std::strcpy(p.fName, name);
    return PutRecord(p);
}

Bytes Prefs(short version, short size, short game, short players, const char *current = "Ann") {
    PrefsData prefs;
    prefs.fVersion = version;
    prefs.fWindowSize = size;
    prefs.fGameID = game;
    prefs.fNumPlayers = players;
    std::strcpy(prefs.fPlayerName, current);
    return PutRecord(prefs);
}

bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Whether the program shows more than its splash: a message or its table.
bool ShowsMoreThanTheSplash(pid_t program) {
    for (const std::string &title : ShownWindowTitles(program))
        if (title != "zav")
            return true;
    return false;
}

TEST(DamagedPrefs, TheProgramStartsOrEndsAsItMustAndKeepsTheFile) {
    ShownWindowTitles();  // holds the display open between the programs
    vantu_setgamename("ZAV");
    vantu_initpaths("zav");
    const std::string path = std::string(vantu_getprefpath()) + "/preferences";
    Bytes shortPref = Prefs(1, 4, 12, 1);
    shortPref.pop_back();
    Bytes playerNoNul = Player("Ann");
    std::memset(&playerNoNul[player_layout::kName], 'A', sizeof CPlayer::fName);
    Bytes playerSongs = Player("Ann");
    playerSongs[player_layout::kNumSongs] = 0x7F;   // songs: 32512
    playerSongs[player_layout::kPlayOrder] = 0x10;  // a play order past the songs
    struct Case {
        const char *what;
        std::vector<std::pair<std::pair<int, short>, Bytes>> records;
        int status;        // 124: still running when signalled (an error waits for its OK)
        const char *says;  // on standard error, or null
        bool bak;
        size_t flip = 0;  // a header byte whose bit 3 is flipped once the file is written, or 0
    };
    // clang-format off
    std::vector<Case> cases = {
        {"a 'pref' of 51263 bytes", {{{kPref, 0}, shortPref}, {{kPlyr, 1}, Player("Ann")}}, 124,
         "preferences file was damaged", true},
        {"version 2", {{{kPref, 0}, Prefs(2, 4, 12, 1)}, {{kPlyr, 1}, Player("Ann")}}, 124,
         "preferences file was damaged", true},
        {"a 'plyr' of the wrong size", {{{kPref, 0}, Prefs(1, 4, 12, 1)}, {{kPlyr, 1}, Bytes(CPlayer::kRecordSize - 1, 0)}}, 124,
         "preferences file was damaged", true},
        {"sizes, ids and counts out of range", {{{kPref, 0}, Prefs(1, 40, -3, 99)}, {{kPlyr, 1}, Player("Ann")}},
         124, nullptr, false},
        // A player record holding what the program never writes is damage.
        {"a name without its NUL", {{{kPref, 0}, Prefs(1, 4, 12, 1)}, {{kPlyr, 1}, playerNoNul}}, 124,
         "preferences file was damaged", true},
        {"a play order past the songs", {{{kPref, 0}, Prefs(1, 4, 12, 1)}, {{kPlyr, 1}, playerSongs}}, 124,
         "preferences file was damaged", true},
        {"two players of one name", {{{kPref, 0}, Prefs(1, 4, 12, 2)}, {{kPlyr, 1}, Player("Ann")},
         {{kPlyr, 2}, Player("Ann")}}, 124, "recovered: Ann, Ann 2. These players were mended: Ann 2\n", true},
        // The records are whole: the header's table end is not needed to find them.
        {"a bit of the table end", {{{kPref, 0}, Prefs(1, 4, 12, 2)}, {{kPlyr, 1}, Player("Ann")},
         {{kPlyr, 2}, Player("Bob")}}, 124, "Ann, Bob", true, 6},
    };
    // clang-format on
    // More players than the program holds: ten are kept, the current one first.
    std::vector<std::pair<std::pair<int, short>, Bytes>> eleven = {{{kPref, 0}, Prefs(1, 4, 12, 11, "P10")}};
    for (short i = 0; i < 11; i++)
        eleven.push_back({{kPlyr, static_cast<short>(i + 1)}, Player(("P" + std::to_string(i)).c_str())});
    cases.push_back({"eleven players", eleven, 124, "recovered: P10, P0, P1, P2, P3, P4, P5, P6, P7, P8\n", true});

    for (const Case &c : cases) {
        std::remove(path.c_str());
        std::remove((path + ".bak").c_str());
        WEXKeyFile file;
        ASSERT_EQ(file.Open(path.c_str(), 1, 0, 0), 0);
        for (const auto &r : c.records)
            ASSERT_EQ(file.Write(r.first.first, r.first.second, static_cast<long>(r.second.size()), r.second.data()),
                      0);
        file.Close();
        if (c.flip) {
            FILE *f = std::fopen(path.c_str(), "r+b");
            ASSERT_TRUE(f);
            std::fseek(f, static_cast<long>(c.flip), SEEK_SET);
            const int byte = std::fgetc(f);
            std::fseek(f, static_cast<long>(c.flip), SEEK_SET);
            std::fputc(byte ^ 1 << 3, f);
            std::fclose(f);
        }
        // It runs until it has said what it must and shows more than its
        // splash (its message, or the table), and is sent the quit signal.
        StartedProgram started = StartProgram(ZAV_PROGRAM, {}, {"ZAV_DATA=" ZAV_BUILT_DATA});
        WaitUntil([&] {
            return !StillRunning(&started) || ((!c.says || ErrorSoFar(started).find(c.says) != std::string::npos) &&
                                               ShowsMoreThanTheSplash(started.pid));
        });
        const bool running = StillRunning(&started);
        kill(started.pid, SIGTERM);
        ProgramRun run = FinishProgram(&started, kProgramWaitSeconds);
        EXPECT_EQ(running ? 124 : run.status, c.status) << c.what << "\n" << run.err;
        if (running) {
            EXPECT_EQ(run.status, 0) << c.what << ": the quit signal ends it cleanly\n" << run.err;
        }
        if (c.says) {
            EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << "\n" << run.err;
        }
        if (!c.says) {
            EXPECT_EQ(run.err.find("damaged"), std::string::npos) << c.what << "\n" << run.err;
        }
        EXPECT_EQ(Exists(path + ".bak"), c.bak) << c.what;
        EXPECT_EQ(run.err.find("CRITICAL"), std::string::npos) << c.what << "\n" << run.err;
        if (c.bak) {
            EXPECT_NE(run.err.find(".bak"), std::string::npos) << c.what << ": the player is told";
        }
    }
    // The new file holds the ten; the eleventh is left in the backup.
    WEXKeyFile file;
    ASSERT_EQ(file.Open(path.c_str(), 2, 0, 0), 0);
    long count = 0;
    file.Count(kPlyr, &count);
    EXPECT_EQ(count, 10);
    file.Close();
}

}  // namespace

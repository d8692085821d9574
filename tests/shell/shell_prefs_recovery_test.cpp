// Replacing a damaged preferences file and making the first one: the file
// is replaced whole or not at all, the message says what was done, the lock
// keeps a second copy out for the whole replacement, and a first file that
// cannot be written whole is not left behind. Each start runs in a child
// process, as the program would, without a display.
#include <gtest/gtest.h>

#include <dirent.h>
#include <glib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/app/ZAVApp.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/NewPrefsFile.h"
#include "shell/players/PlayerLayout.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/platform/ReadOnlyMount.h"
#include "tests/support/shell/ShellRecordingTable.h"
#include "tests/shell/ShellTestHome.h"
#include "tests/support/FileBytes.h"
#include "tests/support/KeyFileBytes.h"
#include "tests/support/shell/CrowdedPrefsFile.h"

namespace {

// Where a child reports what it showed and whom it loaded.
int gReport = -1;
// Runs in a child before it answers a message, or never.
std::function<void(short)> gBeforeAnswer;

bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }
size_t Times(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

bool Exists(const std::string &path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The names in the per-user folder that begin with the file's name.
std::vector<std::string> PrefsNames(const std::string &path) {
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string base = path.substr(path.rfind('/') + 1);
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *e = readdir(dir))
            if (std::string(e->d_name).compare(0, base.size(), base) == 0)
                names.push_back(e->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveAll(const std::string &path) {
    for (const std::string &name : PrefsNames(path)) {
        const std::string full = path.substr(0, path.rfind('/') + 1) + name;
        if (rmdir(full.c_str()) != 0)
            std::remove(full.c_str());
    }
}

// Start-up's share: the file, then the players; reports every message and
// then the players loaded, one line each with their Klondike deals ended.
// Every question is reported and answered yes; a new player is named firstName.
void AnswerQuestions(const char *firstName = "Player") {
    static const char *name;
    name = firstName;
    gPlayerNameAnswerer = [](unsigned char) { return name; };
    gQuestionAnswerer = [](short id) -> short {
        if (gReport >= 0)
            dprintf(gReport, "asked %d\n", id);
        if (gBeforeAnswer)
            gBeforeAnswer(id);
        return 1;
    };
}

void Start(const char *firstName = "Player") {
    AnswerQuestions(firstName);
    GetPreferences();
    SetUpPlayers();
    gShowStatsAfterGame = 0;
    for (short i = 0; i < gNumPlayers && gReport >= 0; i++)
        dprintf(gReport, "player %s %d\n", gPlayers[i].fName, gPlayers[i].fDealsEnded[kKlondikeId]);
}

// A started child: its pid and the end of the pipe it reports on.
struct Child {
    pid_t pid = -1;
    int from = -1;
};

Child Spawn(const std::function<void()> &body) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        gReport = fds[1];
        ShellRecordingTable table;
        body();
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(fd);
    return out;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Its exit status and everything it reported.
std::pair<int, std::string> Finish(Child child) {
    std::string out = ReadAll(child.from);
    return {Wait(child.pid), out};
}

std::pair<int, std::string> InChild(const std::function<void()> &body) { return Finish(Spawn(body)); }

// The child reports the text of every message too, after its id.
void ReportTexts() {
    gBeforeAnswer = [](short) { dprintf(gReport, "text %s\n", gQuestionTextAsked.c_str()); };
}

// String n of the resources, or what says it is missing.
std::string Text(short n) {
    char *text = GetMyString(n);
    const std::string s = text ? text : "(no string " + std::to_string(n) + ")";
    g_free(text);
    return s;
}

// Stands for a file system without hard links, as FAT file systems are.
int NoHardLinks(int, const char *, int, const char *, int) {
    errno = EPERM;
    return -1;
}

// A folder at every name a backup of the file at path can take.
void TakeEveryBackupName(const std::string &path) {
    ASSERT_EQ(mkdir((path + ".bak").c_str(), 0700), 0);
    for (int n = 2; n <= 99; n++)
        ASSERT_EQ(mkdir((path + ".bak" + std::to_string(n)).c_str(), 0700), 0);
}

// A few idle ticks of the running program, where it tells what it must.
void Idle() {
    for (int tick = 0; tick < 3; tick++)
        gApp.Idle();
}

class PrefsRecovery : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        path = PrefsFilePath();
        RemoveAll(path);
    }
    void TearDown() override { RemoveAll(path); }

    // A file as the program leaves it: Ann, who ended one deal and has
    // another in play, and Bob.
    void MakeFile() {
        const auto made = InChild([] {
            Start("Ann");
            EndOneKlondikeDealAndStartAnother();
            AddOnePlayer("Bob", 0);
            SavePrefsData();
            ClosePreferences();
        });
        EXPECT_EQ(made.first, 0);
    }
    // That file, damaged. The damaged bytes.
    Bytes MakeDamagedFile() {
        MakeFile();
        return Damage();
    }
    // The file's 'pref' record says version 2 from now on. The damaged bytes
    // (of the file a link at path leads to, too).
    Bytes Damage() {
        WEXKeyFile file;
        EXPECT_EQ(file.Open(path.c_str(), 1 | 2, 0, 0), 0);
        long size = 0;
        file.GetSize(KeyFileType("pref"), 0, &size);
        Bytes pref(static_cast<size_t>(size));
        file.Read(KeyFileType("pref"), 0, pref.data());
        WEXCodec(pref.data(), pref.size()).Put16(0, 2);
        EXPECT_EQ(file.Write(KeyFileType("pref"), 0, size, pref.data()), 0);
        file.Close();
        return Slurp(path);
    }
    std::string path;
};

const char *const kBothPlayers = "player Ann 1\nplayer Bob 0\n";

TEST_F(PrefsRecovery, ADamagedFileIsReplacedWhereItCanBeAndOtherwiseLeftAsItIsWithThePlayersKeptForTheRun) {
    struct Case {
        const char *what;
        std::function<void()> block;  // what is in the way, or nothing
        bool readOnlyHome;
        const char *backup;  // the name the damaged file is kept under; none: left as it is
        short why;           // the string saying why it was left, or 0
    };
    const std::string path = this->path;
    const Case cases[] = {
        {".bak a folder", [&] { mkdir((path + ".bak").c_str(), 0700); }, false, ".bak2", 0},
        {".new a folder", [&] { mkdir((path + ".new").c_str(), 0700); }, false, ".bak", 0},
        {"every backup name taken", [&] { TakeEveryBackupName(path); }, false, nullptr, 3315},
        {"a read-only home", [] {}, true, nullptr, 3314},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const Bytes damaged = MakeDamagedFile();
        c.block();
        const std::vector<std::string> names = PrefsNames(path);
        const std::string home = vantu_getprefpath();
        for (int start = 1; start <= (c.backup ? 1 : 2); start++) {
            SCOPED_TRACE(start);
            const auto run = InChild([&] {
                if (c.readOnlyHome) {
                    const std::string why = MountReadOnly(home);
                    if (!why.empty()) {
                        dprintf(gReport, "skip %s", why.c_str());
                        return;
                    }
                }
                ReportTexts();
                Start();
                Idle();
                SavePrefsData();
                Idle();
            });
            if (run.second.rfind("skip ", 0) == 0)
                GTEST_SKIP() << run.second.substr(5);  // the last case
            EXPECT_EQ(run.first, 0) << run.second;
            EXPECT_TRUE(Has(run.second, kBothPlayers)) << run.second;
            if (c.backup) {
                EXPECT_EQ(Times(run.second, "asked "), 1u) << run.second;
                EXPECT_TRUE(Has(run.second, "asked 1007\n")) << run.second;
                EXPECT_TRUE(Has(run.second, Text(3313) + " " + path + c.backup + "\n")) << run.second;
                EXPECT_EQ(Slurp(path + c.backup), damaged);
                EXPECT_EQ(PrefsNames(path).size(), names.size() + 1) << "what was in the way stays, nothing else made";
            } else {
                EXPECT_FALSE(Has(run.second, "asked 1007")) << "nothing was replaced\n" << run.second;
                EXPECT_EQ(Times(run.second, "asked 3311\n"), 1u) << "nothing will be saved, said once\n" << run.second;
                EXPECT_TRUE(Has(run.second, Text(3314))) << "the file is damaged and left as it is\n" << run.second;
                EXPECT_TRUE(Has(run.second, Text(c.why))) << "and why\n" << run.second;
                EXPECT_EQ(Slurp(path), damaged);
                EXPECT_EQ(PrefsNames(path), names) << "nothing made, nothing left behind";
            }
        }

        // Once the way is clear the file is replaced, and says so, once.
        if (!c.backup) {
            RemoveAll(path + ".");
            const auto run = InChild([] { Start(); });
            EXPECT_EQ(run.second, "asked 1007\n" + std::string(kBothPlayers));
            EXPECT_EQ(Slurp(path + ".bak"), damaged);
        }
        const auto next = InChild([] { Start(); });
        EXPECT_EQ(next.second, kBothPlayers);
    }
}

// Stands for the time the replacement takes: the first write of the new file
// waits until the test lets it go.
int gReadyFd = -1, gGoFd = -1;
void Pause() {
    char c = 'R';
    if (write(gReadyFd, &c, 1) != 1 || read(gGoFd, &c, 1) != 1)
        _exit(3);
}
ssize_t PausingWrite(int fd, const void *bytes, size_t count) {
    static bool paused = false;
    if (!paused) {
        paused = true;
        Pause();
    }
    return ::write(fd, bytes, count);
}

std::string gBeside;  // the preferences file's real path and a dot

bool NamedBeside(int fd) {
    char target[4096];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return n > 0 && std::string(target, static_cast<size_t>(n)).rfind(gBeside, 0) == 0;
}

// gBeside, for the per-user folder of this test's home.
void NameBeside() {
    char *folder = realpath(vantu_getprefpath(), nullptr);
    ASSERT_TRUE(folder);
    gBeside = std::string(folder) + "/preferences.";
    free(folder);
}

// The first write to a file named beside the preferences file waits until
// the test lets it go.
ssize_t PausingWriteBeside(int fd, const void *bytes, size_t count) {
    static bool paused = false;
    if (!paused && NamedBeside(fd)) {
        paused = true;
        Pause();
    }
    return ::write(fd, bytes, count);
}

// A first copy that stops at its Pause() while the test starts another,
// then goes on.
class PausedCopy {
public:
    // Starts body in a child; true once the child has come to its pause.
    bool Start(const std::function<void()> &body) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0)
            return false;
        gReadyFd = ready[1];
        gGoFd = go[0];
        child_ = Spawn(body);
        // Only the child keeps these ends: one that never pauses ends the
        // wait below instead of hanging it.
        close(ready[1]);
        close(go[0]);
        ready_ = ready[0];
        go_ = go[1];
        char byte;
        return read(ready_, &byte, 1) == 1;
    }
    // Lets it go on: its exit status and report.
    std::pair<int, std::string> Finish() {
        const char byte = 'G';
        EXPECT_EQ(write(go_, &byte, 1), 1);
        const auto run = ::Finish(child_);
        close(ready_);
        close(go_);
        return run;
    }

private:
    Child child_;
    int ready_ = -1, go_ = -1;
};

void PauseAt(short message) {
    gBeforeAnswer = [message](short id) {
        if (id == message)
            Pause();
    };
}

TEST_F(PrefsRecovery, ASecondCopyStartedWhileTheFirstRecoversOrMakesTheFirstFileIsRefused) {
    struct Case {
        const char *what;
        bool replaced;
        std::function<void()> pause;
        std::string shown;
        bool fresh = false;  // no file yet: the first copy makes the first one
    };
    const std::string recovered = "asked 1007\n" + std::string(kBothPlayers);
    const Case cases[] = {
        {"writing the new file", true, [] { gKeyFileWrite = PausingWrite; }, recovered},
        {"telling what was recovered", true, [] { PauseAt(1007); }, recovered},
        {"playing on a file left as it is", false, [] { PauseAt(3311); }, kBothPlayers + std::string("asked 3311\n")},
        {"writing the new file, without hard links", true,
         [] {
             gKeyFileWrite = PausingWrite;
             gPrefsLink = NoHardLinks;
         },
         recovered},
        {"telling what was recovered, without hard links", true,
         [] {
             PauseAt(1007);
             gPrefsLink = NoHardLinks;
         },
         recovered},
        // Its new file, half written under a name of its own, is left alone.
        {"writing the first file, without hard links", true,
         [] {
             NameBeside();
             gKeyFileWrite = PausingWriteBeside;
             gPrefsLink = NoHardLinks;
         },
         "player Player 0\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const Bytes damaged = c.fresh ? Bytes() : MakeDamagedFile();
        if (!c.replaced)
            TakeEveryBackupName(path);
        PausedCopy first;
        ASSERT_TRUE(first.Start([&c] {
            c.pause();
            Start();
            Idle();
        })) << "the first copy never came to the pause";
        const auto second = InChild([] {
            Start();
            dprintf(gReport, "started\n");
        });
        EXPECT_EQ(second.first, 1) << second.second;
        EXPECT_EQ(second.second, "asked 3310\n");
        const auto firstRun = first.Finish();
        EXPECT_EQ(firstRun.first, 0);
        EXPECT_EQ(firstRun.second, c.shown);
        if (c.replaced) {
            EXPECT_EQ(Slurp(path + ".bak"), damaged);
            const auto next = InChild([] { Start(); });
            EXPECT_EQ(next.second, c.fresh ? "player Player 0\n" : kBothPlayers);
        } else {
            EXPECT_EQ(Slurp(path), damaged);
        }
    }
}

// Every other round on a file system without hard links; every other pair
// of rounds in a fresh home, where one copy makes the first file.
TEST_F(PrefsRecovery, TwoCopiesStartedAtOnceOnADamagedFileOrNoneRunOnceAndRecoverEveryPlayer) {
    for (int round = 0; round < 20; round++) {
        SCOPED_TRACE(round);
        SetUp();
        const bool fresh = round % 4 >= 2;
        const Bytes damaged = fresh ? Bytes() : MakeDamagedFile();
        const std::string players = fresh ? "player Player 0\n" : kBothPlayers;
        int go[2], end[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(end), 0);
        // Both wait for one go; a copy that starts waits to be ended, so that
        // the two always overlap.
        auto copy = [&] {
            return Spawn([&] {
                close(go[1]);
                close(end[1]);
                char c;
                if (read(go[0], &c, 1) != 1)
                    _exit(3);
                if (round % 2)
                    gPrefsLink = NoHardLinks;
                Start();
                close(gReport);
                if (read(end[0], &c, 1) != 0)
                    _exit(3);
            });
        };
        const Child a = copy(), b = copy();
        close(go[0]);
        close(end[0]);
        ASSERT_EQ(write(go[1], "GG", 2), 2);
        close(go[1]);
        // The refused copy ends by itself; the report pipes close as each
        // start is done.
        const std::string outA = ReadAll(a.from), outB = ReadAll(b.from);
        close(end[1]);
        const int statusA = Wait(a.pid), statusB = Wait(b.pid);
        const bool aRan = statusA == 0;
        EXPECT_NE(aRan, statusB == 0) << "one copy runs: " << statusA << " " << statusB;
        EXPECT_EQ(aRan ? outA : outB, (fresh ? "" : "asked 1007\n") + players);
        EXPECT_EQ(aRan ? outB : outA, "asked 3310\n");
        EXPECT_EQ(Slurp(path + ".bak"), damaged);
        const auto next = InChild([] { Start(); });
        EXPECT_EQ(next.second, players);
    }
}

TEST_F(PrefsRecovery, AFirstRunThatCannotWriteItsFileWholeLeavesNone) {
    const auto run = InChild([] {
        struct rlimit limit = {8192, 8192};
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        Start();
        Idle();
        SavePrefsData();
        Idle();
        ClosePreferences();
    });
    EXPECT_EQ(run.first, 0) << run.second;
    EXPECT_EQ(run.second, "player Player 0\nasked 3311\n");
    EXPECT_EQ(PrefsNames(path), std::vector<std::string>()) << "no file, whole or partial";

    const auto next = InChild([] { Start(); });
    EXPECT_EQ(next.second, "player Player 0\n") << "a first run like any other";
    EXPECT_FALSE(Exists(path + ".bak"));
}

TEST_F(PrefsRecovery, EveryRecoveryKeepsTheDamagedFileUnderAFreeNameAndSaysWhere) {
    std::vector<Bytes> damaged = {MakeDamagedFile()};
    const auto first = InChild([] {
        ReportTexts();
        Start();
    });
    EXPECT_TRUE(Has(first.second, Text(3313) + " " + path + ".bak\n")) << first.second;

    // A second damage, then a third with a link at the next name that leads
    // nowhere: nothing is written through it.
    damaged.push_back(Damage());
    const auto second = InChild([] {
        ReportTexts();
        Start();
    });
    EXPECT_TRUE(Has(second.second, Text(3313) + " " + path + ".bak2\n")) << second.second;
    damaged.push_back(Damage());
    ASSERT_EQ(symlink((path + ".elsewhere").c_str(), (path + ".bak3").c_str()), 0);
    const auto third = InChild([] {
        ReportTexts();
        Start();
    });
    EXPECT_TRUE(Has(third.second, "asked 1007\n")) << third.second;
    EXPECT_TRUE(Has(third.second, Text(3313) + " " + path + ".bak4\n")) << third.second;
    EXPECT_FALSE(Exists(path + ".elsewhere"));

    EXPECT_EQ(Slurp(path + ".bak"), damaged[0]);
    EXPECT_EQ(Slurp(path + ".bak2"), damaged[1]);
    EXPECT_EQ(Slurp(path + ".bak4"), damaged[2]);
    const auto next = InChild([] { Start(); });
    EXPECT_EQ(next.second, kBothPlayers);
}

TEST_F(PrefsRecovery, TheDeleteOptionWhileAnotherCopyRunsSaysSoAndDeletesNothing) {
    MakeFile();
    PausedCopy first;
    ASSERT_TRUE(first.Start([] {
        Start();
        Pause();
        AddOnePlayer("Cid", 0);
        SavePrefsData();
        ClosePreferences();
    })) << "the first copy never came to the pause";
    const Bytes before = Slurp(path);
    const auto second = InChild([] {
        vantu_insertconfig("deleteprefs", "1");
        Start();
        dprintf(gReport, "started\n");
    });
    EXPECT_EQ(second.first, 1) << second.second;
    EXPECT_EQ(second.second, "asked 3310\n");
    EXPECT_EQ(Slurp(path), before) << "the first copy's file stays";
    const auto firstRun = first.Finish();
    EXPECT_EQ(firstRun.first, 0);
    const auto next = InChild([] { Start(); });
    for (const char *player : {"player Ann 1\n", "player Bob 0\n", "player Cid 0\n"})
        EXPECT_TRUE(Has(next.second, player)) << "the player the first copy added after is kept too\n" << next.second;
}

TEST_F(PrefsRecovery, ADamagedFileReachedThroughALinkIsReplacedWhereItLiesAndTheLinkStays) {
    std::string folder = std::string(vantu_getprefpath()) + "/elsewhere";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    char *real = realpath(folder.c_str(), nullptr);
    folder = real;
    free(real);
    const std::string target = folder + "/kept";
    MakeDamagedFile();
    ASSERT_EQ(rename(path.c_str(), target.c_str()), 0);
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    const Bytes damaged = Slurp(target);

    const auto run = InChild([] {
        ReportTexts();
        Start();
    });
    EXPECT_TRUE(Has(run.second, "asked 1007\n")) << run.second;
    EXPECT_TRUE(Has(run.second, kBothPlayers)) << run.second;
    EXPECT_TRUE(Has(run.second, Text(3313) + " " + target + ".bak\n")) << run.second;
    struct stat info;
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays";
    char led[4096] = {};
    EXPECT_EQ(readlink(path.c_str(), led, sizeof led - 1), static_cast<ssize_t>(target.size()));
    EXPECT_EQ(led, target);
    ASSERT_EQ(lstat((target + ".bak").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the backup holds the damaged bytes itself";
    EXPECT_EQ(Slurp(target + ".bak"), damaged);
    EXPECT_EQ(PrefsNames(path), std::vector<std::string>{"preferences"}) << "nothing made beside the link";

    const auto next = InChild([] { Start(); });
    EXPECT_EQ(next.second, kBothPlayers) << "the file the link leads to is the new one";
    for (const std::string &name : {target, target + ".bak"})
        std::remove(name.c_str());
    rmdir(folder.c_str());
}

TEST_F(PrefsRecovery, WithoutHardLinksAFirstFileIsMadeAndADamagedOneReplaced) {
    const auto first = InChild([] {
        gPrefsLink = NoHardLinks;
        Start("Ann");
        Idle();
        SavePrefsData();
        Idle();
    });
    EXPECT_EQ(first.second, "player Ann 0\n") << "nothing to tell";
    const auto kept = InChild([] {
        gPrefsLink = NoHardLinks;
        Start();
    });
    EXPECT_EQ(kept.second, "player Ann 0\n");
    EXPECT_EQ(PrefsNames(path), std::vector<std::string>{"preferences"}) << "nothing left beside it";

    SetUp();
    const Bytes damaged = MakeDamagedFile();
    const auto run = InChild([] {
        gPrefsLink = NoHardLinks;
        ReportTexts();
        Start();
    });
    EXPECT_TRUE(Has(run.second, "asked 1007\n")) << run.second;
    EXPECT_TRUE(Has(run.second, kBothPlayers)) << run.second;
    EXPECT_EQ(Slurp(path + ".bak"), damaged);
    EXPECT_EQ(PrefsNames(path), (std::vector<std::string>{"preferences", "preferences.bak"}));
    const auto next = InChild([] {
        gPrefsLink = NoHardLinks;
        Start();
    });
    EXPECT_EQ(next.second, kBothPlayers);
}

// ---- A recovery stopped half-way -------------------------------------------

// A child stops itself (SIGKILL) at its gStopAt-th step that changes a file
// with a name beside the preferences file: a write to one, or a link.
int gStopAt = 0, gSteps = 0;

void Step() {
    if (++gSteps == gStopAt)
        kill(getpid(), SIGKILL);
}

ssize_t StoppingWrite(int fd, const void *bytes, size_t count) {
    const ssize_t n = ::write(fd, bytes, count);
    if (NamedBeside(fd))
        Step();
    return n;
}

int StoppingLink(int fromFolder, const char *from, int toFolder, const char *to, int flags) {
    const int result = linkat(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        Step();
    return result;
}

// Stopped at any step, the next start finds no file of the stopped one's
// making left, every player, and the damaged bytes kept once, whole.
TEST_F(PrefsRecovery, ARecoveryStoppedAtAnyStepLeavesNothingThatLooksWhatItIsNot) {
    struct Case {
        const char *what;
        bool links;  // the file system gives hard links
        bool fresh;  // a first file is made; else a damaged one replaced
        int steps;   // at least this many steps
    };
    const Case cases[] = {{"with hard links", true, false, 2},
                          {"without hard links", false, false, 4},
                          {"a first file, without hard links", false, true, 1}};
    NameBeside();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int stops = 0;
        for (int stopAt = 1;; stopAt++) {
            SCOPED_TRACE(stopAt);
            SetUp();
            const Bytes damaged = c.fresh ? Bytes() : MakeDamagedFile();
            const bool links = c.links;
            const auto stopped = InChild([links, stopAt] {
                gStopAt = stopAt;
                gKeyFileWrite = StoppingWrite;
                gPrefsLink = links ? StoppingLink : NoHardLinks;
                Start();
            });
            if (stopped.first != 128 + SIGKILL) {
                EXPECT_EQ(stopped.first, 0) << stopped.second;
                break;
            }
            stops++;
            const auto next = InChild([links] {
                if (!links)
                    gPrefsLink = NoHardLinks;
                Start();
            });
            EXPECT_EQ(next.first, 0);
            if (c.fresh) {
                EXPECT_EQ(next.second, "player Player 0\n");
                EXPECT_EQ(PrefsNames(path), std::vector<std::string>{"preferences"});
            } else {
                EXPECT_EQ(next.second, "asked 1007\n" + std::string(kBothPlayers));
                EXPECT_EQ(PrefsNames(path), (std::vector<std::string>{"preferences", "preferences.bak"}));
                EXPECT_EQ(Slurp(path + ".bak"), damaged) << "the damaged bytes, whole";
            }
            ASSERT_LT(stopAt, 100) << "it never ends";
        }
        EXPECT_GE(stops, c.steps);
    }
}

// ---- Records that are damaged but still hold a player ---------------------

// Ann's record, found by her name, and her saved-game and undo keys.
struct AnnsRecords {
    Entry plyr;
    short save, undo;
};

AnnsRecords AnnIn(const Bytes &file) {
    for (const Entry &e : EntriesOf(file)) {
        const WEXCodec record(static_cast<const void *>(file.data() + e.offset), static_cast<size_t>(e.size));
        if (e.type == KeyFileType("plyr") && record.GetU8(6) == 'A' && record.GetU8(7) == 'n')
            return {e, record.GetS16(2), record.GetS16(4)};
    }
    ADD_FAILURE() << "no Ann";
    return {};
}

// Start-up's share, then what the player is told and whether the current
// player's deal in play and its undo history were loaded.
void StartAndTell() {
    Start();
    dprintf(gReport, "told %s\ngame %d undo %d\n", gQuestionTextAsked.c_str(), gSavedGame.HasGame() ? 1 : 0,
            gUndoManager.fCount);
    gQuestionTextAsked.clear();
}

class DamagedPlayers : public PrefsRecovery {
protected:
    // Ann, who ended a deal and has another in play with its undo history,
    // current, and Bob (who has a deal in play too when bobPlays): the
    // bytes, and what a start then tells.
    Bytes MakeAnnAndBob(bool bobPlays = false) {
        const auto made = InChild([bobPlays] {
            Start("Ann");
            EndOneKlondikeDealAndStartAnother();
            AddOnePlayer("Bob", 0);
            if (bobPlays) {
                StartAGame(0, 0);
                gGame->FlipDeck(0);
            }
            ChangeCurrentPlayer("Ann", 1);
            SavePrefsData();
            ClosePreferences();
        });
        EXPECT_EQ(made.first, 0);
        sound = InChild(StartAndTell).second;
        EXPECT_TRUE(Has(sound, "player Ann 1\nplayer Bob 0\ntold \ngame 1 undo ")) << sound;
        EXPECT_FALSE(Has(sound, "undo 0\n")) << sound;
        return Slurp(path);
    }
    // A file of Ann and Bob (with a deal in play of his own when bobPlays)
    // made afresh, with its entries and where Ann's and Bob's records lie.
    struct AnnAndBob {
        Bytes bytes;
        std::vector<Entry> entries;
        AnnsRecords ann;
        Entry bob;
    };
    AnnAndBob FreshAnnAndBob(bool bobPlays = false) {
        SetUp();
        AnnAndBob f{MakeAnnAndBob(bobPlays), {}, {}, {}};
        f.entries = EntriesOf(f.bytes);
        f.ann = AnnIn(f.bytes);
        for (const Entry &e : f.entries)
            if (e.type == KeyFileType("plyr") && e.id != f.ann.plyr.id)
                f.bob = e;
        return f;
    }
    // The tail of what a start tells: the deal in play and its history.
    std::string DealInPlay() const { return sound.substr(sound.find("game ")); }
    std::string sound;
};

void Put16(Bytes &b, size_t at, uint16_t value) { WEXCodec(b.data(), b.size()).Put16(at, value); }
void Put32(Bytes &b, size_t at, uint32_t value) { WEXCodec(b.data(), b.size()).Put32(at, value); }
void PutName(Bytes &b, size_t at, const std::string &name) {
    std::fill(b.begin() + at + player_layout::kName, b.begin() + at + player_layout::kStats, 0);
    std::copy(name.begin(), name.end(), b.begin() + at + player_layout::kName);
}
// The file's 'pref' record names that player current.
void PutPrefsName(Bytes &file, const std::string &name) {
    const std::vector<Entry> entries = EntriesOf(file);
    const Entry *pref = Find(entries, KeyFileType("pref"), 0);
    ASSERT_TRUE(pref);
    ASSERT_LT(name.size(), sizeof PrefsData::fPlayerName);
    const size_t at = static_cast<size_t>(pref->offset) + PrefsData::kPlayerNameAt;
    std::fill_n(file.begin() + static_cast<long>(at), sizeof PrefsData::fPlayerName, 0);
    std::copy(name.begin(), name.end(), file.begin() + static_cast<long>(at));
}

// A value out of its range costs the player nothing: the record is mended,
// the file kept as .bak, and the player told who was mended. A record whose
// name another player has is given one of its own.
TEST_F(DamagedPlayers, APlayerWithAValueOutOfRangeIsMendedAndKeepsItsDealInPlay) {
    struct Case {
        const char *what;
        std::function<void(Bytes &, size_t)> damage;  // the file's bytes, Ann's record's offset
        std::string ann;                              // as she is then named
    };
    const std::string full(22, 'A');
    // The options: sound first, the background type seventh; the music volume ninth of the second run.
    constexpr size_t kMusicVolume = player_layout::kMoreOptions + 2 * 8;
    // clang-format off
    const Case cases[] = {
        {"sound option 2", [](Bytes &b, size_t at) { Put16(b, at + player_layout::kOptions, 2); }, "Ann"},
        {"music volume 300", [](Bytes &b, size_t at) { Put16(b, at + kMusicVolume, 300); }, "Ann"},
        {"background type 9", [](Bytes &b, size_t at) { Put16(b, at + player_layout::kOptions + 2 * 6, 9); }, "Ann"},
        {"101 songs", [](Bytes &b, size_t at) { Put16(b, at + player_layout::kNumSongs, 101); }, "Ann"},
        {"a Klondike win count below 0", [](Bytes &b, size_t at) { Put32(b, at + player_layout::kStats + 4 * kKlondikeId, 0xFFFFFFFF); }, "Ann"},
        {"a name holding 0x01, 0x7f and ESC", [](Bytes &b, size_t at) { PutName(b, at, "A\x01n\x7fn\x1b"); }, "A n n"},
        {"a Latin-1 name", [](Bytes &b, size_t at) { PutName(b, at, "Zo\xeb"); }, "Zo\xc3\xab"},
        {"a name that fills its field", [&](Bytes &b, size_t at) { PutName(b, at, full); }, std::string(21, 'A')},
        {"a name another player has", [](Bytes &b, size_t at) { PutName(b, at, "Bob"); Put16(b, at + kMusicVolume, 300); }, "Bob 2"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Bytes bytes = MakeAnnAndBob();
        c.damage(bytes, static_cast<size_t>(AnnIn(bytes).plyr.offset));
        Spit(path, bytes);
        const auto run = InChild(StartAndTell);
        EXPECT_EQ(run.first, 0) << run.second;
        // Ann is current as before: the 'pref' record names her, or no one
        // once her name was mended, and then the first player is current.
        EXPECT_TRUE(Has(run.second, "asked 1007\nplayer " + c.ann + " 1\nplayer Bob 0\n")) << run.second;
        EXPECT_TRUE(Has(run.second, "These players were recovered: " + c.ann + ", Bob. These players were mended: " +
                                        c.ann + "\n" + Text(3313) + " " + path + ".bak\n" + DealInPlay()))
            << run.second;
        EXPECT_EQ(Slurp(path + ".bak"), bytes);
        const auto next = InChild(StartAndTell);
        EXPECT_FALSE(Has(next.second, "asked")) << next.second;
        EXPECT_TRUE(Has(next.second, "player " + c.ann + " 1\nplayer Bob 0\n")) << next.second;
    }
}

// The file with one more table entry, in slot `slot` (the entries from
// there on one slot later): (type, id) over the bytes at offset of the file
// as it was.
Bytes WithEntryAt(const Bytes &file, size_t slot, int type, short id, int32_t offset, int32_t size) {
    const WEXCodec c(static_cast<const void *>(file.data()), file.size());
    const size_t at = 12 + 16 * slot;
    Bytes out(file.begin(), file.begin() + static_cast<long>(at));
    out.resize(at + 16);
    out.insert(out.end(), file.begin() + static_cast<long>(at), file.end());
    WEXCodec o(out.data(), out.size());
    o.Put32(2, static_cast<uint32_t>(c.GetS32(2) + 1));
    o.Put32(6, static_cast<uint32_t>(c.GetS32(6) + 16));
    for (const Entry &e : EntriesOf(file))
        o.Put32(e.at < at ? e.at : e.at + 16, static_cast<uint32_t>(e.offset + 16));
    o.Put32(at, static_cast<uint32_t>(offset + 16));
    o.Put32(at + 4, static_cast<uint32_t>(size));
    o.Put32(at + 8, static_cast<uint32_t>(type));
    o.Put16(at + 12, static_cast<uint16_t>(id));
    return out;
}

// bytes at the end of the file: where they begin.
int32_t Append(Bytes *file, const Bytes &bytes) {
    const int32_t at = static_cast<int32_t>(file->size());
    file->insert(file->end(), bytes.begin(), bytes.end());
    return at;
}

// A table with two entries of one type and id is damage. Each record is
// judged by its contents as the program would use it, and of two that pass,
// one as the program writes it (a player's own record, not another's copy
// under its key; a winnable list no shorter than its default; moves whose
// unused first record is as written), then the one whose bytes no other
// entry claims, whose slot keeps the table's order, or else that lies
// further into the file (the newer) is taken: the intact record, however the
// other entry stands and whatever it points at.
TEST_F(DamagedPlayers, OfTwoEntriesWithOneKeyTheIntactRecordIsTaken) {
    const int kWins = KeyFileType("Wins"), kPlyr = KeyFileType("plyr"), kSave = KeyFileType("save"),
              kUndh = KeyFileType("undh"), kUndm = KeyFileType("undm");
    // The other entry, over what it points at: bytes of its own, appended to
    // the file, or another entry's.
    struct Over {
        Bytes bytes;
        const Entry *entry;
    };
    // Where the other entry goes: in list 22's slot, which sorts first; in an
    // added first slot; or just before or after the intact one, in key order.
    enum Where { kListSlot, kFirstSlot, kBefore, kAfter };
    struct Case {
        const char *what;
        int type;
        bool bobs;  // the record is Bob's; else Ann's, or for a list game 1's, of 300 seeds
        Where where;
        std::function<Over(const Bytes &intact, const std::vector<Entry> &)> over;
    };
    const Bytes *made = nullptr;  // the file as made, before the other entry
    auto zeros = [](const Bytes &intact, const std::vector<Entry> &) { return Over{Bytes(intact.size()), nullptr}; };
    auto junk = [](const Bytes &intact, const std::vector<Entry> &) {
        return Over{Bytes(intact.size(), 0xA5), nullptr};
    };
    auto largestList = [kWins](const Bytes &, const std::vector<Entry> &entries) {
        const Entry *largest = Find(entries, kWins, 0);
        for (short game = 0; game < 22; game++)
            if (Find(entries, kWins, game)->size > largest->size)
                largest = Find(entries, kWins, game);
        return Over{{}, largest};
    };
    // A copy of the intact record with the bits of one byte flipped.
    auto changed = [](size_t at, uint8_t bits) {
        return [at, bits](const Bytes &intact, const std::vector<Entry> &) {
            Bytes copy = intact;
            copy[at] ^= bits;
            return Over{copy, nullptr};
        };
    };
    // The low byte of Ann's Klondike deals ended (1), and of her deal's seed.
    constexpr size_t kDealsEnded = player_layout::kStats + 2 * player_layout::kArray + 4 * kKlondikeId + 3;
    constexpr size_t kSeed = 52 + 3;
    // A copy of the deal in play whose first card is its second one too.
    auto cardTwice = [](const Bytes &intact, const std::vector<Entry> &) {
        Bytes copy = intact;
        const WEXCodec c(static_cast<const void *>(copy.data()), copy.size());
        std::vector<size_t> cards;
        for (size_t pile = 0; pile < 53; pile++)
            for (short j = 0; j < c.GetS16(64 + 106 * pile); j++)
                cards.push_back(64 + 106 * pile + 2 + static_cast<size_t>(j));
        EXPECT_GE(cards.size(), 2u);
        copy[cards[0]] = copy[cards[1]];
        return Over{copy, nullptr};
    };
    auto bobs = [kPlyr](const Bytes &intact, const std::vector<Entry> &entries) {
        const short annsId = WEXCodec(static_cast<const void *>(intact.data()), intact.size()).GetS16(0);
        for (const Entry &e : entries)
            if (e.type == kPlyr && e.id != annsId)
                return Over{{}, &e};
        ADD_FAILURE() << "no Bob";
        return Over{{}, &entries.front()};
    };
    // A copy of the other player's record, keyed as the intact one (or -1).
    auto otherPlayersCopy = [kPlyr, &made](bool keyMinusOne) {
        return [kPlyr, &made, keyMinusOne](const Bytes &intact, const std::vector<Entry> &entries) {
            const short key = WEXCodec(static_cast<const void *>(intact.data()), intact.size()).GetS16(0);
            for (const Entry &e : entries)
                if (e.type == kPlyr && e.id != key) {
                    Bytes copy = RecordAt(*made, e);
                    WEXCodec(copy.data(), copy.size()).Put16(0, static_cast<uint16_t>(keyMinusOne ? -1 : key));
                    return Over{copy, nullptr};
                }
            ADD_FAILURE() << "no other player";
            return Over{{}, &entries.front()};
        };
    };
    auto emptyList = [](const Bytes &, const std::vector<Entry> &) { return Over{Bytes(4), nullptr}; };
    // clang-format off
    const Case cases[] = {
        {"Ann's player record over a winnable-deals list", kPlyr, false, kListSlot, largestList},
        {"Ann's deal in play over a winnable-deals list", kSave, false, kListSlot, largestList},
        {"Ann's undo moves over a winnable-deals list", kUndm, false, kListSlot, largestList},
        {"Ann's undo moves over a winnable-deals list, first", kUndm, false, kFirstSlot, largestList},
        {"Ann's player record over zeros", kPlyr, false, kFirstSlot, zeros},
        {"Ann's player record over Bob's", kPlyr, false, kFirstSlot, bobs},
        {"Ann's player record over an older copy", kPlyr, false, kFirstSlot, changed(kDealsEnded, 1)},
        {"Ann's deal in play over zeros", kSave, false, kFirstSlot, zeros},
        {"Ann's deal in play over junk", kSave, false, kFirstSlot, junk},
        {"Ann's deal in play over a copy with a card twice", kSave, false, kFirstSlot, cardTwice},
        {"Ann's deal in play over an older copy", kSave, false, kFirstSlot, changed(kSeed, 0x55)},
        {"Ann's undo header over zeros", kUndh, false, kFirstSlot, zeros},
        {"Ann's undo moves over zeros", kUndm, false, kFirstSlot, zeros},
        {"Ann's undo moves over junk", kUndm, false, kFirstSlot, junk},
        {"Bob's player record over a copy of Ann's under his key, after it", kPlyr, true, kAfter, otherPlayersCopy(false)},
        {"Bob's player record over a copy of Ann's keyed -1, after it", kPlyr, true, kAfter, otherPlayersCopy(true)},
        {"Ann's player record over a copy of Bob's under her key, after it", kPlyr, false, kAfter, otherPlayersCopy(false)},
        {"a list of 300 seeds over an empty one after it", kWins, false, kAfter, emptyList},
        {"a list of 300 seeds over an empty one before it", kWins, false, kBefore, emptyList},
        {"Bob's moves of no move over zeros after them", kUndm, true, kAfter, zeros},
        {"Bob's moves of no move over junk after them", kUndm, true, kAfter, junk},
        {"Bob's moves of no move over zeros before them", kUndm, true, kBefore, zeros},
        {"Bob's moves of no move over junk before them", kUndm, true, kBefore, junk},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnnAndBob f = FreshAnnAndBob();
        const Bytes file = f.bytes;
        made = &file;
        Bytes &bytes = f.bytes;
        const std::vector<Entry> &entries = f.entries;
        const AnnsRecords &ann = f.ann;
        const WEXCodec bob(static_cast<const void *>(file.data() + f.bob.offset), static_cast<size_t>(f.bob.size));
        auto keyOf = [&](int type, bool bobs) -> short {
            if (type == kWins)
                return 1;
            if (type == kPlyr)
                return bobs ? f.bob.id : ann.plyr.id;
            if (type == kSave)
                return bobs ? bob.GetS16(player_layout::kKeys + 2) : ann.save;
            return bobs ? bob.GetS16(player_layout::kKeys + 4) : ann.undo;
        };
        const short id = keyOf(c.type, c.bobs);
        const Entry *target = Find(entries, c.type, id);
        ASSERT_TRUE(target);
        std::vector<KeyRecord> intact = {{c.type, id, RecordAt(bytes, *target)}};
        for (int type : {kPlyr, kSave, kUndh, kUndm})
            intact.push_back({type, keyOf(type, false), RecordAt(bytes, *Find(entries, type, keyOf(type, false)))});
        const Over over = c.over(RecordAt(bytes, *target), entries);
        const int32_t offset = over.entry ? over.entry->offset : Append(&bytes, over.bytes);
        const int32_t size = over.entry ? over.entry->size : static_cast<int32_t>(over.bytes.size());
        if (c.where == kListSlot) {
            const Entry *dup = Find(entries, kWins, 22);
            ASSERT_LT(dup->at, target->at);
            WEXCodec table(bytes.data(), bytes.size());
            table.Put32(dup->at, static_cast<uint32_t>(offset));
            table.Put32(dup->at + 4, static_cast<uint32_t>(size));
            table.Put32(dup->at + 8, static_cast<uint32_t>(c.type));
            table.Put16(dup->at + 12, static_cast<uint16_t>(id));
        } else {
            const size_t slot = (target->at - 12) / 16;
            bytes = WithEntryAt(bytes,
                                c.where == kFirstSlot ? 0
                                : c.where == kBefore  ? slot
                                                      : slot + 1,
                                c.type, id, offset, size);
        }
        Spit(path, bytes);
        const auto run = InChild(StartAndTell);
        EXPECT_EQ(run.first, 0) << run.second;
        EXPECT_EQ(run.second,
                  "asked 1007\nplayer Ann 1\nplayer Bob 0\ntold Your preferences file was damaged and "
                  "has been replaced. These players were recovered: Ann, Bob\n" +
                      Text(3313) + " " + path + ".bak\n" + DealInPlay());
        const auto next = InChild(StartAndTell);
        EXPECT_EQ(next.second, "player Ann 1\nplayer Bob 0\ntold \n" + DealInPlay());
        const Bytes now = Slurp(path);
        const std::vector<Entry> nowEntries = EntriesOf(now);
        for (const KeyRecord &r : intact) {
            const Entry *kept = Find(nowEntries, r.type, r.id);
            EXPECT_TRUE(kept && RecordAt(now, *kept) == r.bytes)
                << "intact " << std::string(reinterpret_cast<const char *>(&r.type), 4) << " " << r.id;
        }
    }
}

// The file damaged in the deal in play (type 'save') or the undo history
// ('undh' or 'undm') of key, Bob's or else Ann's, started from: the file is
// kept as .bak before anything is written, every other record of the sound
// file is carried as it was, and the message names the player who lost it;
// Ann's deal in play and history then show as shown. The next start has
// nothing to tell.
void ExpectLostAndNamed(const std::string &path, const Bytes &sound, const std::vector<Entry> &entries,
                        const Bytes &damaged, bool bobs, int type, short key, const std::string &shown) {
    Spit(path, damaged);
    const auto run = InChild(StartAndTell);
    EXPECT_EQ(run.first, 0) << run.second;
    EXPECT_TRUE(Has(run.second, "asked 1007\nplayer Ann 1\nplayer Bob 0\ntold " + Text(3312) + " Ann, Bob. " +
                                    Text(3317) + (bobs ? " Bob\n" : " Ann\n") + Text(3313) + " " + path + ".bak\n" +
                                    shown))
        << run.second;
    EXPECT_EQ(Slurp(path + ".bak"), damaged) << "the damaged file, kept";
    const bool save = type == KeyFileType("save");
    const Bytes now = Slurp(path);
    const std::vector<Entry> kept = EntriesOf(now);
    for (const Entry &r : entries) {
        const bool lost =
            r.id == key && (save ? r.type == type : r.type == KeyFileType("undh") || r.type == KeyFileType("undm"));
        const Entry *k = Find(kept, r.type, r.id);
        EXPECT_EQ(k && RecordAt(now, *k) == RecordAt(sound, r), !lost)
            << std::string{char(r.type >> 24), char(r.type >> 16), char(r.type >> 8), char(r.type)} << " " << r.id;
    }
    const std::string told = run.second.substr(std::min(run.second.find("game "), run.second.size()));
    const auto next = InChild(StartAndTell);
    EXPECT_EQ(next.second, "player Ann 1\nplayer Bob 0\ntold \n" + told) << "nothing more to tell";
}

// The key of Bob's or Ann's deal in play (type 'save') or undo history.
short KeyOf(const Bytes &file, const Entry &bob, const AnnsRecords &ann, bool bobs, int type) {
    const bool save = type == KeyFileType("save");
    const WEXCodec record(static_cast<const void *>(file.data() + bob.offset), static_cast<size_t>(bob.size));
    return bobs ? record.GetS16(player_layout::kKeys + (save ? 2 : 4)) : save ? ann.save : ann.undo;
}

// A deal in play or an undo history that the loader refuses, in a file
// otherwise sound, is damage like any other: the file is kept as .bak before
// anything is written, every other record is carried as it was, and the
// message names the player who lost it. The loader takes up neither. A won
// flag other than 0 or 1 is a value no deal holds, as much as a card twice.
TEST_F(DamagedPlayers, ADealOrHistoryTheLoaderRefusesIsDamageThatNamesItsPlayer) {
    struct Case {
        const char *what;
        bool bobs;         // Bob's record, else the current player Ann's
        int type;          // 'save', 'undh' or 'undm'
        size_t at, count;  // the bytes changed (count 0: the whole record); kFirstCard: a deal's first card
        uint8_t fill;
        const char *shown;  // Ann's deal in play and history then, or null: as before
    };
    constexpr size_t kFirstCard = SIZE_MAX, kWon = 58;
    // clang-format off
    const Case cases[] = {
        {"Bob's deal in play, 2 bytes zeroed", true, KeyFileType("save"), kFirstCard, 2, 0, nullptr},
        {"Bob's deal in play, 512 bytes zeroed", true, KeyFileType("save"), kFirstCard, 512, 0, nullptr},
        {"Bob's deal in play, 4096 bytes zeroed", true, KeyFileType("save"), kFirstCard, 4096, 0, nullptr},
        {"Bob's deal in play, its won flag 0xFF", true, KeyFileType("save"), kWon, 1, 0xFF, nullptr},
        {"Ann's deal in play, 2 bytes zeroed", false, KeyFileType("save"), kFirstCard, 2, 0, "game 0 "},
        {"Ann's deal in play, 512 bytes zeroed", false, KeyFileType("save"), kFirstCard, 512, 0, "game 0 "},
        {"Ann's deal in play, 4096 bytes zeroed", false, KeyFileType("save"), kFirstCard, 4096, 0, "game 0 "},
        {"Ann's deal in play, its won flag 0xFF", false, KeyFileType("save"), kWon, 1, 0xFF, "game 0 "},
        {"Ann's deal in play, its won flag 2", false, KeyFileType("save"), kWon, 1, 2, "game 0 "},
        {"Ann's deal in play, zeros", false, KeyFileType("save"), 0, 0, 0, "game 0 "},
        {"Ann's deal in play, junk", false, KeyFileType("save"), 0, 0, 0xA5, "game 0 "},
        {"Ann's undo header, its count zeroed", false, KeyFileType("undh"), 4, 2, 0, "game 1 undo 0\n"},
        {"Ann's undo moves, the first one's pile zeroed", false, KeyFileType("undm"), 20, 2, 0, "game 1 undo 0\n"},
        {"Ann's undo moves, zeros", false, KeyFileType("undm"), 0, 0, 0, "game 1 undo 0\n"},
        {"Ann's undo moves, junk", false, KeyFileType("undm"), 0, 0, 0xA5, "game 1 undo 0\n"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnnAndBob f = FreshAnnAndBob(true);
        const short key = KeyOf(f.bytes, f.bob, f.ann, c.bobs, c.type);
        const Entry *e = Find(f.entries, c.type, key);
        ASSERT_TRUE(e);
        size_t at = c.at;
        const WEXCodec record(static_cast<const void *>(f.bytes.data() + e->offset), static_cast<size_t>(e->size));
        for (size_t pile = 0; at == kFirstCard && pile < 53; pile++)
            if (record.GetS16(64 + 106 * pile) > 0)
                at = 64 + 106 * pile + 2;
        if (at == kWon) {
            ASSERT_EQ(record.GetU8(kWon), 0) << "a deal in play, not won";
        }
        const size_t count = c.count ? c.count : static_cast<size_t>(e->size);
        ASSERT_LE(at + count, static_cast<size_t>(e->size));
        Bytes damaged = f.bytes;
        std::fill_n(damaged.begin() + e->offset + static_cast<long>(at), count, c.fill);
        ExpectLostAndNamed(path, f.bytes, f.entries, damaged, c.bobs, c.type, key, c.shown ? c.shown : DealInPlay());
    }
}

// A deal in play or an undo history whose table entry holds no record the
// file could have is lost as one the loader refuses, and its player is
// named: an entry of a size of 0 or below, or larger than any record of its
// type the program writes, or whose record lies past the end of the file,
// inside the table, or in a file cut inside it.
TEST_F(DamagedPlayers, ADealOrHistoryWhoseTableEntryTheSalvageDropsIsDamageThatNamesItsPlayer) {
    enum Damage { kSizeZero, kSizeBelowZero, kLargerThanAny, kPastTheEnd, kInsideTheTable, kCutInside };
    struct Case {
        const char *what;
        bool bobs;  // Bob's record, else the current player Ann's
        int type;   // 'save', 'undh' or 'undm'; kHistory: the entries of both
        Damage damage;
        const char *shown;  // Ann's deal in play and history then, or null: as before
    };
    const int kSave = KeyFileType("save"), kUndh = KeyFileType("undh"), kUndm = KeyFileType("undm"), kHistory = 0;
    // clang-format off
    const Case cases[] = {
        {"Bob's deal in play, size 0", true, kSave, kSizeZero, nullptr},
        {"Bob's deal in play, size -1", true, kSave, kSizeBelowZero, nullptr},
        {"Bob's deal in play, a byte larger than a deal", true, kSave, kLargerThanAny, nullptr},
        {"Bob's deal in play, past the end of the file", true, kSave, kPastTheEnd, nullptr},
        {"Bob's deal in play, inside the table", true, kSave, kInsideTheTable, nullptr},
        {"Bob's deal in play, the file cut inside it", true, kSave, kCutInside, nullptr},
        {"Bob's undo moves, the file cut inside them", true, kUndm, kCutInside, nullptr},
        {"Ann's deal in play, size 0", false, kSave, kSizeZero, "game 0 "},
        {"Ann's deal in play, the file cut inside it", false, kSave, kCutInside, "game 0 "},
        {"Ann's undo header, size 0", false, kUndh, kSizeZero, "game 1 undo 0\n"},
        {"Ann's undo header, a byte larger than a header", false, kUndh, kLargerThanAny, "game 1 undo 0\n"},
        {"Ann's undo moves, past the end of the file", false, kUndm, kPastTheEnd, "game 1 undo 0\n"},
        // Neither half of the history left: nothing of it is in the file but its entries.
        {"Ann's undo history, size 0", false, kHistory, kSizeZero, "game 1 undo 0\n"},
        {"Ann's undo history, past the end of the file", false, kHistory, kPastTheEnd, "game 1 undo 0\n"},
        {"Bob's undo history, larger than any", true, kHistory, kLargerThanAny, nullptr},
        {"Bob's undo moves, larger than any", true, kUndm, kLargerThanAny, nullptr},
        {"Bob's undo history, inside the table", true, kHistory, kInsideTheTable, nullptr},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnnAndBob f = FreshAnnAndBob(true);
        const short key = KeyOf(f.bytes, f.bob, f.ann, c.bobs, c.type == kHistory ? kUndh : c.type);
        Bytes damaged = f.bytes;
        for (int type : c.type == kHistory ? std::vector<int>{kUndh, kUndm} : std::vector<int>{c.type}) {
            const Entry *e = Find(f.entries, type, key);
            ASSERT_TRUE(e);
            WEXCodec table(damaged.data(), damaged.size());
            switch (c.damage) {
            case kSizeZero: table.Put32(e->at + 4, 0); break;
            case kSizeBelowZero: table.Put32(e->at + 4, 0xFFFFFFFF); break;
            case kLargerThanAny: {
                // One byte more than any record of its type, all inside the file.
                const size_t largest = type == kSave   ? CSavedGame::kRecordSize
                                       : type == kUndh ? CUndoManager::kHeaderSize
                                                       : (CUndoManager::kMaxRecords + 1) * CUndo::kStoredSize;
                table.Put32(e->at + 4, static_cast<uint32_t>(largest + 1));
                if (static_cast<size_t>(e->offset) + largest + 1 > damaged.size())
                    damaged.resize(static_cast<size_t>(e->offset) + largest + 1);
                break;
            }
            case kPastTheEnd: table.Put32(e->at, static_cast<uint32_t>(damaged.size())); break;
            case kInsideTheTable: table.Put32(e->at, 12); break;
            case kCutInside: {
                // Its record last in the file, and the file cut half-way into it.
                const int32_t copy = Append(&damaged, RecordAt(f.bytes, *e));
                WEXCodec(damaged.data(), damaged.size()).Put32(e->at, static_cast<uint32_t>(copy));
                damaged.resize(static_cast<size_t>(copy + e->size / 2));
                break;
            }
            }
        }
        ExpectLostAndNamed(path, f.bytes, f.entries, damaged, c.bobs, c.type == kHistory ? kUndh : c.type, key,
                           c.shown ? c.shown : DealInPlay());
    }
}

// Players whose names mend alike are all kept: the first whose record was
// sound keeps the name (else the first), each other gets one of its own
// with a number, within the field and cut between characters, and the
// message names every mended player. A name cut inside a character, where
// Latin-1 would not read it as a typed name, keeps its whole characters; a
// mended name holds no control character and no blank at its ends. One that
// would hold nothing else is a player's all the same, under the name a
// player who gives none is given, numbered as any. The player the 'pref'
// record names stays current under his mended name.
TEST_F(DamagedPlayers, PlayersWhoseNamesMendAlikeAreAllKeptEachUnderANameOfItsOwn) {
    const std::string zoe = "Zo\xc3\xab", zoes =
                                              "Zo\xc3\xab"
                                              "Zo\xc3\xab"
                                              "Zo\xc3\xab"
                                              "Zo\xc3\xab"
                                              "Zo\xc3\xab";
    const std::string eeee = "\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab";
    const std::string a19(19, 'A'), euros = "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac";
    const std::string player = Text(803);  // the name a player who gives none is given
    struct Case {
        const char *what;
        std::string ann, bob;             // the names stored, in 22 bytes at most
        std::string annNow, bobNow;       // as they are then named
        std::vector<std::string> mended;  // in record order: Ann's, then Bob's
        std::string pref = "Ann";         // the current player's name in the 'pref' record
        std::string current = "";         // the current player then; none: Ann
    };
    // clang-format off
    const Case cases[] = {
        {"both Latin-1", "Zo\xeb", "Zo\xeb", zoe, zoe + " 2", {zoe, zoe + " 2"}},
        {"Ann Latin-1, Bob UTF-8", "Zo\xeb", zoe, zoe + " 2", zoe, {zoe + " 2"}},
        {"both one name of 21 bytes", eeee + "A", eeee + "A", eeee + "A",
         eeee.substr(0, 18) + " 2", {eeee.substr(0, 18) + " 2"}},
        {"a full field cut inside a character", zoes + "Z\xc3", "Bob", zoes + "Z", "Bob", {zoes + "Z"}},
        {"a full field cut two bytes into a character", std::string(20, 'a') + "\xe2\x82", "Bob",
         std::string(20, 'a'), "Bob", {std::string(20, 'a')}},
        {"cut two bytes into a character before its NUL", a19 + "\xe2\x82", "Bob", a19, "Bob", {a19}},
        {"euros cut before its NUL", euros + "A\xe2\x82", "Bob", euros + "A", "Bob", {euros + "A"}},
        {"a Latin-1 name holding a C1 control", "Zo\x85\xeb", "Bob", "Zo \xc3\xab", "Bob", {"Zo \xc3\xab"}},
        {"a UTF-8 name holding a C1 control", "Ann\xc2\x85Lee", "Bob", "Ann Lee", "Bob", {"Ann Lee"}},
        {"control bytes and blanks at both ends", "\x01 Ann \x7f", "Bob", "Ann", "Bob", {"Ann"}},
        {"a control byte beside a player of the name", "Ann\x01", "Ann", "Ann 2", "Ann", {"Ann 2"}, "Ann", "Ann"},
        {"the current player's Latin-1 name", "Ann", "Zo\xeb", "Ann", zoe, {zoe}, "Zo\xeb", zoe},
        {"the current player's Latin-1 name, numbered", zoe, "Zo\xeb", zoe, zoe + " 2", {zoe + " 2"}, "Zo\xeb",
         zoe + " 2"},
        {"the current player's Latin-1 name, numbered, first", "Zo\xeb", zoe, zoe + " 2", zoe, {zoe + " 2"},
         "Zo\xeb", zoe + " 2"},
        {"control bytes only", "\x01\x02\x03", "Bob", player, "Bob", {player}},
        {"control bytes and blanks only", "\x01 \t\x7f ", "Bob", player, "Bob", {player}},
        {"a C1 control and a zero-width space only", "\xc2\x85\xe2\x80\x8b", "Bob", player, "Bob", {player}},
        {"both control bytes only", "\x01\x02\x03", "\x04", player, player + " 2", {player, player + " 2"}},
        {"control bytes only beside a player of that name", "\x1b", player, player + " 2", player, {player + " 2"}},
        {"the current player's name of control bytes only", "Ann", "\x01\x02\x03", "Ann", player, {player},
         "\x01\x02\x03", player},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnnAndBob f = FreshAnnAndBob();
        for (const auto &player : {std::make_pair(f.ann.plyr.offset, c.ann), std::make_pair(f.bob.offset, c.bob)}) {
            ASSERT_LE(player.second.size(), 22u);
            std::fill_n(f.bytes.begin() + player.first + player_layout::kName, 22, 0);
            std::copy(player.second.begin(), player.second.end(),
                      f.bytes.begin() + player.first + player_layout::kName);
        }
        PutPrefsName(f.bytes, c.pref);
        Spit(path, f.bytes);
        auto startAndTellCurrent = [] {
            StartAndTell();
            dprintf(gReport, "current %s\n", gPlayer ? gPlayer->fName : "none");
        };
        const auto run = InChild(startAndTellCurrent);
        EXPECT_EQ(run.first, 0) << run.second;
        std::string mended;
        for (const std::string &name : c.mended)
            mended += (mended.empty() ? "" : ", ") + name;
        EXPECT_TRUE(Has(run.second, "asked 1007\nplayer " + c.annNow + " 1\nplayer " + c.bobNow + " 0\n"))
            << run.second;
        EXPECT_TRUE(Has(run.second, "These players were recovered: " + c.annNow + ", " + c.bobNow +
                                        ". These players were mended: " + mended + "\n"))
            << run.second;
        const std::string current = "current " + (c.current.empty() ? c.annNow : c.current) + "\n";
        EXPECT_TRUE(Has(run.second, current)) << run.second;
        const auto next = InChild(startAndTellCurrent);
        EXPECT_TRUE(Has(next.second, "player " + c.annNow + " 1\nplayer " + c.bobNow + " 0\ntold \n")) << next.second;
        EXPECT_TRUE(Has(next.second, current)) << next.second;
    }
}

// Two players whose records name one deal in play and one undo history
// would overwrite each other's: the second gets its own copy under keys of
// its own, and is mended.
TEST_F(DamagedPlayers, APlayerNamingAnotherPlayersDealInPlayGetsItsOwnCopy) {
    AnnAndBob f = FreshAnnAndBob();
    Bytes &bytes = f.bytes;
    const AnnsRecords &ann = f.ann;
    const std::vector<Entry> &entries = f.entries;
    const Entry *bob = &f.bob;
    Put16(bytes, static_cast<size_t>(bob->offset) + player_layout::kKeys + 2, static_cast<uint16_t>(ann.save));
    Put16(bytes, static_cast<size_t>(bob->offset) + player_layout::kKeys + 4, static_cast<uint16_t>(ann.undo));
    Spit(path, bytes);
    const auto run = InChild(StartAndTell);
    EXPECT_TRUE(Has(run.second, "asked 1007\nplayer Ann 1\nplayer Bob 0\n")) << run.second;
    EXPECT_TRUE(Has(run.second, "These players were recovered: Ann, Bob. These players were mended: Bob\n" +
                                    Text(3313) + " " + path + ".bak\n" + DealInPlay()))
        << run.second;

    const Bytes now = Slurp(path);
    const std::vector<Entry> kept = EntriesOf(now);
    const AnnsRecords annNow = AnnIn(now);
    const Entry *bobNow = Find(kept, KeyFileType("plyr"), bob->id);
    ASSERT_TRUE(bobNow);
    const WEXCodec bobRecord(static_cast<const void *>(now.data() + bobNow->offset), static_cast<size_t>(bobNow->size));
    const short bobSave = bobRecord.GetS16(player_layout::kKeys + 2),
                bobUndo = bobRecord.GetS16(player_layout::kKeys + 4);
    EXPECT_EQ(annNow.save, ann.save);
    EXPECT_EQ(annNow.undo, ann.undo);
    EXPECT_NE(bobSave, ann.save);
    EXPECT_NE(bobUndo, ann.undo);
    auto record = [](const Bytes &file, const std::vector<Entry> &es, int type, short id) {
        const Entry *e = Find(es, type, id);
        return e ? Bytes(file.begin() + e->offset, file.begin() + e->offset + e->size) : Bytes();
    };
    struct Kind {
        int type;
        short was, copy;
    };
    for (const Kind &k : {Kind{KeyFileType("save"), ann.save, bobSave}, Kind{KeyFileType("undh"), ann.undo, bobUndo},
                          Kind{KeyFileType("undm"), ann.undo, bobUndo}}) {
        SCOPED_TRACE(k.type);
        EXPECT_FALSE(record(bytes, entries, k.type, k.was).empty());
        EXPECT_EQ(record(now, kept, k.type, k.was), record(bytes, entries, k.type, k.was)) << "Ann's own, kept";
        EXPECT_EQ(record(now, kept, k.type, k.copy), record(bytes, entries, k.type, k.was)) << "Bob's copy";
    }
    const auto next = InChild(StartAndTell);
    EXPECT_EQ(next.second, "player Ann 1\nplayer Bob 0\ntold \n" + DealInPlay());
}

// A player record found damaged only as the players load (damaged after
// start-up judged the file, while the first copy waits): the file is
// recovered as one found damaged at start-up, and the message says so. The
// current player whose name is mended stays current under his new name,
// with his deal in play.
TEST_F(DamagedPlayers, APlayerRecordDamagedAfterTheFileWasJudgedIsRecoveredAsAtStartUp) {
    struct Case {
        const char *what;
        const char *whose;  // the player whose record is damaged
        bool mendable;      // else it is no player's: its own key changed
        bool link;          // the file is reached through a symbolic link
        bool namesTaken;    // every backup name is taken
        std::string players, current, mended;
        // Given, the damage is this name in the record, and the 'pref'
        // record names it current from the start; Bob has the deal in play.
        std::string name = "";
        std::string recovered = "Ann, Bob";
    };
    const std::string both = kBothPlayers, zoe = "Zo\xc3\xab";
    const Case cases[] = {
        {"a value out of range", "Ann", true, false, false, both, "Bob game 0", "Ann"},
        {"the current player's key changed", "Bob", false, false, false, "player Ann 1\n", "Ann game 1", ""},
        {"through a symbolic link", "Ann", true, true, false, both, "Bob game 0", "Ann"},
        {"every backup name taken", "Ann", true, false, true, both, "Bob game 0", ""},
        {"the current player's Latin-1 name", "Bob", true, false, false, "player Ann 0\nplayer " + zoe + " 1\n",
         zoe + " game 1", zoe, "Zo\xeb", "Ann, " + zoe},
        {"the current player's name mended to another's", "Bob", true, false, false, "player Ann 0\nplayer Ann 2 1\n",
         "Ann 2 game 1", "Ann 2", "Ann\x01", "Ann, Ann 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::string folder = std::string(vantu_getprefpath()) + "/elsewhere";
        std::string file = path;
        if (c.name.empty()) {
            MakeFile();
        } else {
            const auto made = InChild([] {
                Start("Ann");
                AddOnePlayer("Bob", 0);
                EndOneKlondikeDealAndStartAnother();
                SavePrefsData();
                ClosePreferences();
            });
            ASSERT_EQ(made.first, 0);
            Bytes named = Slurp(path);
            PutPrefsName(named, c.name);
            Spit(path, named);
        }
        if (c.link) {
            ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
            char *real = realpath(folder.c_str(), nullptr);
            file = std::string(real) + "/kept";
            free(real);
            ASSERT_EQ(rename(path.c_str(), file.c_str()), 0);
            ASSERT_EQ(symlink(file.c_str(), path.c_str()), 0);
        }
        if (c.namesTaken)
            TakeEveryBackupName(path);
        const std::vector<std::string> names = PrefsNames(path);
        Bytes bytes = Slurp(file);
        const Entry *record = nullptr;
        const std::vector<Entry> entries = EntriesOf(bytes);
        for (const Entry &e : entries)
            if (e.type == KeyFileType("plyr") &&
                std::strcmp(reinterpret_cast<const char *>(&bytes[static_cast<size_t>(e.offset) + 6]), c.whose) == 0)
                record = &e;
        ASSERT_TRUE(record);
        const size_t at = static_cast<size_t>(record->offset);
        if (!c.name.empty())
            PutName(bytes, at, c.name);
        else if (c.mendable)
            Put16(bytes, at + player_layout::kOptions, 2);
        else
            Put16(bytes, at + player_layout::kKeys, static_cast<uint16_t>(record->id ^ 0x100));

        PausedCopy first;
        ASSERT_TRUE(first.Start([] {
            ReportTexts();
            AnswerQuestions();
            GetPreferences();
            Pause();
            SetUpPlayers();
            for (short i = 0; i < gNumPlayers; i++)
                dprintf(gReport, "player %s %d\n", gPlayers[i].fName, gPlayers[i].fDealsEnded[kKlondikeId]);
            dprintf(gReport, "current %s game %d\n", gPlayer ? gPlayer->fName : "none", gSavedGame.HasGame() ? 1 : 0);
            Idle();
        }));
        Spit(file, bytes);
        const auto run = first.Finish();
        EXPECT_EQ(run.first, 0) << run.second;
        EXPECT_FALSE(Has(run.second, Text(1016))) << run.second;
        EXPECT_TRUE(Has(run.second, c.players + "current " + c.current + "\n")) << run.second;
        if (c.namesTaken) {
            EXPECT_FALSE(Has(run.second, "asked 1007")) << run.second;
            EXPECT_TRUE(Has(run.second, "asked 3311\ntext " + Text(3314) + " " + Text(3315))) << run.second;
            EXPECT_EQ(Slurp(file), bytes) << "left as it is";
            EXPECT_EQ(PrefsNames(path), names);
            continue;
        }
        std::string told = "asked 1007\ntext " + Text(3312) + " " +
                           (c.mendable ? c.recovered + ". " + Text(3316) + " " + c.mended : std::string("Ann")) + "\n" +
                           Text(3313) + " " + file + ".bak\n";
        EXPECT_TRUE(Has(run.second, told + c.players)) << run.second;
        EXPECT_EQ(Slurp(file + ".bak"), bytes) << "the damaged file, kept";
        struct stat info;
        ASSERT_EQ(lstat((file + ".bak").c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        if (c.link) {
            ASSERT_EQ(lstat(path.c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays";
            EXPECT_EQ(PrefsNames(path), std::vector<std::string>{"preferences"});
        }
        const auto next = InChild([] { Start(); });
        EXPECT_EQ(next.second, c.players) << "nothing more to tell";
        if (c.link) {
            for (const std::string &name : {file, file + ".bak"})
                std::remove(name.c_str());
            rmdir(folder.c_str());
        }
    }
}

// ---- Files of a size the program never writes -------------------------------

// A start, in a child, that reports its peak memory when it passes 64 MB.
void StartInLittleMemory(const std::function<void()> &start) {
    ResetPeakMemory();
    const long before = PeakMemoryKB();
    start();
    if (PeakMemoryKB() - before > 64 * 1024)
        dprintf(gReport, "peak %ld kB\n", PeakMemoryKB() - before);
}

// More players than the program holds is damage, found from the table
// before any record is read: ten are kept, the current one first, in little
// memory, and the file is kept as .bak.
TEST_F(DamagedPlayers, AFileOfThousandsOfPlayersKeepsTenTheCurrentOneFirst) {
    constexpr int kPlayers = 3000;
    WritePlayersFile(path, MakeAnnAndBob(), kPlayers, kPlayers);
    const Bytes crowded = Slurp(path);
    const auto run = InChild([] {
        StartInLittleMemory([] { Start(); });
        dprintf(gReport, "current %s\ntold %s\n", gPlayer ? gPlayer->fName : "", gQuestionTextAsked.c_str());
    });
    EXPECT_EQ(run.first, 0) << run.second;
    std::string loaded, recovered = "Player 3000";
    for (int i = 1; i <= 9; i++) {
        loaded += "player Player " + std::to_string(i) + " 1\n";
        recovered += ", Player " + std::to_string(i);
    }
    EXPECT_EQ(run.second, "asked 1007\n" + loaded + "player Player 3000 1\ncurrent Player 3000\ntold " +
                              "Your preferences file was damaged and has been replaced. These players were "
                              "recovered: " +
                              recovered + "\n" + Text(3313) + " " + path + ".bak\n");
    EXPECT_EQ(Slurp(path + ".bak"), crowded);
    const auto next = InChild([] { Start(); });
    EXPECT_EQ(next.second, loaded + "player Player 3000 1\n");
}

// Sparse files of 2 GB: judged from their sizes, and recovered, without
// reading what they claim. Where there are no hard links the backup is a
// copy, as sparse as the file.
TEST_F(DamagedPlayers, AFileOfASizeNoProgramWritesIsDamageFoundFromItsSizes) {
    const long length = INT32_MAX;
    struct Case {
        const char *what;
        std::function<void(Bytes &)> damage;
    };
    const Case cases[] = {
        {"a table of 134 million entries",
         [length](Bytes &b) {
             const uint32_t count = static_cast<uint32_t>((length - 12) / 16);
             Put32(b, 2, count);
             Put32(b, 6, 12 + 16 * count);
         }},
        // The list of game 0, grown to the end of the file, and then to its end.
        {"a last record that claims the rest",
         [length](Bytes &b) {
             const std::vector<Entry> entries = EntriesOf(b);
             const Entry *wins = Find(entries, KeyFileType("Wins"), 0);
             const Bytes list(b.begin() + wins->offset, b.begin() + wins->offset + wins->size);
             const size_t at = b.size();
             b.insert(b.end(), list.begin(), list.end());
             Put32(b, wins->at, static_cast<uint32_t>(at));
             Put32(b, wins->at + 4, static_cast<uint32_t>(length - static_cast<long>(at)));
         }},
    };
    for (const bool links : {true, false})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(links ? "with hard links" : "without hard links");
            SetUp();
            Bytes bytes = MakeAnnAndBob();
            c.damage(bytes);
            Spit(path, bytes);
            ASSERT_EQ(truncate(path.c_str(), length), 0);
            struct stat damaged;
            ASSERT_EQ(stat(path.c_str(), &damaged), 0);
            const auto run = InChild([links] {
                if (!links)
                    gPrefsLink = NoHardLinks;
                ResetPeakMemory();
                const long before = PeakMemoryKB();
                StartAndTell();
                if (PeakMemoryKB() - before > 64 * 1024)
                    dprintf(gReport, "peak %ld kB\n", PeakMemoryKB() - before);
            });
            EXPECT_EQ(run.first, 0) << run.second;
            EXPECT_EQ(run.second,
                      "asked 1007\nplayer Ann 1\nplayer Bob 0\ntold Your preferences file was damaged and "
                      "has been replaced. These players were recovered: Ann, Bob\n" +
                          Text(3313) + " " + path + ".bak\n" + DealInPlay());
            struct stat bak;
            EXPECT_EQ(stat((path + ".bak").c_str(), &bak), 0);
            EXPECT_EQ(bak.st_size, length);
            EXPECT_LE(bak.st_blocks, damaged.st_blocks) << "no disk taken by the holes";
            Bytes kept(bytes.size());
            std::ifstream(path + ".bak", std::ios::binary)
                .read(reinterpret_cast<char *>(kept.data()), static_cast<std::streamsize>(kept.size()));
            EXPECT_EQ(kept, bytes);
            const auto next = InChild([links] {
                if (!links)
                    gPrefsLink = NoHardLinks;
                StartAndTell();
            });
            EXPECT_EQ(next.second, "player Ann 1\nplayer Bob 0\ntold \n" + DealInPlay());
        }
}

}  // namespace

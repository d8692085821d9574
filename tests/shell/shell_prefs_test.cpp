// The preferences file and the players in it: first runs, saves, damaged
// files kept as .bak and what they still hold carried over, a file that
// cannot be reached or written, two copies of the program on one file, and
// adding, choosing and deleting players. Runs without a display on
// recording views.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/CGame.h"
#include "engine/CPile.h"
#include "engine/CSavedGame.h"
#include "engine/CUndo.h"
#include "engine/EngineGlobals.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/app/ZAVApp.h"
#include "rendering/WindowSizes.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/platform/ReadOnlyMount.h"
#include "tests/support/shell/ShellRecordingTable.h"
#include "tests/shell/ShellTestHome.h"
#include "tests/support/FileBytes.h"

namespace {

// Record types the tests count or read back: preferences, winnable lists and players. A 'Wins'
// record's id is the game number, as in SizeOf(kWins, 12) and gWinnableGames[12], and a 'plyr'
// record's id is the player's fPlyrKey.
const int kPref = KeyFileType("pref"), kWins = KeyFileType("Wins"), kPlyr = KeyFileType("plyr");

// The name the stubbed name dialog hands back. Tests set it before any call that asks for a name,
// and nullptr stands for Cancel. SetUp puts it back to "Player" each time.
const char *gNextName = "Player";
// Installed as gPlayerNameAnswerer in SetUp. It ignores its argument, so every name request gets
// whatever gNextName holds at that moment.
const char *AnswerName(unsigned char) { return gNextName; }
// Where a child process reports the messages it showed, or -1.
int gAskedFd = -1;

// True whenever stat succeeds, so a directory in the path's place counts as existing too.
bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Encodes a freshly made player into exactly CPlayer::kRecordSize bytes, the shape MakeFile writes
// as a 'plyr' record.
Bytes PlayerBytes(const char *name) {
    CPlayer p;
    p.IPlayer(name);
    Bytes b(CPlayer::kRecordSize);
    WEXCodec c(b.data(), b.size());
    p.Put(c);
    return b;
}

// A 'pref' record of exactly PrefsData::kRecordSize bytes, with window size 4 and game id 5. A
// later test reads game 5 back to show this record survived. Passing a version other than 1 gives
// the damaged case of the second test.
Bytes PrefsBytes(short version = 1) {
    PrefsData prefs;
    prefs.fVersion = version;
    prefs.fWindowSize = 4;
    prefs.fGameID = 5;
    Bytes b(PrefsData::kRecordSize);
    WEXCodec c(b.data(), b.size());
    prefs.Put(c);
    return b;
}

// The default winnable list of a game, as ZAV.txt holds it.
WinnableList Listed(short game) {
    // Game g reads string 11000 + g, so game 12 reads string 11012. If that string is missing, the
    // result is an empty list.
    char *text = nullptr;
    return GetStringResource(static_cast<short>(11000 + game), &text) ? SeedsFromText(text) : WinnableList();
}

// Each test starts with no preferences file and no .bak at PrefsFilePath, no game, no players, and
// a name dialog answered from gNextName. The globals are shared by every test, so SetUp and
// TearDown must clear them both.
class PrefsFile : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any SetUp resolves PrefsFilePath.
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        // Closed before the files are removed so the next Start opens a fresh file, not a handle
        // to the old one. Tests also call SetUp by hand inside their loops, so it must undo a
        // previous Start as well.
        gDatabaseFile.Close();
        path = PrefsFilePath();
        std::remove(path.c_str());
        std::remove((path + ".bak").c_str());
        // gGame is deleted here, while gPlayer is only cleared and never deleted.
        delete gGame;
        gGame = nullptr;
        gPlayer = nullptr;
        gNumPlayers = 0;
        gPlayerNameAnswerer = AnswerName;
        gNextName = "Player";
    }
    // Besides clearing the globals, this unhooks the name answerer so nothing later reaches
    // gNextName. MakeRealFile calls it partway through a test to close the file before reading its
    // bytes.
    void TearDown() override {
        delete gGame;
        gGame = nullptr;
        gPlayer = nullptr;
        gNumPlayers = 0;
        gDatabaseFile.Close();
        gPlayerNameAnswerer = nullptr;
    }
    // A file holding exactly these records.
    void MakeFile(const std::vector<std::pair<std::pair<int, short>, Bytes>> &records) {
        WEXKeyFile file;
        ASSERT_EQ(file.Open(path.c_str(), 1, 0, 0), 0);
        for (const auto &r : records)
            ASSERT_EQ(file.Write(r.first.first, r.first.second, static_cast<long>(r.second.size()), r.second.data()),
                      0);
        file.Close();
    }
    // Returns -1 for a record that is not there, so an absent record cannot be mistaken for one of
    // size 0.
    long SizeOf(int type, short id) {
        long size = -1;
        return gDatabaseFile.GetSize(type, id, &size) == 0 ? size : -1;
    }
    // Start-up's share: the file, then the players.
    void Start() {
        // Every question gets the answer 1. In a child made by InChild, each id is also written as
        // "asked <id>" so the parent can check which questions were shown.
        gQuestionAnswerer = [](short id) -> short {  // no window to ask in
            if (gAskedFd >= 0)
                dprintf(gAskedFd, "asked %d\n", id);
            return 1;
        };
        GetPreferences();
        gNumPlayers = gPrefsData->fNumPlayers;
        // The count of 'plyr' records wins over the stored fNumPlayers. For example, a stored 0
        // with one record on file gives 1.
        if (CountPlayerRecords() != gNumPlayers)
            gNumPlayers = CountPlayerRecords();
        if (gNumPlayers > 0) {
            LoadAllPlayers();
            SetUpPlayersMenu();
        }
        // A separate if, not an else: it also covers a file whose records yield no player, so
        // there is always a current player afterwards.
        if (gNumPlayers == 0)
            AddOnePlayer("", 0);
        gShowStatsAfterGame = 0;
    }
    std::string path;
    ShellRecordingTable table;
};

TEST_F(PrefsFile, AFirstRunIsSavedAndFoundAgain) {
    Start();
    // 13 is the game id a first run is expected to get.
    EXPECT_EQ(gGameChoice, 13) << "the first-run game id";
    EXPECT_STREQ(gPlayer->fName, "Player");
    for (short game = 0; game < kWinnableListCount; game++) {
        EXPECT_FALSE(gWinnableGames[game].empty())
            << "game " << game << ": string " << 11000 + game << " of data/ZAV.txt";
        EXPECT_EQ(gWinnableGames[game], Listed(game)) << "game " << game << " starts from its default list";
    }
    // Game 12's list is changed so the save below must write it and the next Start must read it
    // back.
    gWinnableGames[12] = {1, 2, 3};
    SavePrefsData();
    // One byte longer than the 51263-byte 'pref' record the damaged-file test treats as too short.
    EXPECT_EQ(SizeOf(kPref, 0), 51264);
    // A 'Wins' record holds a 4-byte count followed by 4 bytes per seed. Game 12 with seeds {1, 2,
    // 3} therefore takes 4 × (1 + 3) = 16 bytes, as the next line checks.
    EXPECT_EQ(SizeOf(kWins, 0), static_cast<long>(4 * (1 + Listed(0).size())));
    EXPECT_EQ(SizeOf(kWins, 12), 16);
    EXPECT_EQ(SizeOf(kPlyr, gPlayer->fPlyrKey), 27924);

    // Cleared first, so a {1, 2, 3} seen after the second Start can only have come from the file.
    gWinnableGames[12].clear();
    Start();
    EXPECT_EQ(gNumPlayers, 1);
    EXPECT_STREQ(gPrefsData->fPlayerName, "Player");
    EXPECT_EQ(gWinnableGames[12], (WinnableList{1, 2, 3}));
    // A file that reads cleanly leaves no .bak behind.
    EXPECT_FALSE(Exists(path + ".bak"));
}

TEST_F(PrefsFile, ADamagedFileIsKeptAsBakAndReplacedWithWhatItStillHolds) {
    struct Case {
        const char *what;
        Bytes pref;
        bool keyFile;
        const char *player;
    };
    // One byte short of a full 'pref' record.
    Bytes shortPref = PrefsBytes();
    shortPref.pop_back();
    // Each case gives the bad 'pref' bytes, whether they sit in a real key file next to a player
    // "Kept", and the player expected afterwards. Raw bytes with no key file recover nothing, so
    // the first-run "Player" is made.
    const Case cases[] = {
        {"51263 bytes", shortPref, true, "Kept"},
        {"version 2", PrefsBytes(2), true, "Kept"},
        {"not a key file", Bytes(300, 0xEE), false, "Player"},
    };
    for (const Case &c : cases) {
        // Calling SetUp by hand clears the previous round's file, .bak and globals.
        SetUp();
        if (c.keyFile) {
            MakeFile({{{kPref, 0}, c.pref}, {{kPlyr, 7}, PlayerBytes("Kept")}});
        } else {
            FILE *f = std::fopen(path.c_str(), "wb");
            std::fwrite(c.pref.data(), 1, c.pref.size(), f);
            std::fclose(f);
        }
        // The size before Start is compared with the .bak's size to show the .bak is the damaged
        // file as it was.
        struct stat before;
        stat(path.c_str(), &before);
        testing::internal::CaptureStderr();
        Start();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("preferences file was damaged"), std::string::npos) << c.what << ": error 7";
        // "recovered: Kept" is printed only when the damaged file was a key file holding that
        // player.
        EXPECT_EQ(err.find("recovered: Kept") != std::string::npos, c.keyFile) << c.what << "\n" << err;
        struct stat bak;
        ASSERT_EQ(stat((path + ".bak").c_str(), &bak), 0) << c.what;
        EXPECT_EQ(bak.st_size, before.st_size) << c.what;
        EXPECT_EQ(gGameChoice, 13) << c.what << ": a first-run 'pref' record";
        EXPECT_EQ(SizeOf(kPref, 0), 51264) << c.what;
        EXPECT_EQ(gNumPlayers, 1) << c.what;
        EXPECT_STREQ(gPlayer->fName, c.player) << c.what;
    }
}

// A directory stands where the file should be, so the file cannot be opened at all. That must not
// count as damage: there is no message and no .bak, yet Start still ends with a player.
TEST_F(PrefsFile, AFileThatCannotBeReachedIsLeftAloneAndNothingIsKept) {
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);  // in the file's place
    testing::internal::CaptureStderr();
    Start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("preferences file was damaged"), std::string::npos);
    EXPECT_NE(gPlayer, nullptr);
    SavePrefsData();  // answers nothing, holds nothing
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Saving to a path that could not be opened must leave the directory in place.
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << "nothing deleted";
    EXPECT_FALSE(Exists(path + ".bak"));
    // The test made this directory, so it removes it here.
    rmdir(path.c_str());
}

// With the "deleteprefs" option set, an existing file holding player "Old" is discarded. The start
// looks like a first run, and no .bak is made.
TEST_F(PrefsFile, DeletePrefsOptionStartsAfresh) {
    MakeFile({{{kPref, 0}, PrefsBytes()}, {{kPlyr, 3}, PlayerBytes("Old")}});
    vantu_insertconfig("deleteprefs", "1");
    Start();
    // The option is reset so later tests read their files normally.
    vantu_insertconfig("deleteprefs", "0");
    EXPECT_STREQ(gPlayer->fName, "Player");
    EXPECT_EQ(gGameChoice, 13);
    EXPECT_FALSE(Exists(path + ".bak"));
}

TEST_F(PrefsFile, StoredValuesOutOfRangeAreReplaced) {
    // Bytes 2–3 hold the window size and bytes 16–17 the game id, written big-endian; 9 and 40 are
    // both out of range. 'Wins' 3 announces five seeds but holds two, and 'Wins' 4 is only two
    // bytes long.
    Bytes pref = PrefsBytes();
    pref[2] = 0;
    pref[3] = 9;  // window size
    pref[16] = 0;
    pref[17] = 40;                                      // game id
    Bytes wins = {0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 2};  // five announced, two held
    MakeFile({{{kPref, 0}, pref}, {{kWins, 3}, wins}, {{kWins, 4}, Bytes{0, 0}}});
    Start();
    EXPECT_EQ(gWindowSize, 1) << "the first-run size of no screen";
    EXPECT_EQ(gWindowWidth, WindowSizeRow(1)->tableWidth) << "dimensions from the size table";
    // The out-of-range game id 40 is replaced by 12.
    EXPECT_EQ(gGameChoice, 12);
    EXPECT_EQ(gWinnableGames[3], (WinnableList{1, 2}));
    EXPECT_EQ(gWinnableGames[4], Listed(4)) << "an unreadable record gives way to the default list";
    // Out-of-range values are repaired in place, not treated as damage, so no .bak is written.
    EXPECT_FALSE(Exists(path + ".bak"));
}

// fSaveCounter runs 1 to 9 and wraps to 0 on every tenth save. That is when the file is packed, so
// its size equals its packed size.
TEST_F(PrefsFile, EveryTenthSavePacksTheFile) {
    Start();
    for (int save = 1; save <= 20; save++) {
        SavePrefsData();
        // For example, save 10 gives 0 and save 13 gives 3.
        EXPECT_EQ(gPrefsData->fSaveCounter, save % 10) << save;
        WEXKeyInfo info{};
        gDatabaseFile.GetInfo(&info);
        if (save % 10 == 0) {
            EXPECT_EQ(info.fileSize, info.packedSize) << save;
        }
    }
}

// A 100-byte 'plyr' 3 full of ones sits next to a good Ann. The file counts as damaged and is kept
// as .bak. Ann and the 'pref' record (game 5) come back, and record 3 is not carried into the new
// file.
TEST_F(PrefsFile, ADamagedPlayerRecordIsLeftBehindAndEveryOtherPlayerKept) {
    MakeFile({{{kPref, 0}, PrefsBytes()}, {{kPlyr, 3}, Bytes(100, 1)}, {{kPlyr, 4}, PlayerBytes("Ann")}});
    testing::internal::CaptureStderr();
    Start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged and has been replaced. These players were recovered: Ann\n"), std::string::npos) << err;
    EXPECT_TRUE(Exists(path + ".bak"));
    EXPECT_EQ(gNumPlayers, 1);
    EXPECT_STREQ(gPlayer->fName, "Ann");
    EXPECT_EQ(gGameChoice, 5) << "the 'pref' record came through";
    EXPECT_EQ(SizeOf(kPlyr, 3), -1);
}

// The program holds ten players: a file of more is damage, and the first
// ten are kept (no player is current here), the file as .bak.
TEST_F(PrefsFile, OfMoreThanTenPlayersTheFirstTenAreKept) {
    // Twelve players, P0 to P11, under ids 100 to 111.
    std::vector<std::pair<std::pair<int, short>, Bytes>> records = {{{kPref, 0}, PrefsBytes()}};
    std::vector<std::string> names;
    for (short i = 0; i < 12; i++) {
        names.push_back("P" + std::to_string(i));
        records.push_back({{kPlyr, static_cast<short>(100 + i)}, PlayerBytes(names.back().c_str())});
    }
    MakeFile(records);
    Start();
    EXPECT_TRUE(Exists(path + ".bak"));
    EXPECT_EQ(gNumPlayers, 10);
    // Saving shows that only ten 'plyr' records are written back.
    SavePrefsData();
    long count = 0;
    gDatabaseFile.Count(kPlyr, &count);
    EXPECT_EQ(count, 10);
    EXPECT_STREQ(gPlayers[9].fName, "P9");
    // The tenth kept player is P9, under id 100 + 9 = 109.
    EXPECT_EQ(gPlayers[9].fPlyrKey, 109) << "saved under the id it was read from";
}

TEST_F(PrefsFile, PlayersAreAddedChosenAndDeleted) {
    Start();
    AddOnePlayer("Ann", 0);
    AddOnePlayer("Bob", 0);
    // Each player added becomes the current one.
    EXPECT_STREQ(gPlayer->fName, "Bob");
    EXPECT_EQ(gNumPlayers, 3);
    testing::internal::CaptureStderr();
    // A name already in use is refused with a message on stderr, and the count is unchanged.
    AddOnePlayer("Ann", 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already exists"), std::string::npos);
    EXPECT_EQ(gNumPlayers, 3);

    // Bob's game-12 wins are set so his move into Ann's slot can be told apart by his data.
    gPlayer->fWins[12] = 4;
    ChangeCurrentPlayer("Ann", 1);
    EXPECT_STREQ(gPlayer->fName, "Ann");
    ASSERT_NE(gGame, nullptr) << "the player's game is dealt";
    // Piles are numbered from 1 to fNumPiles, and every card of a new deal lies in one of them.
    int cards = 0;
    for (short p = 1; p <= gGame->fNumPiles; p++)
        cards += gGame->Pile(p)->GetNumberOfCards();
    EXPECT_EQ(cards, 52) << "a player without a game in progress gets a fresh deal";
    ChangeCurrentPlayer("Nobody", 1);
    EXPECT_STREQ(gPlayer->fName, "Ann") << "an unknown name keeps the current player";

    // Ann is in slot 1 of three: the one after her moves into hers.
    const short annKey = gPlayer->fPlyrKey;
    DeleteCurrentPlayer();
    EXPECT_EQ(gNumPlayers, 2);
    EXPECT_STREQ(gPlayers[1].fName, "Bob");
    EXPECT_EQ(gPlayers[1].fWins[12], 4);
    EXPECT_STREQ(gPlayer->fName, "Player") << "slot 0 becomes current";
    // Ann's 'plyr' record is gone from the file.
    EXPECT_EQ(gDatabaseFile.Exists(kPlyr, annKey), kKFNotFound);
    long saves = 0;
    gDatabaseFile.Count(KeyFileType("save"), &saves);
    EXPECT_EQ(saves, 1) << "Ann's deal is gone; the deal just dealt for Player is kept";

    // The first delete removes Player, leaving Bob in slot 0 and current. Deleting Bob then leaves
    // no player, so the dialog is asked and returns "Cy".
    DeleteCurrentPlayer();
    gNextName = "Cy";
    DeleteCurrentPlayer();
    EXPECT_EQ(gNumPlayers, 1) << "the last player is replaced at once";
    EXPECT_STREQ(gPlayer->fName, "Cy");
    EXPECT_NE(gGame, nullptr);
}

// The Players menu lists the players in slot order, which a restart must
// give back as it was: the order they were made in, a deleted one left out.
TEST_F(PrefsFile, PlayersKeepTheirOrderAcrossARestart) {
    // The names in slot order.
    auto slots = [] {
        std::vector<std::string> names;
        for (short i = 0; i < gNumPlayers; i++)
            names.push_back(gPlayers[i].fName);
        return names;
    };
    // Saves the current player and the file, closes it, forgets the game and players, and starts
    // again. Unlike SetUp, it keeps the file on disk.
    auto restart = [this] {
        gPlayer->SaveToPrefs();
        SavePrefsData();
        gDatabaseFile.Close();
        delete gGame;
        gGame = nullptr;
        gPlayer = nullptr;
        gNumPlayers = 0;
        Start();
    };
    Start();
    for (const char *name : {"Alice", "Bob", "Carol", "Dan", "Eve"})
        AddOnePlayer(name, 0);
    // Alice is in slot 1. Deleting her must close the gap without reordering the others.
    ChangeCurrentPlayer("Alice", 1);
    DeleteCurrentPlayer();
    const std::vector<std::string> made = {"Player", "Bob", "Carol", "Dan", "Eve"};
    EXPECT_EQ(slots(), made);
    restart();
    EXPECT_EQ(slots(), made);
    // Fay joins after a restart, and the file must still hold her last.
    AddOnePlayer("Fay", 0);
    restart();
    EXPECT_EQ(slots(), (std::vector<std::string>{"Player", "Bob", "Carol", "Dan", "Eve", "Fay"}));
}

TEST_F(PrefsFile, NamesFromTheDialog) {
    Start();
    struct Case {
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {"", "Player"},                                    // an empty entry: string 803
        {"Twenty characters ok", "Twenty characters ok"},  // exactly twenty
        {"Ann\tLee\n", "Ann Lee"},                         // pasted control characters: no blank at the end
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // 22 bytes: cut whole
    };
    // Each typed text goes through GetPlayerName into a 22-byte buffer. In the last case, eleven
    // 2-byte sequences (22 bytes) come back as ten (20 bytes), the cut falling between sequences.
    for (const Case &c : cases) {
        // Starts as "before" so a Cancel can be seen to leave the buffer untouched.
        char name[22] = "before";
        gNextName = c.typed;
        GetPlayerName(name, 0);
        EXPECT_STREQ(name, c.stored) << c.typed;
    }
    char name[22] = "before";
    gNextName = nullptr;  // Cancel
    GetPlayerName(name, 0);
    EXPECT_STREQ(name, "before");
    // With 1 as the second argument, a Cancel still yields "Player".
    GetPlayerName(name, 1);
    EXPECT_STREQ(name, "Player") << "the first player always gets a name";

    // Fills up to ten players.
    for (int i = gNumPlayers; i < 10; i++)
        AddOnePlayer(("N" + std::to_string(i)).c_str(), 0);
    EXPECT_EQ(gNumPlayers, 10);
    // An eleventh player is refused, and the count stays at ten.
    AddOnePlayer("Eleven", 0);
    EXPECT_EQ(gNumPlayers, 10);
}

// ---- Damaged headers, out-of-proportion tables, read-only homes, two copies ----

void Put32At(Bytes &b, size_t at, uint32_t v) {
    // Stores v big-endian at at..at+3. For example, 0x01020304 becomes the bytes 1, 2, 3, 4.
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Runs body in a child process; its exit status, and what it wrote to the
// descriptor it is given.
std::pair<int, std::string> InChild(const std::function<void(int)> &body) {
    // The child writes to the pipe and the parent reads it until end of file.
    int fds[2];
    if (pipe(fds) != 0)
        return {-1, ""};
    const pid_t child = fork();
    // The child points gAskedFd at the write end so Start's question answerer reports there. _exit
    // skips atexit handlers and static destructors, so the child does not run the parent's test
    // shutdown, and it exits 0 unless the body exits on its own.
    if (child == 0) {
        close(fds[0]);
        gAskedFd = fds[1];
        body(fds[1]);
        _exit(0);
    }
    // The parent must close its copy of the write end, or the read loop below would never see end
    // of file.
    close(fds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the exit code, or 128 plus the signal number for a child that was killed.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out};
}

// The players loaded, one line each: name and Klondike deals ended.
void ReportPlayers(int fd) {
    // One line per loaded player: the name and the count of Klondike deals ended.
    for (short i = 0; i < gNumPlayers; i++)
        dprintf(fd, "player %s %d\n", gPlayers[i].fName, gPlayers[i].fDealsEnded[kKlondikeId]);
}

// Builds its files through the program's own steps, not by hand.
class PrefsFileKept : public PrefsFile {
protected:
    // A file as the program leaves it: Ann, who ended one deal and has
    // another in play, and Bob.
    Bytes MakeRealFile() {
        // No file exists yet, so Start asks for a name and gets "Ann".
        gNextName = "Ann";
        Start();
        EndOneKlondikeDealAndStartAnother();
        // Ann's undo count in her second deal, checked later against what a salvaged start
        // restores.
        annUndos = gUndoManager.fCount;
        AddOnePlayer("Bob", 0);
        SavePrefsData();
        // TearDown closes the file so the bytes read back are complete.
        TearDown();
        return Slurp(path);
    }
    int annUndos = 0;
    // A start in a child process: what it showed and the players it loaded.
    std::pair<int, std::string> StartInChild(const std::function<void(int)> &after = nullptr) {
        // after is captured by reference, which holds because InChild runs the body before it
        // returns.
        return InChild([&](int fd) {
            Start();
            ReportPlayers(fd);
            if (after)
                after(fd);
        });
    }
};

bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST_F(PrefsFileKept, ALoweredEntryCountIsDamageAndThePlayersComeBack) {
    const Bytes real = MakeRealFile();
    ASSERT_GT(annUndos, 0);
    uint32_t count = 0;
    // Bytes 2 to 5 hold the table's entry count, big-endian.
    for (int i = 2; i < 6; i++)
        count = count << 8 | real[i];
    // Clears the highest set bit. For example, a count of 9 (binary 1001) becomes 1.
    uint32_t highestCleared = count;  // one bit flipped: the 'pref' record falls out of the table
    for (int bit = 31; bit >= 0; bit--)
        if (count >> bit & 1) {
            highestCleared = count & ~(1u << bit);
            break;
        }
    // Four damaged counts: zero, one, the highest bit cleared, and bit 20 set, far beyond the real
    // table.
    for (uint32_t damagedCount : {0u, 1u, highestCleared, count | 1u << 20}) {
        SCOPED_TRACE(damagedCount);
        SetUp();
        Bytes damaged = real;
        Put32At(damaged, 2, damagedCount);
        Spit(path, damaged);
        // The first start finds the damage, asks 1007, and brings back both players with Ann's one
        // ended deal.
        const auto first = StartInChild();
        EXPECT_TRUE(Has(first.second, "asked 1007")) << first.second;
        EXPECT_TRUE(Has(first.second, "player Ann 1\n")) << first.second;
        EXPECT_TRUE(Has(first.second, "player Bob 0\n")) << first.second;
        // The .bak is the damaged file, byte for byte.
        EXPECT_EQ(Slurp(path + ".bak"), damaged);

        // The second start reads the rebuilt file: nothing is asked, and Ann's deal in play
        // returns with its full undo count.
        const auto next = StartInChild([](int fd) {
            // Ann's deal in play came through with her.
            ChangeCurrentPlayer("Ann", 1);
            dprintf(fd, "resumed %d undos %d\n", gSavedGame.HasGame() ? 1 : 0, gUndoManager.fCount);
        });
        EXPECT_FALSE(Has(next.second, "asked")) << next.second;
        EXPECT_TRUE(Has(next.second, "player Ann 1\n")) << next.second;
        EXPECT_TRUE(Has(next.second, "player Bob 0\n")) << next.second;
        EXPECT_TRUE(Has(next.second, "resumed 1 undos " + std::to_string(annUndos) + "\n")) << next.second;
    }
}

TEST_F(PrefsFileKept, OneByteCutOffTheEndKeepsEveryIntactPlayer) {
    Bytes damaged = MakeRealFile();
    // Drops the file's last byte.
    damaged.pop_back();
    Spit(path, damaged);
    // The players whose records still lie wholly inside the file.
    std::vector<std::string> intact;
    {
        // Salvage-reads the cut file to find which players still read and decode, rather than
        // fixing the list in advance.
        WEXKeyFile file;
        ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
        long players = 0;
        file.Count(kPlyr, &players);
        for (long i = 0; i < players; i++) {
            short id = 0;
            file.GetID(kPlyr, i, &id);
            Bytes bytes(CPlayer::kRecordSize);
            CPlayer player;
            if (file.Read(kPlyr, id, bytes.data()) == 0 && player.Get(WEXCodec(bytes.data(), bytes.size())))
                intact.push_back(player.fName);
        }
    }
    // Without at least one intact player, the loop below would check nothing.
    ASSERT_FALSE(intact.empty());
    const auto first = StartInChild();
    EXPECT_TRUE(Has(first.second, "asked 1007")) << first.second;
    for (const std::string &name : intact)
        EXPECT_TRUE(Has(first.second, "player " + name)) << first.second;
}

// ---- Damage that must not cost an intact player ----

// A table entry of a file's bytes.
struct StoredEntry {
    // Offset and size in the file, a four-character type, and an id.
    uint32_t offset, size;
    int type;
    short id;
};

uint32_t Be32At(const Bytes &b, size_t at) {
    // at() throws on a short buffer, so a bad offset fails the test instead of reading past the
    // end.
    return uint32_t{b.at(at)} << 24 | uint32_t{b.at(at + 1)} << 16 | uint32_t{b.at(at + 2)} << 8 | b.at(at + 3);
}

std::vector<StoredEntry> EntriesOf(const Bytes &b) {
    std::vector<StoredEntry> entries;
    // Entries are 16 bytes each from byte 12, so entry 2 starts at 44. Within an entry, offset is
    // at +0, size at +4, type at +8 and the id at +12 and +13.
    for (uint32_t i = 0; i < Be32At(b, 2); i++) {
        const size_t at = 12 + 16 * i;
        entries.push_back({Be32At(b, at), Be32At(b, at + 4), static_cast<int>(Be32At(b, at + 8)),
                           static_cast<short>(b.at(at + 12) << 8 | b.at(at + 13))});
    }
    return entries;
}

// Every player in slot order, with the deals ended and the deal in play.
void ReportDeals(int fd) {
    // The names are gathered before any switch, so the loop follows the slot order as loaded.
    std::vector<std::string> names;
    for (short i = 0; i < gNumPlayers; i++)
        names.push_back(gPlayers[i].fName);
    for (const std::string &name : names) {
        ChangeCurrentPlayer(name.c_str(), 0);
        dprintf(fd, "player %s ended %d deal %d seed %d undos %d\n", gPlayer->fName, gPlayer->fDealsEnded[kKlondikeId],
                gSavedGame.HasGame() ? 1 : 0, gSavedGame.fDealSeed, gUndoManager.fCount);
    }
}

// Keeps only the lines that start with "player ", dropping the "asked" lines, so output can be
// compared with the reference.
std::string PlayerLines(const std::string &out) {
    std::string lines;
    size_t at = 0;
    while ((at = out.find("player ", at)) != std::string::npos) {
        const size_t end = out.find('\n', at);
        lines += out.substr(at, end - at + 1);
        // The next search starts at the newline just found.
        at = end;
    }
    return lines;
}

// Ann, Bob and Cid, each with ended deals and a deal in play with its undo
// history, in a file as the program leaves it: between two tenth saves, with
// gaps where records grew, and packed in table order after one.
class PrefsFileOfThree : public PrefsFileKept {
protected:
    // The two files and the reference report are made once per process, in statics, and reused by
    // every later test.
    void SetUp() override {
        PrefsFileKept::SetUp();
        static const std::pair<Bytes, Bytes> made = MakeFilesOfThree();
        unpacked = made.first;
        packed = made.second;
        // The reference is what a child start reports for the undamaged unpacked file. It captures
        // only the first fixture instance, and only while it runs.
        static const std::string report = [this] {
            PrefsFileKept::SetUp();
            Spit(path, made.first);
            return StartInChild(ReportDeals).second;
        }();
        reference = report;
        // Clears the file and globals left behind by the reference run.
        PrefsFileKept::SetUp();
    }
    std::pair<Bytes, Bytes> MakeFilesOfThree() {
        gNextName = "Ann";
        Start();
        InitBackgroundCatalogue();  // as at start-up: its lists come before the players
        // Flying cards are switched off.
        gFlyingCardsOn = 0;
        // Ann ends 1 deal, Bob 2 and Cid 3. ExpectSalvaged checks Cid's 3 in the reference.
        int ended = 1;
        for (const char *name : {"Ann", "Bob", "Cid"}) {
            // Ann is already current from Start, so only Bob and Cid are added.
            if (std::strcmp(gPlayer->fName, name) != 0)
                AddOnePlayer(name, 0);
            gGameChoice = kKlondikeId;
            StartAGame(0, 0);
            // Each flip followed by DoNewGameStuff ends one deal.
            for (int deal = 0; deal < ended; deal++) {
                gGame->FlipDeck(0);
                DoNewGameStuff(kKlondikeId, 11000, 0, 0);
            }
            // Three flips leave an undo history in each player's deal in play.
            for (int move = 0; move < 3; move++)
                gGame->FlipDeck(0);
            ended++;
        }
        SavePrefsData();
        // The bytes before Compress are the unpacked file, and those after it the packed one.
        const Bytes before = Slurp(path);
        gDatabaseFile.Compress();
        TearDown();
        return {before, Slurp(path)};
    }
    // Finds a player's entry by the name stored at offset + 6 of its record. If no entry matches,
    // it records a failure and returns a zeroed entry.
    static StoredEntry PlayerEntry(const Bytes &file, const char *name) {
        for (const StoredEntry &e : EntriesOf(file))
            if (e.type == kPlyr && std::strcmp(reinterpret_cast<const char *>(&file[e.offset + 6]), name) == 0)
                return e;
        ADD_FAILURE() << name;
        return {};
    }
    // Where the entry lies in the file's table.
    static size_t EntryAt(const Bytes &file, const StoredEntry &entry) {
        const auto entries = EntriesOf(file);
        for (size_t i = 0; i < entries.size(); i++)
            if (entries[i].type == entry.type && entries[i].id == entry.id)
                return 12 + 16 * i;
        ADD_FAILURE();
        return 0;
    }
    struct Damage {
        std::string what;
        Bytes bytes;
        const char *lost;                           // the player whose own record is damaged, or null
        const char *renamed = nullptr;              // the name that player comes back under, or null: lost
        std::vector<std::string> historyLost = {};  // other players whose undo histories the damage reaches
    };
    // The reference lines of every player but the one the damage cost, or
    // with that one renamed, and with the histories it reached empty.
    std::string Expected(const Damage &c) {
        std::string lines;
        size_t at = 0, end;
        while ((end = reference.find('\n', at)) != std::string::npos) {
            std::string line = reference.substr(at, end - at + 1);
            at = end + 1;
            // The trailing space keeps "player Ann " from matching "player Ann 2".
            const std::string was = c.lost ? std::string("player ") + c.lost + " " : "";
            if (c.lost && line.rfind(was, 0) == 0) {
                if (!c.renamed)
                    continue;
                line = std::string("player ") + c.renamed + " " + line.substr(was.size());
            }
            for (const std::string &name : c.historyLost)
                if (line.rfind("player " + name + " ended", 0) == 0)
                    line = line.substr(0, line.find(" undos ")) + " undos 0\n";
            lines += line;
        }
        return lines;
    }
    // The players but `damaged` whose undo histories lie within [from, to).
    static std::vector<std::string> HistoriesIn(const Bytes &file, uint32_t from, uint32_t to, const char *damaged) {
        std::vector<std::string> reached;
        for (const char *name : {"Ann", "Bob", "Cid"}) {
            const StoredEntry player = PlayerEntry(file, name);
            // The player's undo id is read from bytes 4–5 of its record.
            const short undo = static_cast<short>(file.at(player.offset + 4) << 8 | file.at(player.offset + 5));
            // An 'undh' or 'undm' entry with that id is reached when it starts before to and ends
            // after from.
            for (const StoredEntry &e : EntriesOf(file))
                if (std::strcmp(name, damaged) != 0 &&
                    (e.type == KeyFileType("undh") || e.type == KeyFileType("undm")) && e.id == undo && e.offset < to &&
                    e.offset + e.size > from) {
                    reached.push_back(name);
                    break;
                }
        }
        return reached;
    }
    // The damage is found and said, the file kept as .bak, and every intact
    // player comes back with the deals ended and the deal in play; the file
    // made then is sound.
    void ExpectSalvaged(const std::vector<Damage> &cases) {
        // The reference must hold only player lines, which shows nothing was asked on the good
        // file.
        ASSERT_EQ(PlayerLines(reference).size(), reference.size()) << reference;
        ASSERT_NE(reference.find("player Cid ended 3 deal 1"), std::string::npos) << reference;
        for (const Damage &c : cases) {
            SCOPED_TRACE(c.what);
            PrefsFileKept::SetUp();
            // Every case must differ from both good files, or it would test no damage.
            ASSERT_NE(c.bytes, unpacked);
            ASSERT_NE(c.bytes, packed);
            Spit(path, c.bytes);
            const auto first = StartInChild(ReportDeals);
            EXPECT_TRUE(Has(first.second, "asked 1007\n")) << first.second;
            EXPECT_EQ(PlayerLines(first.second), Expected(c));
            EXPECT_EQ(Slurp(path + ".bak"), c.bytes);
            // The file rebuilt by the first start must read cleanly on the next one.
            const auto next = StartInChild();
            EXPECT_FALSE(Has(next.second, "asked")) << next.second;
        }
    }
    // Each file, named.
    std::vector<std::pair<std::string, const Bytes *>> Files() const {
        // The prefixes label each case with the file it came from.
        return {{"unpacked: ", &unpacked}, {"packed: ", &packed}};
    }
    Bytes unpacked, packed;
    std::string reference;
};

TEST_F(PrefsFileOfThree, AHeaderWithADamagedTableEndOrVersionLosesNoPlayer) {
    std::vector<Damage> cases;
    for (const auto &file : Files()) {
        const Bytes &good = *file.second;
        // Writes value big-endian over width bytes starting at at.
        auto with = [&good](size_t at, uint32_t value, int width) {
            Bytes b = good;
            for (int i = 0; i < width; i++)
                b[at + i] = static_cast<unsigned char>(value >> (8 * (width - 1 - i)));
            return b;
        };
        Bytes flipped = good;
        // Flips one bit each in bytes 6 and 7, inside the table-end field at bytes 6–9.
        flipped[6] ^= 1 << 3;
        cases.push_back({file.first + "bit 3 of byte 6", flipped, nullptr});
        flipped = good;
        flipped[7] ^= 1 << 1;
        cases.push_back({file.first + "bit 1 of byte 7", flipped, nullptr});
        const uint32_t length = static_cast<uint32_t>(good.size());
        // Table ends range from 0, through the file's length, to the largest 32-bit values.
        for (uint32_t end : {0u, 1u, 12u, 13u, 27u, 28u, length, length + 1, 0x7FFFFFFFu, 0xFFFFFFFFu})
            cases.push_back({file.first + "table end " + std::to_string(end), with(6, end, 4), nullptr});
        // Bytes 0–1 hold the version.
        cases.push_back({file.first + "version 0", with(0, 0, 2), nullptr});
    }
    ExpectSalvaged(cases);
}

TEST_F(PrefsFileOfThree, AnEntryCountBelowTheTableIsDamage) {
    std::vector<Damage> cases;
    for (const auto &file : Files()) {
        // The count is lowered by 1 to 8, leaving entries beyond the count.
        const uint32_t count = Be32At(*file.second, 2);
        for (uint32_t less = 1; less <= 8; less++) {
            Bytes b = *file.second;
            Put32At(b, 2, count - less);
            cases.push_back({file.first + "count lowered by " + std::to_string(less), b, nullptr});
        }
    }
    ExpectSalvaged(cases);
}

TEST_F(PrefsFileOfThree, ADamagedPlayerRecordOfTheRightSizeIsDamage) {
    std::vector<Damage> cases;
    for (const auto &file : Files()) {
        const Bytes &good = *file.second;
        for (const char *name : {"Ann", "Bob", "Cid"}) {
            const StoredEntry e = PlayerEntry(good, name);
            for (uint32_t block : {512u, 4096u}) {
                // Zeros a whole 512- or 4096-byte block holding the record's start, or the same
                // length from the record's start. The end is clamped to the file's length.
                for (uint32_t start : {e.offset / block * block, e.offset}) {
                    Bytes b = good;
                    const uint32_t stop = static_cast<uint32_t>(std::min<size_t>(start + block, b.size()));
                    std::fill(b.begin() + start, b.begin() + stop, 0);
                    // A history whose moves are zeros names no pile: it is left out.
                    cases.push_back(
                        {file.first + std::to_string(block) + " zeros from " + std::to_string(start) + " over " + name,
                         b, name, nullptr, HistoriesIn(good, start, stop, name)});
                }
            }
            Bytes b = good;
            // The name becomes empty.
            b[e.offset + 6] = 0;
            cases.push_back({file.first + name + " with an empty name", b, name});
            b = good;
            // The entry's offset is moved 4 bytes earlier.
            Put32At(b, EntryAt(good, e), e.offset - 4);
            cases.push_back({file.first + name + "'s entry shifted by -4", b, name});
        }
        // A player whose name another has is kept under one of its own.
        Bytes twice = good;
        // Copies "Ann" and its terminator over Cid's name. Cid is expected back as "Ann 2".
        std::memcpy(&twice[PlayerEntry(good, "Cid").offset + 6], "Ann", 4);
        cases.push_back({file.first + "Cid named Ann", twice, "Cid", "Ann 2"});
    }
    ExpectSalvaged(cases);
}

TEST_F(PrefsFileOfThree, AnEntryThatOverlapsPlayersKeepsThemAll) {
    std::vector<Damage> cases;
    for (const auto &file : Files()) {
        const Bytes &good = *file.second;
        const StoredEntry ann = PlayerEntry(good, "Ann"), bob = PlayerEntry(good, "Bob"),
                          cid = PlayerEntry(good, "Cid");
        // The 'bgGr' entry and the 'Wins' entry lying last in the file.
        StoredEntry gradients{}, lastList{};
        for (const StoredEntry &e : EntriesOf(good)) {
            if (e.type == KeyFileType("bgGr"))
                gradients = e;
            if (e.type == kWins && e.offset > lastList.offset)
                lastList = e;
        }
        ASSERT_GT(gradients.size, 0u) << "the background catalogue sorts before the players";
        auto reaching = [&good](const StoredEntry &e, uint32_t end) {
            Bytes b = good;
            // Rewrites the entry's size so the entry ends at end.
            Put32At(b, EntryAt(good, e) + 4, end - e.offset);
            return b;
        };
        // Only players lying after 'bgGr' can be overlapped by it.
        for (const StoredEntry &player : {bob, cid})
            if (gradients.offset < player.offset)
                cases.push_back({file.first + "'bgGr' into " + reinterpret_cast<const char *>(&good[player.offset + 6]),
                                 reaching(gradients, player.offset + 100), nullptr});
        // A pointer comparison picks out the packed file.
        if (&good == &packed) {
            // Packed, the lists lie right before the players, as 'bgGr' before Ann.
            EXPECT_EQ(gradients.offset + gradients.size, ann.offset);
            cases.push_back({"packed: 'bgGr' of twice its size",
                             reaching(gradients, gradients.offset + 2 * gradients.size), nullptr});
            cases.push_back({"packed: the last 'Wins' into Ann", reaching(lastList, ann.offset + 100), nullptr});
        }
    }
    ExpectSalvaged(cases);
}

// A table end of 300 MB in a sparse file, with one entry.
Bytes SparseHeader() {
    // Version bytes 0xFFFF, one entry, and a table end of 300 MB. The entry is an 8-byte 'Wins'
    // record placed at the table end, with id 0.
    Bytes header(12 + 16);
    const uint32_t tableEnd = 300u << 20;
    header[0] = header[1] = 0xFF;
    Put32At(header, 2, 1);
    Put32At(header, 6, tableEnd);
    Put32At(header, 12, tableEnd);  // the record: right after the table
    Put32At(header, 16, 8);
    Put32At(header, 20, static_cast<uint32_t>(KeyFileType("Wins")));
    return header;
}

void MakeSparse(const std::string &path) {
    Spit(path, SparseHeader());
    // truncate extends the file to the record's end, and the hole reads back as zeros without
    // taking disk space.
    ASSERT_EQ(truncate(path.c_str(), (300L << 20) + 8), 0);
}

TEST_F(PrefsFileKept, AHugeTableEndIsDamageReadWithoutALargeAllocation) {
    MakeSparse(path);
    // Peak memory is measured in a child so the parent's own use does not count.
    const auto run = InChild([](int fd) {
        ResetPeakMemory();
        const long before = PeakMemoryKB();
        // Set here because GetPreferences is called directly, not through Start.
        gQuestionAnswerer = [](short id) -> short {
            dprintf(gAskedFd, "asked %d\n", id);
            return 1;
        };
        GetPreferences();
        dprintf(fd, "grew %ld kB\n", PeakMemoryKB() - before);
    });
    EXPECT_TRUE(Has(run.second, "asked 1007")) << run.second;
    long grew = -1;
    const size_t at = run.second.find("grew ");
    if (at != std::string::npos)
        grew = std::stol(run.second.substr(at + 5));
    EXPECT_GE(grew, 0) << run.second;
    // Reading the 300 MB table must add less than 32 MB to peak memory.
    EXPECT_LT(grew, 32 * 1024) << "kB of peak memory for a file of 300 MB";
    EXPECT_TRUE(Exists(path + ".bak"));
}

TEST_F(PrefsFileKept, AReadOnlyHomeKeepsItsPlayersAndSaysOnceThatNothingIsSaved) {
    MakeRealFile();
    const Bytes before = Slurp(path);
    struct stat was;
    ASSERT_EQ(stat(path.c_str(), &was), 0);
    // The folder holding the preferences file, which the child mounts read-only.
    const std::string folder = vantu_getprefpath();
    const auto run = InChild([&](int fd) {
        // An empty string means the mount worked. Otherwise the reason is passed back and the test
        // is skipped.
        const std::string why = MountReadOnly(folder);
        if (!why.empty()) {
            dprintf(fd, "skip %s", why.c_str());
            return;
        }
        Start();
        ReportPlayers(fd);
        // Idle runs three times before the save and three times after it.
        for (int tick = 0; tick < 3; tick++)
            gApp.Idle();
        StartAGame(0, 0);
        gGame->FlipDeck(0);
        SavePrefsData();
        for (int tick = 0; tick < 3; tick++)
            gApp.Idle();
        ClosePreferences();
    });
    if (run.second.rfind("skip ", 0) == 0)
        GTEST_SKIP() << run.second.substr(5);
    EXPECT_EQ(run.first, 0) << run.second;
    // Either order of the two player lines is accepted.
    EXPECT_TRUE(Has(run.second, "player Ann 1\nplayer Bob 0\n") || Has(run.second, "player Bob 0\nplayer Ann 1\n"))
        << run.second;
    EXPECT_TRUE(Has(run.second, "asked 3311\n")) << run.second;
    // find and rfind give the same position only when the text occurs exactly once.
    EXPECT_EQ(run.second.find("asked 3311"), run.second.rfind("asked 3311")) << "once";
    EXPECT_FALSE(Has(run.second, "asked 1007")) << run.second;
    // Both the file's bytes and its modification time must be unchanged.
    EXPECT_EQ(Slurp(path), before);
    struct stat now;
    ASSERT_EQ(stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_mtim.tv_sec, was.st_mtim.tv_sec);
    EXPECT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
}

// Stands for a full disk.
ssize_t NoRoom(int, const void *, size_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(PrefsFileKept, AFullDiskIsToldOnce) {
    MakeRealFile();
    const auto run = StartInChild([](int) {
        for (int tick = 0; tick < 3; tick++)
            gApp.Idle();
        // Installed after Start, so loading is unaffected and only the later writes fail.
        gKeyFileWrite = NoRoom;
        StartAGame(0, 0);
        gGame->FlipDeck(0);
        SavePrefsData();
        for (int tick = 0; tick < 3; tick++)
            gApp.Idle();
        // A second failing save must not ask the question again.
        SavePrefsData();
        for (int tick = 0; tick < 3; tick++)
            gApp.Idle();
    });
    EXPECT_TRUE(Has(run.second, "asked 3311\n")) << run.second;
    EXPECT_EQ(run.second.find("asked 3311"), run.second.rfind("asked 3311")) << "once";
}

TEST_F(PrefsFileKept, ASecondCopyOnTheSameFileIsRefusedAndTheFirstKeepsEveryDeal) {
    // The first copy writes to ready once it holds the file and has played three deals. The parent
    // writes to go to let it finish.
    int go[2], ready[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        gNextName = "Ann";
        Start();
        gFlyingCardsOn = 0;
        gGameChoice = kKlondikeId;
        StartAGame(0, 0);
        auto deals = [] {
            for (int deal = 0; deal < 3; deal++) {
                gGame->FlipDeck(0);
                DoNewGameStuff(kKlondikeId, 11000, 0, 0);
            }
        };
        deals();
        char c = 'R';
        // The first copy exits with 2 if either pipe fails.
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)
            _exit(2);
        // Three more deals, six in all, before saving.
        deals();
        SavePrefsData();
        ClosePreferences();
        _exit(0);
    }
    char c;
    // The second copy starts only once the first holds the file.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const Bytes before = Slurp(path);
    const auto second = StartInChild([](int fd) { dprintf(fd, "started\n"); });
    // The second copy exits with 1 after asking 3310, and never reaches its body.
    EXPECT_EQ(second.first, 1) << second.second;
    EXPECT_TRUE(Has(second.second, "asked 3310\n")) << second.second;
    EXPECT_FALSE(Has(second.second, "started")) << second.second;
    EXPECT_EQ(Slurp(path), before) << "the second copy left the file alone";
    c = 'G';
    ASSERT_EQ(write(go[1], &c, 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    // A raw status of 0 means a normal exit with code 0.
    EXPECT_EQ(status, 0);
    for (int fd : {go[0], go[1], ready[0], ready[1]})
        close(fd);

    // Once the first has ended, a start finds every deal it played.
    const auto after = StartInChild();
    EXPECT_EQ(after.first, 0);
    EXPECT_TRUE(Has(after.second, "player Ann 6\n")) << after.second;
}

}  // namespace

// Challenge files: the stored bytes, a deal played back from a file with its
// result entered into the ranking, the ranking's order, the default names,
// and files from other players that must not be trusted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/CChallengeGame.h"
#include "engine/CGame.h"
#include "engine/CSavedGame.h"
#include "engine/EngineGlobals.h"
#include "platform/WEXCodec.h"
#include "platform/WEXResources.h"
#include "shell/flow/GameClasses.h"
#include "shell/flow/GameFlow.h"
#include "shell/players/Players.h"
#include "shell/players/Preferences.h"
#include "shell/questions/Questions.h"
#include "shell/players/Statistics.h"
#include "tests/shell/ShellTestHome.h"
#include "tests/support/shell/ShellRecordingTable.h"
#include "tests/support/FileBytes.h"

namespace {

// Messages are collected here by Record, and by the lambda in
// TheFileIsCheckedBeforeTheDealInPlayIsGivenUp. SetUp clears the list, so each case compares only
// the ids shown during that case.
std::vector<short> gShown;  // messages shown, as their string ids

// SetUp installs this as gQuestionAnswerer. It logs the question and answers 1 to every question.
// In TheFileIsCheckedBeforeTheDealInPlayIsGivenUp an answer of 1 gives up the deal in play and
// starts the challenge, while 0 keeps it.
short Record(short id) {
    gShown.push_back(id);
    return 1;
}

// A game without piles whose score the test sets.
class TestGame : public CGame {
public:
    // A score of 52 or more wins. The cases set fScore to 52 or 60 to end a deal as won.
    void ITheGame(unsigned char) override { fWinningScore = 52; }
    void IGame(unsigned char) override {}
    // The score comes only from fScore, so a case decides the outcome without moving cards.
    short Score() override { return fScore; }
    short fScore = 0;
};

// SetUp installs this as gGameMakerForTest. It ignores the game name, so every game made during a
// case is a TestGame. Game() relies on that for its cast.
CGame *MakeTestGame(const char *) { return new TestGame; }

// Writes big-endian, high byte first: 52 becomes 0x00 0x34. Both bytes must lie inside b.
void Put16(Bytes &b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
// Writes the high half first, so 0x01020304 is stored as 01 02 03 04.
void Put32(Bytes &b, size_t at, uint32_t v) {
    Put16(b, at, static_cast<uint16_t>(v >> 16));
    Put16(b, at + 2, static_cast<uint16_t>(v));
}

// A challenge record as a peer's program would write it.
Bytes PeerRecord(short kind, short rows, const char *game, int seed = 777) {
    // The record is 480 zero bytes. Layout: kind at 0, row count at 2, seed at 4, 52 at 8, and a
    // 50-byte game name from 10. Then come 32-byte rows from 60, each holding a 24-byte name, the
    // time at +24 and the score at +28. The last of 13 rows ends at 476.
    Bytes b(480, 0);
    Put16(b, 0, static_cast<uint16_t>(kind));
    Put16(b, 2, static_cast<uint16_t>(rows));
    Put32(b, 4, static_cast<uint32_t>(seed));
    Put16(b, 8, 52);
    // No terminator is copied; the zero fill supplies it. An empty name leaves the whole field
    // zero.
    memcpy(&b[10], game, strlen(game));
    // Only 13 rows fit, so a header count of 14 still writes 13 rows. A count of -1 is stored as
    // 0xFFFF and writes no rows.
    for (short r = 0; r < rows && r < 13; r++) {
        const std::string name = "P" + std::to_string(r);
        memcpy(&b[60 + 32 * r], name.c_str(), name.size());
        // Row r gets time 100 + r and score 52 - r, so row 0 is the best.
        Put32(b, 84 + 32 * r, static_cast<uint32_t>(100 + r));
        Put32(b, 88 + 32 * r, static_cast<uint32_t>(52 - r));
    }
    return b;
}

Bytes ReadRecord(const std::string &path) {
    WEXKeyFile file;
    // On any failure to open or find the record it returns an empty buffer. The comparison then
    // fails in the assertion rather than reading garbage.
    if (file.Open(path.c_str(), 2, 130, 0) != 0)
        return {};
    long size = 0;
    if (file.GetSize(KeyFileType("chal"), 123, &size) != 0)
        return {};
    // The buffer takes the stored size, so comparing it with a 480-byte expectation also checks
    // the record's length.
    Bytes b(static_cast<size_t>(size));
    file.Read(KeyFileType("chal"), 123, b.data());
    return b;
}

void WriteChallengeFile(const std::string &path, const Bytes &record) {
    // The file is removed first, so it holds this one record and nothing an earlier case wrote.
    unlink(path.c_str());
    WEXKeyFile file;
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_EQ(file.Open(path.c_str(), 1, 130, 0), 0);
    ASSERT_EQ(file.Write(KeyFileType("chal"), 123, static_cast<long>(record.size()), record.data()), 0);
}

// The old layout of a key file: a 10-byte header, one table entry, the record.
Bytes OldLayoutFile(const Bytes &record) {
    // 26 bytes: a 10-byte header whose count (1) sits at 2 and 26 at 6, then one entry. The entry
    // holds the data offset 26, the size, the type, and the id 123 in the top 16 bits of its last
    // word.
    Bytes f(26 + record.size(), 0);
    Put32(f, 2, 1);
    Put32(f, 6, 26);
    Put32(f, 10, 26);
    Put32(f, 14, static_cast<uint32_t>(record.size()));
    Put32(f, 18, static_cast<uint32_t>(KeyFileType("chal")));
    Put32(f, 22, 123u << 16);
    std::copy(record.begin(), record.end(), f.begin() + 26);
    return f;
}

// A key file of the current layout holding the challenge record and
// count - 1 small records of another type, padded with zeros to length bytes.
Bytes ChallengeFileOf(const Bytes &record, long count, size_t length = 0) {
    // The current layout has a 12-byte header and a 16-byte entry per record. For count 1 the
    // table ends at 28, the 480-byte record fills 28 to 508, and the file is 508 bytes unless
    // length asks for more.
    const size_t tableEnd = 12 + 16 * count;
    Bytes f(std::max(length, tableEnd + record.size() + 4 * (count - 1)), 0);
    // Bytes 0 and 1 are 0xFFFF here, but zero in OldLayoutFile.
    Put16(f, 0, 0xFFFF);
    Put32(f, 2, static_cast<uint32_t>(count));
    Put32(f, 6, static_cast<uint32_t>(tableEnd));
    size_t at = tableEnd;
    for (long i = 0; i < count; i++) {
        // Entry i holds offset, size, type, and a 16-bit id whose last two bytes stay zero. Entry
        // 0 is the "chal" record 123; the rest are 4-byte "xtra" records with ids 1 to count - 1.
        // With count 3 the table ends at 60, the record fills 60 to 540, and the extras sit at 540
        // and 544.
        const size_t slot = 12 + 16 * i, size = i == 0 ? record.size() : 4;
        Put32(f, slot, static_cast<uint32_t>(at));
        Put32(f, slot + 4, static_cast<uint32_t>(size));
        Put32(f, slot + 8, static_cast<uint32_t>(i == 0 ? KeyFileType("chal") : KeyFileType("xtra")));
        Put16(f, slot + 12, static_cast<uint16_t>(i == 0 ? 123 : i));
        at += size;
    }
    // Only the challenge record is copied. The extra records and any padding up to length stay
    // zero.
    std::copy(record.begin(), record.end(), f.begin() + static_cast<long>(tableEnd));
    return f;
}

class Challenge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        // Each case starts as in a process of its own: no preferences file,
        // no players and no challenge file an earlier case left.
        NoPrefsFileYet();
        // The file lives in the home folder. Removing it keeps a file from an earlier case from
        // being played.
        path = std::string(getenv("HOME")) + "/deal.chal";
        std::remove(path.c_str());
        gGameMakerForTest = MakeTestGame;
        gQuestionAnswerer = Record;
        // With no preferences file there may be no players, so Ann is added to give gPlayer a
        // name.
        GetPreferences();
        if (gNumPlayers == 0)
            AddOnePlayer("Ann", 0);
        // These globals are read by the challenge flow. Klondike is chosen, no listed deals are
        // used, no challenge is in play, and no card has moved, so no give-up question is asked
        // unless a case sets gMovedACard and gAskIfTheyWantToGiveUp.
        gGameChoice = kKlondikeId;
        gWinnableGamesOn = 0;
        gPlayingChallengeGame = 0;
        gMovedACard = 0;
        gShowStatsAfterGame = 0;
        gAskIfTheyWantToGiveUp = 0;
        strcpy(gSavedGame.fGameName, "No Game");
        gSavedGame.fWon = 0;
        gShown.clear();
        // DoNewGameStuff and WriteFile use this spec, so each case plays and writes path.
        gChallengeFileSpec.SetFileName(path.c_str());
    }
    void TearDown() override {
        // Deleting a null gGame does nothing, so cases that never started a deal are covered too.
        delete gGame;
        gGame = nullptr;
        gGameMakerForTest = nullptr;
        gQuestionAnswerer = nullptr;
        gPlayingChallengeGame = 0;
    }
    TestGame *Game() { return static_cast<TestGame *>(gGame); }
    ShellRecordingTable table;
    std::string path;
};

TEST_F(Challenge, ASavedChallengeHoldsItsFieldsBigEndianAtTheirOffsets) {
    StartAGame(0, 0);
    // The seed set on the deal in play is the one expected at offset 4.
    gGame->fDealSeed = 0x01020304;
    gChallengeGame.IChallengeGame();
    strcpy(gChallengeGame.fGameName, "Klondike");
    gChallengeGame.fNumRows = 1;
    strcpy(gChallengeGame.fRows[0].fName, "Ann");
    gChallengeGame.fRows[0].fTime = 90;
    gChallengeGame.fRows[0].fScore = -2;
    ASSERT_EQ(gChallengeGame.WriteFile(&gChallengeFileSpec, 1), 0);

    // Expected bytes: kind 1, one row, the seed, then the score -2 stored as its 32-bit two's
    // complement 0xFFFFFFFE.
    Bytes expected(480, 0);
    Put16(expected, 0, 1);
    Put16(expected, 2, 1);
    Put32(expected, 4, 0x01020304);
    Put16(expected, 8, 52);
    memcpy(&expected[10], "Klondike", 8);
    memcpy(&expected[60], "Ann", 3);
    Put32(expected, 84, 90);
    Put32(expected, 88, 0xFFFFFFFE);
    EXPECT_EQ(ReadRecord(path), expected);
    EXPECT_TRUE(gShown.empty());
}

TEST_F(Challenge, APlayedBackChallengeDealsTheSameCardsAndRanksTheResult) {
    StartAGame(0, 0);
    const int seed = gGame->fDealSeed;
    gChallengeGame.IChallengeGame();
    strcpy(gChallengeGame.fGameName, "Klondike");
    ASSERT_EQ(gChallengeGame.WriteFile(&gChallengeFileSpec, 1), 0);
    const long playedBefore = gPlayer->fGamesPlayed[kKlondikeId];

    // Game 3 is asked for, but the file names Klondike, so the file's game wins out over the
    // choice.
    gGameChoice = 3;
    ASSERT_EQ(DoNewGameStuff(3, 11000, 1, 0), 1);
    EXPECT_EQ(gPlayingChallengeGame, 1);
    EXPECT_EQ(gGameChoice, kKlondikeId);
    EXPECT_EQ(gGame->fDealSeed, seed);
    EXPECT_EQ(MakeWindowTitle(0), "Challenge: deal.chal");

    // A moved card makes the deal count as played. ADealWithoutAMoveAddsNoRow shows that without
    // one no row is added.
    gMovedACard = 1;
    gPlayer->fDealTime = 75;
    Game()->fScore = 52;
    CheckIfScoreChanged();  // won: ranked, then the next deal
    EXPECT_EQ(gPlayingChallengeGame, 0);
    EXPECT_EQ(gPlayer->fGamesPlayed[kKlondikeId], playedBefore);  // a challenge is not counted
    CChallengeGame read;
    WEXKeyFile file;
    ASSERT_EQ(read.ReadFrom(file, path.c_str()), 0);
    ASSERT_EQ(read.fNumRows, 1);
    EXPECT_STREQ(read.fRows[0].fName, gPlayer->fName);
    EXPECT_EQ(read.fRows[0].fScore, 52);
    // Only a lower bound on the time is checked.
    EXPECT_GE(read.fRows[0].fTime, 75);
    EXPECT_EQ(read.fSeed, seed);
    EXPECT_TRUE(gShown.empty());
}

TEST_F(Challenge, ADealWithoutAMoveAddsNoRow) {
    WriteChallengeFile(path, PeerRecord(1, 0, "Klondike"));
    const Bytes before = Slurp(path);
    ASSERT_EQ(DoNewGameStuff(kKlondikeId, 11000, 1, 0), 1);
    // The result is entered by hand here. With no move, the file stays byte for byte the same.
    gChallengeGame.UpdateChallengeStats();
    EXPECT_EQ(Slurp(path), before);
    EXPECT_EQ(gChallengeGame.fNumRows, 0);
}

TEST_F(Challenge, TheRankingPutsBetterScoresFirstAndEqualOnesByTime) {
    StartAGame(0, 0);
    CChallengeGame c;
    c.IChallengeGame();
    // These 13 results have scores 10 to 22, all at time 100. The best comes first, so row 0 holds
    // 22 and row 12 holds 10; kKlondikeId serves as index 12.
    for (short r = 0; r < 13; r++)
        c.EnterResult("P", static_cast<short>(10 + r), 100);
    EXPECT_EQ(c.fNumRows, 13);
    EXPECT_EQ(c.fRows[0].fScore, 22);
    EXPECT_EQ(c.fRows[kKlondikeId].fScore, 10);
    struct Case {
        short score;
        int32_t time;
        short row;  // -1: the full ranking keeps its rows
    } cases[] = {{9, 1, -1}, {10, 100, -1}, {10, 99, 12}, {16, 100, 7}, {30, 5, 0}};
    for (const Case &k : cases) {
        // A copy, so each case starts from the same full ranking.
        CChallengeGame full = c;
        EXPECT_EQ(full.EnterResult("New", k.score, k.time), k.row) << k.score << " " << k.time;
        EXPECT_EQ(full.fNumRows, 13);
        if (k.row >= 0) {
            EXPECT_STREQ(full.fRows[k.row].fName, "New");
        }
        // After any insertion, scores must never rise down the list.
        for (short r = 1; r < 13; r++)
            EXPECT_GE(full.fRows[r - 1].fScore, full.fRows[r].fScore);
    }
}

TEST_F(Challenge, DefaultNamesCountTheDealsWithTheirOrdinals) {
    StartAGame(0, 0);
    strcpy(gPlayer->fName, "P1");
    struct Case {
        int played;
        unsigned char withResult;
        const char *name;
    } cases[] = {{41, 0, "Klondike - P1's 42nd Game"}, {10, 0, "Klondike - P1's 11th Game"},
                 {12, 1, "Klondike - P1's 12th Game"}, {112, 1, "Klondike - P1's 112th Game"},
                 {20, 0, "Klondike - P1's 21st Game"}, {101, 1, "Klondike - P1's 101st Game"},
                 {2, 0, "Klondike - P1's 3rd Game"},   {INT32_MAX, 0, "Klondike - 2147483647th Game"}};
    char name[256];
    for (const Case &k : cases) {
        gPlayer->fGamesPlayed[kKlondikeId] = k.played;
        gChallengeGame.MakeFilestring(name, k.withResult);
        EXPECT_STREQ(name, k.name);
    }
}

TEST_F(Challenge, LongNamesLoseThePlayerThenAreCutAtACharacterAndNeverNameAFolder) {
    StartAGame(0, 0);
    gPlayer->fGamesPlayed[kKlondikeId] = 0;
    strcpy(gPlayer->fName, "Annabel-Lee/Smith");
    char name[256];
    gChallengeGame.MakeFilestring(name, 0);
    // This name leaves the player out entirely, while the short "A/B" stays with its slash turned
    // into '-'.
    EXPECT_STREQ(name, "Klondike - 1st Game");
    strcpy(gPlayer->fName, "A/B");
    gChallengeGame.MakeFilestring(name, 0);
    EXPECT_STREQ(name, "Klondike - A-B's 1st Game");

    char cut[64] = "Solitaire with a long name \xC3\xA9\xC3\xA9\xC3\xA9 - 1st Game";
    // The cut is checked as valid UTF-8, so it never splits a multibyte character before the
    // ellipsis.
    TidyChallengeName(cut, sizeof cut);
    EXPECT_STREQ(cut, "Solitaire with a long name \xC3\xA9\xE2\x80\xA6");  // 29 bytes, then the ellipsis
    EXPECT_TRUE(g_utf8_validate(cut, -1, nullptr));
}

// Each file another player might send: what is shown, and whether it plays.
struct Hostile {
    const char *what;
    Bytes file;   // empty: made by the case itself
    short shown;  // the message (1000 + error), 0 none
    bool plays;
};

TEST_F(Challenge, FilesFromOtherPlayersAreCheckedAndNeverChanged) {
    // The first name starts with bytes that are not valid UTF-8.
    Bytes badText = PeerRecord(1, 1, "Klondike");
    memcpy(&badText[60], "\xFF\xFE\xC3", 3);
    // Refused records show 1005. Files that are no key file at all show 1018. Unterminated or
    // invalid names and the old layout still play.
    std::vector<Hostile> cases = {
        {"record too short", Bytes(), 1005, false},
        {"rows past 13", Bytes(), 1005, false},
        {"rows below 0", Bytes(), 1005, false},
        {"not a challenge", Bytes(), 1005, false},
        {"no such game", Bytes(), 1005, false},
        {"game name without NUL", Bytes(), 1005, false},
        {"names without NUL", Bytes(), 0, true},
        {"invalid UTF-8 name", Bytes(), 0, true},
        {"old layout", Bytes(), 0, true},
        {"not a key file", Bytes{'h', 'e', 'l', 'l', 'o'}, 1018, false},
        {"FIFO", Bytes(), 1018, false},
        {"missing", Bytes(), 1018, false},
    };
    for (Hostile &k : cases) {
        SCOPED_TRACE(k.what);
        unlink(path.c_str());
        const std::string what = k.what;
        if (what == "record too short")
            WriteChallengeFile(path, Bytes(200, 0));
        if (what == "rows past 13")
            WriteChallengeFile(path, PeerRecord(1, 14, "Klondike"));
        if (what == "rows below 0")
            WriteChallengeFile(path, PeerRecord(1, -1, "Klondike"));
        if (what == "not a challenge")
            WriteChallengeFile(path, PeerRecord(2, 1, "Klondike"));
        if (what == "no such game")
            WriteChallengeFile(path, PeerRecord(1, 1, "Klondyke"));
        if (what == "game name without NUL") {
            // The game field, bytes 10 to 59, is filled with 'k' and has no NUL before the rows.
            Bytes b = PeerRecord(1, 1, "");
            memset(&b[10], 'k', 50);
            WriteChallengeFile(path, b);
        }
        if (what == "names without NUL") {
            Bytes b = PeerRecord(1, 2, "Klondike");
            memset(&b[60], 'x', 24);
            WriteChallengeFile(path, b);
        }
        if (what == "invalid UTF-8 name")
            WriteChallengeFile(path, badText);
        if (what == "old layout")
            Spit(path, OldLayoutFile(PeerRecord(1, 1, "Klondike")));
        if (what == "FIFO") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        if (!k.file.empty())
            Spit(path, k.file);
        // Reading a FIFO with no writer would block, so it gets no snapshot.
        const Bytes before = what == "FIFO" ? Bytes() : Slurp(path);
        gShown.clear();
        gGameChoice = 3;
        gPlayingChallengeGame = 0;
        // A deal of game 3 is in play, which a refused file must leave untouched.
        StartAGame(0, 0);
        const CGame *inPlay = gGame;
        const long played = gPlayer->fGamesPlayed[3];
        EXPECT_EQ(DoNewGameStuff(3, 11000, 1, 0), k.plays ? 1 : 0);
        EXPECT_EQ(gShown, k.shown ? std::vector<short>{k.shown} : std::vector<short>{});
        EXPECT_EQ(gPlayingChallengeGame, k.plays ? 1 : 0);
        // 12 is Klondike's id, taken from the file. A refused file keeps choice 3.
        EXPECT_EQ(gGameChoice, k.plays ? 12 : 3);
        if (!k.plays) {
            EXPECT_EQ(gGame, inPlay) << "a refused file leaves the deal in play";
        }
        if (what != "FIFO") {
            EXPECT_EQ(Slurp(path), before);
        }
        EXPECT_EQ(gPlayer->fGamesPlayed[3], played);
        if (k.plays) {
            for (short r = 0; r < gChallengeGame.fNumRows; r++) {
                EXPECT_LT(strlen(gChallengeGame.fRows[r].fName), 24u);
                char shown[64];
                CChallengeGame::DisplayName(gChallengeGame.fRows[r], shown, sizeof shown);
                // Even the name of invalid bytes must display as valid UTF-8.
                EXPECT_TRUE(g_utf8_validate(shown, -1, nullptr));
            }
        }
        // Removing the file also keeps the FIFO from reaching the next case.
        unlink(path.c_str());
    }
}

// A challenge file is one deal and a ranking: a file much larger, or one whose
// header claims more entries, is refused before its table is read.
TEST_F(Challenge, FilesLargerThanAnyChallengeAreRefusedBeforeTheyAreRead) {
    const Bytes record = PeerRecord(1, 1, "Klondike");
    constexpr long kBytes = CChallengeRecord::kMaxFileBytes, kEntries = CChallengeRecord::kMaxEntries;
    Bytes claims100M = ChallengeFileOf(record, 1);
    // A one-entry file whose header count is overwritten.
    Put32(claims100M, 2, 100000000);
    struct Case {
        const char *what;
        Bytes file;
        short shown;  // the message (1000 + error), 0 none
    } cases[] = {
        {"the largest file read", ChallengeFileOf(record, kEntries, kBytes), 0},
        {"one byte larger", ChallengeFileOf(record, 1, kBytes + 1), 1005},
        {"one entry more", ChallengeFileOf(record, kEntries + 1), 1005},
        {"a small file claiming 100,000,000 entries", claims100M, 1005},
        // The table would reach to the end of the file: 2 GB to read.
        {"a sparse 2 GB file claiming 134,217,725 entries", Bytes(), 1005},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (!k.file.empty()) {
            Spit(path, k.file);
        } else {
            // The table end is 12 + 16 * 134217725 = 2147483612. That is within 35 bytes of the
            // INT32_MAX length set by truncate, which extends the file with a hole instead of
            // data.
            Bytes header = ChallengeFileOf(record, 1);
            Put32(header, 2, 134217725);
            Put32(header, 6, 12 + 16 * 134217725u);
            Spit(path, header);
            ASSERT_EQ(truncate(path.c_str(), INT32_MAX), 0);
        }
        // Equal size and modification time before and after show that the file was not written.
        struct stat before;
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        gShown.clear();
        gGameChoice = 3;
        gPlayingChallengeGame = 0;
        StartAGame(0, 0);
        const CGame *inPlay = gGame;
        EXPECT_EQ(DoNewGameStuff(3, 11000, 1, 0), k.shown ? 0 : 1);
        EXPECT_EQ(gShown, k.shown ? std::vector<short>{k.shown} : std::vector<short>{});
        if (k.shown) {
            EXPECT_EQ(gGame, inPlay) << "a refused file leaves the deal in play";
        }
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_TRUE(after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec)
            << "the file is not written";
        unlink(path.c_str());
    }
}

// The file may change while its deal is played: the result goes only into a
// file that is still no larger than a challenge file.
TEST_F(Challenge, AResultIsNotWrittenIntoAFileThatGrewPastAChallengesSize) {
    WriteChallengeFile(path, PeerRecord(1, 0, "Klondike"));
    ASSERT_EQ(DoNewGameStuff(kKlondikeId, 11000, 1, 0), 1);
    // The file is replaced while its deal is in play, one byte past the limit.
    Spit(path, ChallengeFileOf(PeerRecord(1, 0, "Klondike"), 1, CChallengeRecord::kMaxFileBytes + 1));
    const Bytes before = Slurp(path);
    gMovedACard = 1;
    Game()->fScore = 60;
    UpdateStats(1);
    // A won result shows 1019 and leaves the grown file as it is.
    EXPECT_EQ(gShown, std::vector<short>{1019});
    EXPECT_EQ(Slurp(path), before);
}

// Only a file that can be played asks whether the deal in play is given up.
TEST_F(Challenge, TheFileIsCheckedBeforeTheDealInPlayIsGivenUp) {
    StartAGame(0, 0);
    // A moved card together with asking switched on would normally raise question 11000.
    gMovedACard = 1;
    gAskIfTheyWantToGiveUp = 1;
    const CGame *inPlay = gGame;
    const long played = gPlayer->fGamesPlayed[kKlondikeId];
    WriteChallengeFile(path, PeerRecord(1, 1, "Klondyke"));
    EXPECT_EQ(DoNewGameStuff(kKlondikeId, 11000, 1, 0), 0);
    EXPECT_EQ(gShown, std::vector<short>{1005}) << "refused without asking";
    EXPECT_EQ(gGame, inPlay);
    EXPECT_EQ(gMovedACard, 1);
    EXPECT_EQ(gPlayer->fGamesPlayed[kKlondikeId], played) << "no loss counted";

    WriteChallengeFile(path, PeerRecord(1, 1, "Klondike"));
    gShown.clear();
    // Answering 0 keeps the deal in play and starts no challenge.
    gQuestionAnswerer = [](short id) -> short {
        gShown.push_back(id);
        return 0;
    };
    EXPECT_EQ(DoNewGameStuff(kKlondikeId, 11000, 1, 0), 0);
    EXPECT_EQ(gShown, std::vector<short>{11000});
    EXPECT_EQ(gGame, inPlay) << "the deal is kept";
    EXPECT_EQ(gPlayingChallengeGame, 0);

    // Answering 1 gives up the deal. That counts as a played game, and the challenge plays with
    // the file's one row.
    gQuestionAnswerer = Record;
    gShown.clear();
    EXPECT_EQ(DoNewGameStuff(kKlondikeId, 11000, 1, 0), 1);
    EXPECT_EQ(gShown, std::vector<short>{11000});
    EXPECT_EQ(gPlayingChallengeGame, 1);
    EXPECT_EQ(gPlayer->fGamesPlayed[kKlondikeId], played + 1) << "the deal given up is counted";
    EXPECT_EQ(gChallengeGame.fNumRows, 1);
}

TEST_F(Challenge, AReadOnlyChallengePlaysAndItsResultIsRefusedWithAMessage) {
    WriteChallengeFile(path, PeerRecord(1, 1, "Klondike"));
    // Reading still works on the read-only file, so the deal plays. Only writing the result must
    // fail.
    chmod(path.c_str(), 0400);
    const Bytes before = Slurp(path);
    ASSERT_EQ(DoNewGameStuff(kKlondikeId, 11000, 1, 0), 1);
    EXPECT_EQ(gPlayingChallengeGame, 1);
    EXPECT_TRUE(gShown.empty());
    // Root bypasses file permissions, so the write would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    gMovedACard = 1;
    Game()->fScore = 60;
    UpdateStats(1);
    EXPECT_EQ(gShown, std::vector<short>{1006});
    EXPECT_EQ(Slurp(path), before);
}

TEST_F(Challenge, AResumedChallengeWhoseFileIsGoneIsNeverWrittenTo) {
    WriteChallengeFile(path, PeerRecord(1, 0, "Klondike"));
    ASSERT_EQ(DoNewGameStuff(kKlondikeId, 11000, 1, 0), 1);
    ASSERT_EQ(gPlayingChallengeGame, 1);
    // Saving records the challenge path and flag in gSavedGame.
    gGame->SaveGame();
    EXPECT_STREQ(gSavedGame.fChallengePath, path.c_str());
    EXPECT_EQ(gSavedGame.fChallenge, 1);
    unlink(path.c_str());
    gShown.clear();
    // Loading after the file is gone shows 1018 and leaves challenge mode, so no result is written
    // to the path.
    gSavedGame.Load();
    EXPECT_EQ(gShown, std::vector<short>{1018});
    EXPECT_EQ(gPlayingChallengeGame, 0);
}

}  // namespace

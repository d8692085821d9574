// The preferences file and the players in it: first runs, saves, damaged
// files kept as .bak, a file that cannot be reached, and adding, choosing
// and deleting players. Runs without a display on recording views.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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
#include "shell/GameFlow.h"
#include "shell/Players.h"
#include "shell/Preferences.h"
#include "shell/Questions.h"
#include "rendering/WindowSizes.h"
#include "tests/support/shell/ShellRecordingTable.h"
#include "tests/shell/ShellTestHome.h"

namespace {

using Bytes = std::vector<unsigned char>;
const int kPref = KeyFileType("pref"), kWins = KeyFileType("Wins"), kPlyr = KeyFileType("plyr");

const char *gNextName = "Player";
const char *AnswerName(unsigned char) { return gNextName; }

bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

Bytes PlayerBytes(const char *name) {
    CPlayer p;
    p.IPlayer(name);
    Bytes b(CPlayer::kRecordSize);
    WEXCodec c(b.data(), b.size());
    p.Put(c);
    return b;
}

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
    char *text = nullptr;
    return GetStringResource(static_cast<short>(11000 + game), &text) ? SeedsFromText(text) : WinnableList();
}

class PrefsFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseTestHomeAndData(); }
    void SetUp() override {
        gDatabaseFile.Close();
        path = PrefsFilePath();
        std::remove(path.c_str());
        std::remove((path + ".bak").c_str());
        delete gGame;
        gGame = nullptr;
        gPlayer = nullptr;
        gNumPlayers = 0;
        gPlayerNameAnswerer = AnswerName;
        gNextName = "Player";
    }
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
            ASSERT_EQ(file.Write(r.first.first, r.first.second, static_cast<long>(r.second.size()), r.second.data()), 0);
        file.Close();
    }
    long SizeOf(int type, short id) {
        long size = -1;
        return gDatabaseFile.GetSize(type, id, &size) == 0 ? size : -1;
    }
    // Start-up's share: the file, then the players.
    void Start() {
        gQuestionAnswerer = [](short) -> short { return 1; };  // no window to ask in
        GetPreferences();
        gNumPlayers = gPrefsData->fNumPlayers;
        if (CountPlayerRecords() != gNumPlayers) gNumPlayers = CountPlayerRecords();
        if (gNumPlayers > 0) {
            LoadAllPlayers();
            SetUpPlayersMenu();
        }
        if (gNumPlayers == 0) AddOnePlayer("", 0);
        gShowStatsAfterGame = 0;
    }
    std::string path;
    ShellRecordingTable table;
};

TEST_F(PrefsFile, AFirstRunIsSavedAndFoundAgain) {
    Start();
    EXPECT_EQ(gGameChoice, 13) << "the first-run game id";
    EXPECT_STREQ(gPlayer->fName, "Player");
    for (short game = 0; game < kWinnableListCount; game++) {
        EXPECT_FALSE(gWinnableGames[game].empty()) << game;
        EXPECT_EQ(gWinnableGames[game], Listed(game)) << "game " << game << " starts from its default list";
    }
    gWinnableGames[12] = {1, 2, 3};
    SavePrefsData();
    EXPECT_EQ(SizeOf(kPref, 0), 51264);
    EXPECT_EQ(SizeOf(kWins, 0), static_cast<long>(4 * (1 + Listed(0).size())));
    EXPECT_EQ(SizeOf(kWins, 12), 16);
    EXPECT_EQ(SizeOf(kPlyr, gPlayer->fPlyrKey), 27924);

    gWinnableGames[12].clear();
    Start();
    EXPECT_EQ(gNumPlayers, 1);
    EXPECT_STREQ(gPrefsData->fPlayerName, "Player");
    EXPECT_EQ(gWinnableGames[12], (WinnableList{1, 2, 3}));
    EXPECT_FALSE(Exists(path + ".bak"));
}

TEST_F(PrefsFile, ADamagedFileIsKeptAsBakAndReplaced) {
    struct Case { const char *what; Bytes pref; bool keyFile; };
    Bytes shortPref = PrefsBytes();
    shortPref.pop_back();
    const Case cases[] = {
        {"51263 bytes", shortPref, true},
        {"version 2", PrefsBytes(2), true},
        {"not a key file", Bytes(300, 0xEE), false},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.keyFile) {
            MakeFile({{{kPref, 0}, c.pref}, {{kPlyr, 7}, PlayerBytes("Kept")}});
        } else {
            FILE *f = std::fopen(path.c_str(), "wb");
            std::fwrite(c.pref.data(), 1, c.pref.size(), f);
            std::fclose(f);
        }
        struct stat before;
        stat(path.c_str(), &before);
        testing::internal::CaptureStderr();
        Start();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("preferences file was damaged"), std::string::npos) << c.what << ": error 7";
        struct stat bak;
        ASSERT_EQ(stat((path + ".bak").c_str(), &bak), 0) << c.what;
        EXPECT_EQ(bak.st_size, before.st_size) << c.what;
        EXPECT_EQ(SizeOf(kPref, 0), -1) << c.what << ": a fresh file";
        EXPECT_EQ(gNumPlayers, 1) << c.what << ": the first player is asked for";
    }
}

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
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << "nothing deleted";
    EXPECT_FALSE(Exists(path + ".bak"));
    rmdir(path.c_str());
}

TEST_F(PrefsFile, DeletePrefsOptionStartsAfresh) {
    MakeFile({{{kPref, 0}, PrefsBytes()}, {{kPlyr, 3}, PlayerBytes("Old")}});
    vantu_insertconfig("deleteprefs", "1");
    Start();
    vantu_insertconfig("deleteprefs", "0");
    EXPECT_STREQ(gPlayer->fName, "Player");
    EXPECT_EQ(gGameChoice, 13);
    EXPECT_FALSE(Exists(path + ".bak"));
}

TEST_F(PrefsFile, StoredValuesOutOfRangeAreReplaced) {
    Bytes pref = PrefsBytes();
    pref[2] = 0;
    pref[3] = 9;  // window size
    pref[16] = 0;
    pref[17] = 40;  // game id
    Bytes wins = {0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 2};  // five announced, two held
    MakeFile({{{kPref, 0}, pref}, {{kWins, 3}, wins}, {{kWins, 4}, Bytes{0, 0}}});
    Start();
    EXPECT_EQ(gWindowSize, 1) << "the first-run size of no screen";
    EXPECT_EQ(gWindowWidth, WindowSizeRow(1)->tableWidth) << "dimensions from the size table";
    EXPECT_EQ(gGameChoice, 12);
    EXPECT_EQ(gWinnableGames[3], (WinnableList{1, 2}));
    EXPECT_EQ(gWinnableGames[4], Listed(4)) << "an unreadable record gives way to the default list";
    EXPECT_FALSE(Exists(path + ".bak"));
}

TEST_F(PrefsFile, EveryTenthSavePacksTheFile) {
    Start();
    for (int save = 1; save <= 20; save++) {
        SavePrefsData();
        EXPECT_EQ(gPrefsData->fSaveCounter, save % 10) << save;
        WEXKeyInfo info{};
        gDatabaseFile.GetInfo(&info);
        if (save % 10 == 0) {
            EXPECT_EQ(info.fileSize, info.packedSize) << save;
        }
    }
}

TEST_F(PrefsFile, ADamagedPlayerRecordEndsTheProgramAndKeepsTheFile) {
    MakeFile({{{kPref, 0}, PrefsBytes()}, {{kPlyr, 3}, Bytes(100, 1)}});
    EXPECT_EXIT(Start(), testing::ExitedWithCode(1), "player record is damaged");
    EXPECT_TRUE(Exists(path + ".bak"));
    EXPECT_FALSE(Exists(path));
}

TEST_F(PrefsFile, TenPlayersAreLoadedAndFurtherRecordsStayUntouched) {
    std::vector<std::pair<std::pair<int, short>, Bytes>> records = {{{kPref, 0}, PrefsBytes()}};
    std::vector<std::string> names;
    for (short i = 0; i < 12; i++) {
        names.push_back("P" + std::to_string(i));
        records.push_back({{kPlyr, static_cast<short>(100 + i)}, PlayerBytes(names.back().c_str())});
    }
    MakeFile(records);
    Start();
    EXPECT_EQ(gNumPlayers, 10);
    SavePrefsData();
    long count = 0;
    gDatabaseFile.Count(kPlyr, &count);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(gPlayers[9].fPlyrKey, 109) << "saved under the id it was read from";
}

TEST_F(PrefsFile, PlayersAreAddedChosenAndDeleted) {
    Start();
    AddOnePlayer("Ann", 0);
    AddOnePlayer("Bob", 0);
    EXPECT_STREQ(gPlayer->fName, "Bob");
    EXPECT_EQ(gNumPlayers, 3);
    testing::internal::CaptureStderr();
    AddOnePlayer("Ann", 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already exists"), std::string::npos);
    EXPECT_EQ(gNumPlayers, 3);

    gPlayer->fWins[12] = 4;
    ChangeCurrentPlayer("Ann", 1);
    EXPECT_STREQ(gPlayer->fName, "Ann");
    ASSERT_NE(gGame, nullptr) << "the player's game is dealt";
    int cards = 0;
    for (short p = 1; p <= gGame->fNumPiles; p++) cards += gGame->Pile(p)->GetNumberOfCards();
    EXPECT_EQ(cards, 52) << "a player without a game in progress gets a fresh deal";
    ChangeCurrentPlayer("Nobody", 1);
    EXPECT_STREQ(gPlayer->fName, "Ann") << "an unknown name keeps the current player";

    // Ann is in slot 1 of three: the last slot moves into hers.
    const short annKey = gPlayer->fPlyrKey;
    DeleteCurrentPlayer();
    EXPECT_EQ(gNumPlayers, 2);
    EXPECT_STREQ(gPlayers[1].fName, "Bob");
    EXPECT_EQ(gPlayers[1].fWins[12], 4);
    EXPECT_STREQ(gPlayer->fName, "Player") << "slot 0 becomes current";
    EXPECT_EQ(gDatabaseFile.Exists(kPlyr, annKey), kKFNotFound);
    long saves = 0;
    gDatabaseFile.Count(KeyFileType("save"), &saves);
    EXPECT_EQ(saves, 1) << "Ann's deal is gone; the deal just dealt for Player is kept";

    DeleteCurrentPlayer();
    gNextName = "Cy";
    DeleteCurrentPlayer();
    EXPECT_EQ(gNumPlayers, 1) << "the last player is replaced at once";
    EXPECT_STREQ(gPlayer->fName, "Cy");
    EXPECT_NE(gGame, nullptr);
}

TEST_F(PrefsFile, NamesFromTheDialog) {
    Start();
    struct Case { const char *typed; const char *stored; };
    const Case cases[] = {
        {"", "Player"},                                    // an empty entry: string 803
        {"Twenty characters ok", "Twenty characters ok"},  // exactly twenty
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // 22 bytes: cut whole
    };
    for (const Case &c : cases) {
        char name[22] = "before";
        gNextName = c.typed;
        GetPlayerName(name, 0);
        EXPECT_STREQ(name, c.stored) << c.typed;
    }
    char name[22] = "before";
    gNextName = nullptr;  // Cancel
    GetPlayerName(name, 0);
    EXPECT_STREQ(name, "before");
    GetPlayerName(name, 1);
    EXPECT_STREQ(name, "Player") << "the first player always gets a name";

    for (int i = gNumPlayers; i < 10; i++) AddOnePlayer(("N" + std::to_string(i)).c_str(), 0);
    EXPECT_EQ(gNumPlayers, 10);
    AddOnePlayer("Eleven", 0);
    EXPECT_EQ(gNumPlayers, 10);
}

}  // namespace

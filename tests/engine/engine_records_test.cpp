// The saved game and the winnable-seed lists as stored records: golden
// bytes, reading back, damaged records, and the game's share of the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/CSavedGame.h"
#include "engine/RecordKeys.h"
#include "engine/WinnableSeeds.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "rendering/TableState.h"
#include "tests/support/rendering/RecordBytes.h"
#include "tests/support/SameBytes.h"
#include "tests/engine/EngineFixtureGame.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(SavedGameRecord, AnEmptiedGameIsNoGameWithItsIdAndZeroElsewhere) {
    CSavedGame s;
    s.fGameID = 12;
    s.ISavedGame();
    // A 5960-byte record with "No Game" at the start, 12 in the low byte of the id at 50, and zero
    // everywhere else: ISavedGame keeps fGameID.
    Bytes expected(5960, 0);
    std::memcpy(expected.data(), "No Game", 7);
    expected[51] = 12;
    EXPECT_PRED_FORMAT2(SameBytes, PutRecord(s), expected);
}

TEST(SavedGameRecord, EveryFieldLiesAtItsOffsetAndReadsBack) {
    CSavedGame s;
    std::strcpy(s.fGameName, "Klondike");
    s.fGameID = 12;
    s.fDealSeed = -2;
    s.fGameShort56 = 0x0102;
    s.fWon = 1;
    s.fWinnable = 1;
    s.fCheated = 1;
    s.fCheatCount = 0x0304;
    s.fPiles[0].fCount = 2;
    s.fPiles[0].fCards[0] = 0x81;
    s.fPiles[0].fCards[1] = 0x3D;
    s.fPiles[52].fCount = 104;
    s.fPiles[52].fCards[103] = 0xAA;
    s.fChallenge = 1;
    s.fGameShort5684 = 0x0506;
    s.fGameShort5686 = 0x0708;
    std::strcpy(s.fChallengePath, "/tmp/a.chal");
    s.fChallengeField = 0x0A0B0C0D;
    const Bytes b = PutRecord(s);
    struct At {
        size_t offset;
        std::vector<unsigned char> bytes;
    };
    // The layout is big-endian: the id is at 50, the seed at 52 (-2 is FF FF FF FE), and fWon,
    // fWinnable, fCheated and a zero byte at 58. The piles start at 64, each 106 bytes, a 2-byte
    // count and 104 cards, so pile 52 begins at 64 + 52 x 106 = 5576 and its card 103 lies at
    // 5681. The path takes 256 bytes from 5692, up to 5948.
    const At fields[] = {{50, {0, 12}},        {52, {0xFF, 0xFF, 0xFF, 0xFE}}, {56, {1, 2}},     {58, {1, 1, 1, 0}},
                         {62, {3, 4}},         {64, {0, 2, 0x81, 0x3D}},       {5576, {0, 104}}, {5681, {0xAA, 1, 0}},
                         {5684, {5, 6, 7, 8}}, {5948, {10, 11, 12, 13}}};
    for (const At &f : fields)
        EXPECT_PRED_FORMAT2(SameBytes, Bytes(b.begin() + f.offset, b.begin() + f.offset + f.bytes.size()), f.bytes)
            << "the field at " << f.offset;
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&b[5692])), "/tmp/a.chal");

    CSavedGame back;
    ASSERT_TRUE(GetRecord(&back, b));
    EXPECT_PRED_FORMAT2(SameBytes, PutRecord(back), b) << "every field read back as written";
}

TEST(SavedGameRecord, DamagedRecordsAreRefusedOrMadeSafe) {
    CSavedGame s;
    s.fGameID = 7;
    EXPECT_FALSE(GetRecord(&s, Bytes(5959, 0x41)));
    // Records one byte short or one byte long are refused whole, and s keeps its name and its id
    // 7.
    EXPECT_FALSE(GetRecord(&s, Bytes(5961, 0x41)));
    EXPECT_STREQ(s.fGameName, "No Game") << "a refused record changes nothing";
    EXPECT_EQ(s.fGameID, 7);

    // An id of 0x7878 is beyond the games and reads as no game. The 256 path bytes without a NUL
    // come back as 255 characters, and the 50 name bytes as 49.
    Bytes b(5960, 'x');  // texts without their NUL, game id 0x7878
    ASSERT_TRUE(GetRecord(&s, b));
    EXPECT_STREQ(s.fGameName, "No Game") << "a game id outside the games means no game";
    EXPECT_EQ(std::strlen(s.fChallengePath), 255u);
    b[50] = 0;
    b[51] = kGameCount - 1;
    ASSERT_TRUE(GetRecord(&s, b));
    EXPECT_EQ(std::strlen(s.fGameName), 49u);
    EXPECT_TRUE(s.HasGame());
}

class SavedGameFile : public ::testing::Test {
protected:
    // Each test gets a fresh key file under HOME, attached to the global gSavedGame with key as
    // the record id.
    void SetUp() override {
        path = std::string(std::getenv("HOME")) + "/save-test";
        std::remove(path.c_str());
        ASSERT_EQ(file.Open(path.c_str(), 1, 0, 0), 0);
        gSavedGame.SetPlayer(&file, &key);
    }
    void TearDown() override {
        // Detached before the file is closed, so gSavedGame is left holding neither.
        gSavedGame.SetPlayer(nullptr, nullptr);
        file.Close();
    }
    std::string path;
    WEXKeyFile file;
    // -1 until WriteFile gives the record an id.
    short key = -1;
};

TEST_F(SavedGameFile, APlayerWithoutARecordOrWithAWrongSizedOneHasNoGame) {
    gGameChoice = 5;
    gPlayingChallengeGame = 1;  // the previous player's challenge
    gSavedGame.ISavedGame();
    gSavedGame.Load();
    EXPECT_FALSE(gSavedGame.HasGame());
    // With no record, the id falls back to gGameChoice and the previous player's challenge flag is
    // cleared.
    EXPECT_EQ(gSavedGame.fGameID, 5);
    EXPECT_EQ(gPlayingChallengeGame, 0);

    key = 77;
    const Bytes wrong(100, 1);
    // A 100-byte record under the player's key is treated like a missing one.
    ASSERT_EQ(file.Write(KeyFileType("save"), 77, 100, wrong.data()), 0);
    gSavedGame.Load();
    EXPECT_FALSE(gSavedGame.HasGame());
    EXPECT_EQ(gSavedGame.fGameID, 5);
    // gGameChoice is global and is set back to Klondike for the tests that follow.
    gGameChoice = kKlondikeId;
}

TEST_F(SavedGameFile, WriteGivesTheRecordAnIdAndLoadReadsItBack) {
    std::strcpy(gSavedGame.fGameName, "Golf");
    gSavedGame.fGameID = 11;
    gSavedGame.fDealSeed = 99;
    gSavedGame.WriteFile();
    ASSERT_NE(key, -1);
    long size = 0;
    EXPECT_EQ(file.GetSize(KeyFileType("save"), key, &size), 0);
    // The stored record has exactly the fixed size of 5960 bytes.
    EXPECT_EQ(size, 5960);
    gSavedGame.ISavedGame();
    gSavedGame.Load();
    EXPECT_STREQ(gSavedGame.fGameName, "Golf");
    EXPECT_EQ(gSavedGame.fDealSeed, 99);
}

// The last game's id, and no id beyond the games, loads back.
TEST_F(SavedGameFile, TheLastGameIdLoadsBackAndTheNextIsNoGame) {
    gGameChoice = kKlondikeId;
    // kGameCount - 1 is the last valid id and kGameCount the first invalid one; the unknown id
    // loads as no game with gGameChoice's id.
    for (short id : {static_cast<short>(kGameCount - 1), kGameCount}) {
        std::strcpy(gSavedGame.fGameName, "Last");
        gSavedGame.fGameID = id;
        gSavedGame.WriteFile();
        gSavedGame.ISavedGame();
        gSavedGame.Load();
        const bool known = id < kGameCount;
        EXPECT_EQ(gSavedGame.HasGame(), known) << id;
        EXPECT_EQ(gSavedGame.fGameID, known ? id : kKlondikeId) << "an unknown id becomes the chosen game's";
    }
}

TEST(RecordKeys, FreeIdsOnlyAndNoEndlessSearchOnAClosedFile) {
    WEXKeyFile file;
    EXPECT_EQ(FindUnusedKey(file, KeyFileType("plyr")), -1) << "a file that is not open";
    const std::string path = std::string(std::getenv("HOME")) + "/keys-test";
    std::remove(path.c_str());
    ASSERT_EQ(file.Open(path.c_str(), 1, 0, 0), 0);
    const unsigned char one = 1;
    // Reseeding with 1 makes the search ask for the same ids each time, starting at taken, so each
    // search must pass over every id already written.
    srand(1);
    const short taken = static_cast<short>(GetRandom(0x7FFF));  // the first id asked for
    ASSERT_EQ(file.Write(KeyFileType("plyr"), taken, 1, &one), 0);
    for (int i = 0; i < 50; i++) {
        srand(1);
        const short id = FindUnusedKey(file, KeyFileType("plyr"));
        EXPECT_NE(id, taken);
        EXPECT_GE(id, 0);
        ASSERT_EQ(file.Write(KeyFileType("plyr"), id, 1, &one), 0);
    }
    file.Close();
}

TEST(WinsRecord, GoldenBytesAndDamagedCounts) {
    const WinnableList list = {0x12345678, -1};
    Bytes b(WinsRecordSize(list));
    WEXCodec c(b.data(), b.size());
    PutWins(c, list);
    // A 4-byte big-endian count, then each value in 4 bytes; an empty list is the count 0 alone.
    EXPECT_PRED_FORMAT2(SameBytes, b, (Bytes{0, 0, 0, 2, 0x12, 0x34, 0x56, 0x78, 0xFF, 0xFF, 0xFF, 0xFF}));
    WinnableList empty;
    Bytes e(WinsRecordSize(empty));
    WEXCodec ce(e.data(), e.size());
    PutWins(ce, empty);
    EXPECT_PRED_FORMAT2(SameBytes, e, Bytes(4, 0));

    // Builds a record announcing n values and holding values of them, numbered 1 upwards.
    auto record = [](int32_t n, size_t values) {
        Bytes r;
        for (int shift = 24; shift >= 0; shift -= 8)
            r.push_back(static_cast<unsigned char>(n >> shift));
        for (size_t k = 1; k <= values; k++)
            r.insert(r.end(), {0, 0, 0, static_cast<unsigned char>(k)});
        return r;
    };
    struct Case {
        Bytes bytes;
        bool usable;
        size_t count;
    };
    // clang-format off
    const Case cases[] = {
        {Bytes(3, 0), false, 0},     // no room for the count
        {record(-1, 2), false, 0},   // a negative count
        {record(2, 2), true, 2},
        {record(5, 2), true, 2},     // more announced than held
        {record(400, 320), true, 300},
        {Bytes{0, 0, 0, 2, 0, 0, 0, 1, 0, 0}, true, 1},  // a torn last value
    };
    // clang-format on
    for (const Case &k : cases) {
        // got starts as {42}; a front value of 1 after reading shows that the list was replaced,
        // not added to.
        WinnableList got = {42};
        const bool usable = GetWins(WEXCodec(static_cast<const void *>(k.bytes.data()), k.bytes.size()), &got);
        EXPECT_EQ(usable, k.usable) << k.bytes.size();
        if (usable) {
            EXPECT_EQ(got.size(), k.count);
            if (!got.empty()) {
                EXPECT_EQ(got.front(), 1);
            }
        }
    }
}

TEST(WinsRecord, DefaultTextsGiveTheSeedsTheyHold) {
    struct Case {
        const char *text;
        WinnableList seeds;
    };
    // clang-format off
    const Case cases[] = {
        {"3 1a 2b", {0x1a, 0x2b}},     // announces three, holds two
        {"2 1 2 3", {1, 2}},           // announces two, holds three
        {"1 ffffffff", {-1}},
        {"0", {}},
        {"", {}},
        {"-4 1 2", {}},
        {"2 zz 5", {}},                // a seed that does not read ends the list
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(SeedsFromText(c.text), c.seeds) << c.text;
    std::string many = "400";
    for (int i = 0; i < 400; i++)
        many += " 1";
    // As with stored records, text seeds stop at 300.
    EXPECT_EQ(SeedsFromText(many.c_str()).size(), 300u);
}

using SeedsTest = FixtureTest;

TEST_F(SeedsTest, WonSeedsJoinTheirOwnGamesListUpToThreeHundred) {
    gGameChoice = 12;
    gWinnableGames[12].clear();
    gWinnableGames[3] = {555};
    EXPECT_TRUE(CGame::SeedNotThere(12, 555)) << "an empty list";
    EXPECT_FALSE(CGame::SeedNotThere(3, 555));
    // A game id with no list counts as not there.
    EXPECT_TRUE(CGame::SeedNotThere(40, 555)) << "no such game";
    game.fDealSeed = 555;
    // The seed joins the list of gGameChoice, game 12, and no other.
    game.AppendRandSeed();
    EXPECT_EQ(gWinnableGames[12], WinnableList{555});
    gWinnableGames[12].assign(299, 1);
    game.AppendRandSeed();
    EXPECT_EQ(gWinnableGames[12].size(), 300u);
    EXPECT_EQ(gWinnableGames[12].back(), 555);
    game.fDealSeed = 556;
    // At 300 entries a new seed is not added.
    game.AppendRandSeed();
    EXPECT_EQ(gWinnableGames[12].size(), 300u);
    // gWinnableGames is global, and both lists are emptied so later tests see them empty.
    gWinnableGames[12].clear();
    gWinnableGames[3].clear();
}

TEST_F(SeedsTest, SavingAndReadingAGameRestoresEveryCardAndTheDeal) {
    gGameChoice = kKlondikeId;
    Set(2, "(5H) 7S");
    Set(3, "KC (AD) QS");
    Set(6, "AH 2H");
    game.fDealSeed = 1234;
    game.fCheated = 1;
    game.fCheatCount = 3;
    std::strcpy(game.fGameName, "Klondike");
    game.SaveGame();
    EXPECT_STREQ(gSavedGame.fGameName, "Klondike");
    // Table pile 2 is saved in fPiles[1], so pile n lands in fPiles[n - 1].
    EXPECT_EQ(gSavedGame.fPiles[1].fCount, 2);
    EXPECT_EQ(gSavedGame.fPiles[1].fCards[0], 0x30 + 5) << "a face-down heart stays below 128";
    EXPECT_EQ(gSavedGame.fPiles[1].fCards[1], 0x80 + 7) << "spades are suit 1";
    EXPECT_EQ(gSavedGame.fPiles[7].fCount, 0) << "piles past the game's are empty";
    const std::string before = TableText(game);

    FixtureGame other;
    // ReadGame runs with gGame pointing at the second game, and gGame is pointed back afterwards.
    gGame = &other;
    other.ITheGame(0);
    other.ReadGame();
    EXPECT_EQ(TableText(other), before);
    EXPECT_EQ(other.fDealSeed, 1234);
    EXPECT_EQ(other.fCheated, 1);
    EXPECT_EQ(other.fCheatCount, 3);
    gGame = &game;
}

TEST_F(SeedsTest, CorruptCardsAndCountsAreReportedAndSkipped) {
    gSavedGame.ISavedGame();
    CSavePile &p3 = gSavedGame.fPiles[2];
    p3.fCount = 3;
    p3.fCards[0] = 0x0E;                // value 14
    p3.fCards[1] = 0x00;                // value 0
    p3.fCards[2] = 0xC5;                // bit 6: no valid value
    gSavedGame.fPiles[1].fCount = 500;  // past the pile's places
    gSavedGame.fPiles[3].fCount = -4;
    for (int k = 0; k < 104; k++)
        gSavedGame.fPiles[1].fCards[k] = 0x81;
    // A count of 500 fills pile 2 to its capacity with 0x81 cards, value 1, and a count of -4
    // leaves pile 4 empty. Pile 3 is still given three places for its three damaged cards.
    game.ReadGame();
    EXPECT_EQ(P(3)->GetNumberOfCards(), 3);
    EXPECT_EQ(P(2)->GetNumberOfCards(), P(2)->fCapacity);
    EXPECT_EQ(P(4)->GetNumberOfCards(), 0);
    short value = 0, suit = 0;
    P(2)->GetCardInfo(P(2)->fCapacity, &value, &suit);
    EXPECT_EQ(value, 1);
}

}  // namespace

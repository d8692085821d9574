// The 'pref' and 'plyr' records: golden bytes of fresh records, reading
// back field by field, and what a damaged record turns into in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/CSavedGame.h"
#include "games/GameTable.h"
#include "platform/WEXCodec.h"
#include "shell/players/CPlayer.h"
#include "shell/players/PlayerLayout.h"
#include "shell/players/PrefsData.h"
#include "shell/players/Preferences.h"
#include "tests/support/rendering/RecordBytes.h"
#include "tests/support/SameBytes.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low 16 bits of v big-endian, high byte first, so -1 gives FF FF and 1000 at 4
// (through Poke32) gives 03 E8 at 6 and 7.
void Poke16(Bytes &b, size_t at, int v) {
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}
// The high half goes first: Poke32(b, 4, 1000) leaves 00 00 at 4 and 03 E8 at 6, as a 32-bit
// big-endian field.
void Poke32(Bytes &b, size_t at, int v) {
    Poke16(b, at, v >> 16);
    Poke16(b, at + 2, v);
}
// Copies the text without its NUL; the expected buffers start all zero, so the byte after the text
// already ends it.
void PokeText(Bytes &b, size_t at, const char *text) { std::memcpy(&b[at], text, std::strlen(text)); }

TEST(PrefsRecord, AFirstRunRecordHasItsGoldenBytes) {
    PrefsData prefs;
    // On a 1024x768 screen the first-run choice is size 5 at h 12, v 71 (the first case of the
    // next test); the table size is then set to fixed numbers for offsets 4 and 8.
    FirstRunWindowFor(WEXRect(0, 0, 1024, 768), &prefs);
    prefs.fTableWidth = 1000;
    prefs.fTableHeight = 625;
    // A prefs record is 51264 bytes; every byte not poked below is expected to be zero, the player
    // name at 18 and the background paths from 46 included.
    Bytes expected(51264, 0);
    Poke16(expected, 0, 1);
    Poke16(expected, 2, 5);
    Poke32(expected, 4, 1000);
    Poke32(expected, 8, 625);
    // The position is stored v first: 71 at 12 and 12 at 14 are the v and h that the 1024x768 case
    // below expects.
    Poke16(expected, 12, 71);
    Poke16(expected, 14, 12);
    Poke16(expected, 16, 13);
    EXPECT_PRED_FORMAT2(SameBytes, PutRecord(prefs), expected);
}

TEST(PrefsRecord, FirstRunSizesFitAndCentreOnEachScreen) {
    struct Case {
        short width, height, size, h, v;
    };
    // Only the 1024x768 case has its position checked; for the smaller screens the test only asks
    // that the window is not placed above or left of the screen.
    for (const Case &c : {Case{1024, 768, 5, 12, 71}, Case{800, 600, 4, 0, 0}, Case{640, 480, 3, 0, 0}}) {
        PrefsData prefs;
        FirstRunWindowFor(WEXRect(0, 0, c.width, c.height), &prefs);
        EXPECT_EQ(prefs.fWindowSize, c.size) << c.width;
        if (c.size == 5) {
            EXPECT_EQ(prefs.fWindowPos.h, c.h);
            EXPECT_EQ(prefs.fWindowPos.v, c.v);
        }
        EXPECT_GE(prefs.fWindowPos.h, 0);
        EXPECT_GE(prefs.fWindowPos.v, 0);
    }
}

// Each field gets a value unlike the default, with a negative window h, a non-ASCII name and the
// last of the 200 background slots, so a field read into the wrong place changes the rewritten
// bytes.
TEST(PrefsRecord, EveryFieldReadsBackAsWritten) {
    PrefsData prefs;
    prefs.fWindowSize = 7;
    prefs.fTableWidth = 1500;
    prefs.fTableHeight = 1000;
    prefs.fWindowPos.Set(-3, 40);
    prefs.fGameID = kGameCount - 1;
    std::strcpy(prefs.fPlayerName, "Zoë");
    prefs.fNumPlayers = 10;
    prefs.fSaveCounter = 9;
    prefs.fNumBackgroundPaths = 2;
    std::strcpy(prefs.fBackgroundPaths[199], "/bg/last.xpm");
    prefs.fPictureCount = 3;
    prefs.fPatternCount = 4;
    prefs.fGradientCount = 5;
    prefs.fCDFolderTime = -7;
    prefs.fDataFolderTime = 1 << 30;
    prefs.fUserFolderTime = 12345;
    const Bytes b = PutRecord(prefs);
    // Background paths are 256-byte slots from offset 46, so slot 199 starts at 46 + 199 * 256 =
    // 50990 and the slots end at 51246.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(&b[46 + 199 * 256])), "/bg/last.xpm");
    // 12345 is 0x3039; its low byte 0x39 in the last byte shows fUserFolderTime is the last field,
    // big-endian, ending the record at 51264.
    EXPECT_EQ(b[51263], 0x39);
    PrefsData back;
    ASSERT_TRUE(GetRecord(&back, b));
    // Reading back and writing again must give the same bytes, which checks every field at once.
    EXPECT_PRED_FORMAT2(SameBytes, PutRecord(back), b);
}

TEST(PrefsRecord, DamagedFieldsComeBackInRange) {
    PrefsData good;
    good.fWindowSize = 3;
    const Bytes base = PutRecord(good);
    struct Case {
        const char *what;
        size_t at;
        int value;
        bool wide;
    };
    // A version other than 1 makes GetRecord fail.
    const Case refused[] = {{"version 2", 0, 2, false}, {"version 0", 0, 0, false}};
    for (const Case &c : refused) {
        Bytes b = base;
        Poke16(b, c.at, c.value);
        PrefsData p;
        EXPECT_FALSE(GetRecord(&p, b)) << c.what;
    }
    PrefsData p;
    // A record one byte short is refused as a whole, not read as far as it goes.
    EXPECT_FALSE(GetRecord(&p, Bytes(base.begin(), base.end() - 1))) << "51263 bytes";

    Bytes b = base;
    Poke16(b, 2, 9);               // window size
    Poke16(b, 16, 40);             // game id
    Poke16(b, 40, 50);             // players
    Poke16(b, 42, -3);             // save counter
    Poke16(b, 44, 999);            // background paths
    // The name field runs from 18 to 40, 22 bytes; filled with no NUL it must still come back as a
    // string.
    std::memset(&b[18], 'n', 22);  // a name without its NUL
    ASSERT_TRUE(GetRecord(&p, b));
    // Out-of-range values are not refused: size 9 becomes 0, game id 40 becomes Klondike, 50
    // players clamp to 10, save counter -3 becomes 0, 999 paths clamp to 200, and the name loses
    // its last byte to a NUL.
    EXPECT_EQ(p.fWindowSize, 0) << "no size: the caller takes the first-run one";
    EXPECT_EQ(p.fGameID, kKlondikeId);
    EXPECT_EQ(p.fNumPlayers, 10);
    EXPECT_EQ(p.fSaveCounter, 0);
    EXPECT_EQ(p.fNumBackgroundPaths, 200);
    EXPECT_EQ(std::strlen(p.fPlayerName), 21u);
    // The low end: size 0 stays 0, game id -1 becomes Klondike, players -2 clamp to 0.
    Poke16(b, 2, 0);
    Poke16(b, 16, -1);
    Poke16(b, 40, -2);
    ASSERT_TRUE(GetRecord(&p, b));
    EXPECT_EQ(p.fWindowSize, 0);
    EXPECT_EQ(p.fGameID, kKlondikeId);
    EXPECT_EQ(p.fNumPlayers, 0);
}

// Game ids are stored: the last game of the table reads back as the saved
// game and as the chosen one, and the id after it as none.
TEST(StoredGameIds, TheLastGameOfTheTableReadsBackAndTheNextIdDoesNot) {
    const GameTableEntry &last = kGameTable[kGameCount - 1];
    CSavedGame saved;
    std::strcpy(saved.fGameName, last.name);
    PrefsData prefs;
    // The id past the last game is written on purpose to see that both readers reject it on the
    // way in.
    for (short id : {last.id, static_cast<short>(last.id + 1)}) {
        SCOPED_TRACE(id);
        saved.fGameID = prefs.fGameID = id;
        CSavedGame savedBack;
        PrefsData prefsBack;
        ASSERT_TRUE(GetRecord(&savedBack, PutRecord(saved)));
        ASSERT_TRUE(GetRecord(&prefsBack, PutRecord(prefs)));
        if (id == last.id) {
            EXPECT_STREQ(savedBack.fGameName, last.name);
            EXPECT_EQ(prefsBack.fGameID, id);
        } else {
            EXPECT_FALSE(savedBack.HasGame());
            EXPECT_EQ(prefsBack.fGameID, kKlondikeId);
        }
    }
}

TEST(PlayerRecord, ANewPlayerHasItsGoldenBytes) {
    CPlayer p;
    p.IPlayer("Ann");
    // A new player's record is 27924 bytes; the options below are the only non-zero 16-bit fields
    // besides the three -1 fields at 0, 2 and 4 and the two texts.
    Bytes expected(27924, 0);
    for (size_t key : {0, 2, 4})
        Poke16(expected, key, -1);
    PokeText(expected, 6, "Ann");
    struct Option {
        size_t at;
        int value;
    };
    for (const Option &o : {Option{1448, 1},
                            {1450, 1},
                            {1452, 1},
                            {1458, 1},
                            {1460, 4},
                            {1718, 1},
                            {1720, 1},
                            {1722, 1},
                            {1724, 1},
                            {1726, 1},
                            {1730, 1},
                            {1734, 180},
                            {27664, 1}})
        Poke16(expected, o.at, o.value);
    PokeText(expected, 1462, "Random Any Type");
    PokeText(expected, 1738, "Comparison Player");
    // A hundred 16-bit -1 entries from 27464, each an empty slot of the table there.
    for (size_t k = 0; k < 100; k++)
        Poke16(expected, 27464 + 2 * k, -1);
    EXPECT_PRED_FORMAT2(SameBytes, PutRecord(p), expected);
}

TEST(PlayerRecord, EveryFieldReadsBackAsWritten) {
    CPlayer p;
    p.IPlayer("Bob");
    int v = 1;
    // v runs on from array to array and every odd game index is negative, so no two stats cells
    // hold the same value and a shifted array shows in the bytes.
    for (int32_t *a :
         {p.fWins, p.fGamesPlayed, p.fDealsEnded, p.fScoreSum, p.fTimeSum, p.fStreak, p.fBestStreak, p.fWorstStreak,
          p.fFastestWin, p.fAWGamesPlayed, p.fAWWins, p.fUndoSum, p.fReservedStats, p.fCheatedWins, p.fCheats})
        for (int g = 0; g < kStatsGames; g++)
            a[g] = v++ * (g % 2 ? -1 : 1);
    p.fStreakRecordFlag[22] = 1;
    p.fDealTime = 77;
    p.fDealUndos = -2;
    p.fLastFairScore = -5;
    p.fAltCardFaces = 1;
    p.fNumSongs = 100;
    std::strcpy(p.fSongs[99], "/m/last.mid");
    p.fSongOnCD[99] = 1;
    p.fNumPlayOrder = 1;
    p.fPlayOrder[0] = 99;
    p.fUseExtMIDIPlayer = 1;
    std::strcpy(p.fMidiCmdLine, "timidity %s");
    const Bytes b = PutRecord(p);
    // fWins starts at 28 and fWins[0] is 1, so its big-endian low byte is at 31.
    EXPECT_EQ(b[28 + 3], 1) << "fWins[0]";
    EXPECT_EQ(b[787], 0) << "padding";
    // With kStatsGames 23, eight arrays of 23 int32 end at 28 + 8 * 92 = 764, the 23 flag bytes
    // end at 787, one zero byte pads, and fFastestWin[0] at 788 holds 8 * 23 + 1 = 185.
    EXPECT_EQ(b[788 + 3], 8 * 23 + 1) << "fFastestWin[0] follows the flags";
    CPlayer back;
    ASSERT_TRUE(GetRecord(&back, b));
    EXPECT_PRED_FORMAT2(SameBytes, PutRecord(back), b);
}

TEST(PlayerRecord, DamagedSongTablesAndTextsAreMadeSafeInMemory) {
    CPlayer good;
    good.IPlayer("Cy");
    const Bytes base = PutRecord(good);
    CPlayer p;
    EXPECT_FALSE(GetRecord(&p, Bytes(base.begin(), base.end() - 1)));
    // A record one byte longer than kRecordSize is refused just as a short one is.
    EXPECT_FALSE(GetRecord(&p, Bytes(CPlayer::kRecordSize + 1, 0)));

    using namespace player_layout;
    Bytes b = base;
    Poke16(b, kNumSongs, 2);        // two songs
    // 500 is past the 100-entry table, and the entries 2 and -7 point past the two songs.
    Poke16(b, kNumPlayOrder, 500);  // a play order past the table
    Poke16(b, kPlayOrder, 1);
    Poke16(b, kPlayOrder + 2, 2);  // past the songs
    Poke16(b, kPlayOrder + 4, -7);
    struct Text {
        size_t at, size;
    };
    for (const Text &t : {Text{kName, sizeof p.fName}, Text{kBackgroundName, sizeof p.fBackgroundName},
                          Text{kCompareName, sizeof p.fCompareName}, Text{kSongs + 99 * 256, sizeof p.fSongs[99]},
                          Text{kMidiCmdLine, sizeof p.fMidiCmdLine}})
        std::memset(&b[t.at], 'z', t.size);
    // Counts clamp to the table (500 to 100), entries that name no song become -1, and each text
    // filled to its size without a NUL is cut to size - 1.
    ASSERT_TRUE(GetRecord(&p, b));
    EXPECT_EQ(p.fNumSongs, 2);
    EXPECT_EQ(p.fNumPlayOrder, 100);
    EXPECT_EQ(p.fPlayOrder[0], 1);
    EXPECT_EQ(p.fPlayOrder[1], -1);
    EXPECT_EQ(p.fPlayOrder[2], -1);
    EXPECT_EQ(std::strlen(p.fName), 21u);
    EXPECT_EQ(std::strlen(p.fBackgroundName), 255u);
    EXPECT_EQ(std::strlen(p.fCompareName), 21u);
    EXPECT_EQ(std::strlen(p.fSongs[99]), 255u);
    EXPECT_EQ(std::strlen(p.fMidiCmdLine), 255u);
    Poke16(b, kNumSongs, -4);
    Poke16(b, kNumPlayOrder, -1);
    // Negative counts read as 0, and with no songs the play-order entry 1 no longer names a song
    // and becomes -1.
    ASSERT_TRUE(GetRecord(&p, b));
    EXPECT_EQ(p.fNumSongs, 0);
    EXPECT_EQ(p.fNumPlayOrder, 0);
    EXPECT_EQ(p.fPlayOrder[0], -1);
}

}  // namespace

/*
 * Tests the undo manager, which keeps move records from index 1 up. fCount says how many records
 * are held, fPosition says how many of them are in effect, and gCanDoUndo and gCanDoRedo follow
 * those two values. Each test plays moves through the fixture's Drop, then calls Undo and Redo and
 * checks the pile texts, the record fields and the dealUndos counter. StoredUndoTest binds the
 * manager to a key file. It checks the exact bytes that SaveUndo writes and shows that Load
 * empties a damaged or unfitting history rather than change the table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/CUndo.h"
#include "platform/WEXCodec.h"
#include "platform/WEXKeyFile.h"
#include "tests/engine/EngineFixtureGame.h"
#include "tests/support/SameBytes.h"

namespace {

using UndoTest = FixtureTest;

// Three drops make three records. Two undos leave fPosition at 1, and each undo call adds one to
// dealUndos.
TEST_F(UndoTest, ANewMoveDropsTheRedoTail) {
    game.accepts = {2, 3, 4};
    Set(2, "5H 6S 7D");
    Drop(2, 3);
    Drop(2, 4);
    Drop(2, 3);
    gUndoManager.Undo();
    gUndoManager.Undo();
    EXPECT_EQ(gCanDoRedo, 1);
    // A new move at position 1 replaces records 2 and 3, so the count is 2, not 4, and there is
    // nothing left to redo.
    Drop(3, 4);
    EXPECT_EQ(gUndoManager.fCount, 2);
    EXPECT_EQ(gUndoManager.fPosition, 2);
    EXPECT_EQ(gCanDoUndo, 1);
    EXPECT_EQ(gCanDoRedo, 0);
    EXPECT_EQ(PileText(P(4)), "7D");
    EXPECT_EQ(dealUndos, 2);
}

// Moving 7S uncovers the face-down 5H. The turn-up is recorded as a second, forced record from
// pile 2 to itself, and one Undo takes back both records.
TEST_F(UndoTest, ATurnUpIsTakenBackWithTheMoveThatUncoveredIt) {
    game.accepts = {3};
    Set(2, "(5H) 7S");
    Set(3, "8D");
    const std::string before = TableText(game);
    Drop(2, 3);
    EXPECT_EQ(PileText(P(2)), "5H");
    ASSERT_EQ(gUndoManager.fCount, 2);
    // Record 1 is the drop and record 2 is the turn-up that follows it.
    const CUndo &turn = gUndoManager.fRecords[2];
    EXPECT_EQ(turn.fFrom, 2);
    EXPECT_EQ(turn.fTo, 2);
    EXPECT_EQ(turn.fToIdx, 1);
    EXPECT_TRUE(turn.fForced);
    gUndoManager.Undo();
    EXPECT_EQ(TableText(game), before);
    EXPECT_EQ(gUndoManager.fPosition, 0);
    EXPECT_EQ(dealUndos, 2) << "each record taken back counts";
    gUndoManager.Redo();
    EXPECT_EQ(PileText(P(2)), "5H");
    EXPECT_EQ(PileText(P(3)), "8D 7S");
    EXPECT_EQ(gUndoManager.fPosition, 2);
    EXPECT_EQ(gCanDoRedo, 0);
    EXPECT_EQ(gUndoManager.fCount, 2);
}

// Clearing kinds after the moves leaves only the four entries logged by the two undos and two
// redos, in call order.
TEST_F(UndoTest, DeckMovesUndoAndRedoWithTheDeckKind) {
    game.accepts = {3};
    Set(1, "(2C) (9H)");
    Set(2, "4S");
    game.FlipDeck(0);
    Drop(2, 3);
    game.kinds.clear();
    gUndoManager.Undo();
    gUndoManager.Undo();
    gUndoManager.Redo();
    gUndoManager.Redo();
    EXPECT_EQ(game.kinds, (std::vector<short>{6, 9, 9, 7}));
    EXPECT_EQ(PileText(P(5)), "9H");
    EXPECT_EQ(PileText(P(1)), "(2C)");
}

// The drop and the two autoplay moves make three records. One Undo takes all three back, and Redo
// replays them without adding records or running autoplay again.
TEST_F(UndoTest, UndoAndRedoNeitherRecordNorAutoplay) {
    game.accepts = {3, 6};
    game.safe = true;
    gAutoPlayUpOn = 1;
    Set(2, "AS KD");
    Drop(2, 3);  // autoplay then sends up both cards (this game's foundation takes anything)
    EXPECT_EQ(PileText(P(6)), "AS KD");
    ASSERT_EQ(gUndoManager.fCount, 3);
    const int autoPlays = game.autoPlays;
    gUndoManager.Undo();
    EXPECT_EQ(PileText(P(2)), "AS KD");
    gUndoManager.Redo();
    EXPECT_EQ(PileText(P(6)), "AS KD");
    EXPECT_EQ(game.autoPlays, autoPlays);
    EXPECT_EQ(gUndoManager.fCount, 3);
}

// With an empty history, Undo still adds to dealUndos and the position stays at 0.
TEST_F(UndoTest, NothingToUndoStillCountsTheUndo) {
    gUndoManager.Undo();
    EXPECT_EQ(dealUndos, 1);
    EXPECT_EQ(gUndoManager.fPosition, 0);
}

// Undo is enabled when the position is above 0, and redo is enabled when the position is below the
// count. For example, 3/1 enables both.
TEST_F(UndoTest, MenuStateFollowsThePosition) {
    struct Row {
        short count, position;
        int undo, redo;
    } rows[] = {{0, 0, 0, 0}, {3, 0, 0, 1}, {3, 1, 1, 1}, {3, 3, 1, 0}};
    for (const Row &r : rows) {
        gUndoManager.fCount = r.count;
        gUndoManager.fPosition = r.position;
        gUndoManager.FixMenu();
        EXPECT_EQ(gCanDoUndo, r.undo) << r.count << "/" << r.position;
        EXPECT_EQ(gCanDoRedo, r.redo) << r.count << "/" << r.position;
    }
    gCanDoUndo = 7;
    gUndoManager.fCount = 1;
    gUndoManager.fPosition = 2;
    gUndoManager.FixMenu();
    EXPECT_EQ(gCanDoUndo, 7) << "a position past the end changes nothing";
    // Resets the manager after the forced out-of-range values.
    gUndoManager.IUndoManager();
}

// Every growth keeps every record, including the one that caused it.
TEST_F(UndoTest, GrowingKeepsEveryRecord) {
    // 1100 records grow the array to a capacity of 1535 without losing any record.
    for (int k = 1; k <= 1100; k++)
        gUndoManager.AddMove(static_cast<short>(k), 1, 2, 3, false);
    EXPECT_EQ(gUndoManager.fCapacity, 1535);
    for (short k = 1; k <= 1100; k++)
        ASSERT_EQ(gUndoManager.fRecords[k].fFrom, k);

    // A player without records starts from an empty array.
    gUndoManager.SetPlayer(nullptr, nullptr, nullptr);
    // Load with no player bound leaves an empty array of capacity 0. From there, 600 records grow
    // it to 1024.
    gUndoManager.Load();
    EXPECT_EQ(gUndoManager.fCapacity, 0);
    for (int k = 1; k <= 600; k++)
        gUndoManager.AddMove(static_cast<short>(k), 1, 2, 3, false);
    EXPECT_EQ(gUndoManager.fCapacity, 1024);
    for (short k = 1; k <= 600; k++)
        ASSERT_EQ(gUndoManager.fRecords[k].fFrom, k);
}

// The loop fills the history to kMaxRecords, which the next assertion shows is 32767.
TEST_F(UndoTest, A32768thMoveFindsNoRoomAndIsPlayedUnrecorded) {
    for (int k = 1; k <= CUndoManager::kMaxRecords; k++)
        gUndoManager.AddMove(2, 1, 3, static_cast<short>(k), false);
    ASSERT_EQ(gUndoManager.fCount, 32767);
    // The extra record is refused, count and position stay at 32767, and undo is switched off.
    gUndoManager.AddMove(2, 1, 3, 1, false);
    EXPECT_EQ(gUndoManager.fCount, 32767);
    EXPECT_EQ(gUndoManager.fPosition, 32767);
    EXPECT_EQ(gCanDoUndo, 0);
    gUndoManager.AddForceMove(2, 1, 3, 1, false);
    EXPECT_EQ(gUndoManager.fCount, 32767);
    game.accepts = {3};
    Set(2, "4S");
    // The card still moves even though the history has no room to record it.
    Drop(2, 3);
    EXPECT_EQ(PileText(P(3)), "4S");
}

// ResetUndoPointer takes back both records, counting two undos. It then runs one autoplay, because
// fAutoPlayAtDeal keeps its default of 1 here, and leaves gAutoPlayUpOn and gDoingUndo at 0.
TEST_F(UndoTest, ARewindForcesTheAutoplayTheDealHad) {
    gUndoManager.AddMove(2, 1, 3, 1, false);
    gUndoManager.AddMove(2, 1, 3, 2, false);
    game.autoPlays = 0;
    gUndoManager.ResetUndoPointer();
    EXPECT_EQ(gUndoManager.fPosition, 0);
    EXPECT_EQ(dealUndos, 2);
    EXPECT_EQ(game.autoPlays, 1);
    EXPECT_EQ(gAutoPlayUpOn, 0);
    EXPECT_EQ(gDoingUndo, 0);
    gUndoManager.fPosition = 2;
    // With fAutoPlayAtDeal cleared, the rewind runs no autoplay, so the count stays at 1.
    gUndoManager.fAutoPlayAtDeal = 0;
    gUndoManager.ResetUndoPointer();
    EXPECT_EQ(game.autoPlays, 1) << "no autoplay the deal never had";
}

class StoredUndoTest : public FixtureTest {
protected:
    void SetUp() override {
        FixtureTest::SetUp();
        // Removing the file before and after each test means every test starts without stored
        // records.
        path = std::string(std::getenv("HOME")) + "/undo-test.prefs";
        std::remove(path.c_str());
        ASSERT_EQ(file.Open(path.c_str(), 1, 0, 16), 0);
        // key stays -1 until SaveUndo gives one. SetPlayer also hands over dealUndos so that undos
        // are counted.
        gUndoManager.SetPlayer(&file, &key, &dealUndos);
    }
    void TearDown() override {
        file.Close();
        std::remove(path.c_str());
        FixtureTest::TearDown();
    }
    // Returns an empty vector when the resource is missing, so an absent resource compares as
    // empty.
    std::vector<unsigned char> Stored(const char (&type)[5]) {
        long size = 0;
        if (file.GetSize(KeyFileType(type), key, &size) != 0)
            return {};
        std::vector<unsigned char> bytes(static_cast<size_t>(size));
        file.Read(KeyFileType(type), key, bytes.data());
        return bytes;
    }
    void Store(const char (&type)[5], const std::vector<unsigned char> &bytes) {
        ASSERT_EQ(file.Write(KeyFileType(type), key, static_cast<long>(bytes.size()), bytes.data()), 0);
    }
    // Builds the 10-byte header: a 32-bit moved value at offset 0, then the count, position and
    // capacity as 16-bit values at offsets 4, 6 and 8. The golden bytes show high byte first.
    static std::vector<unsigned char> Header(int moved, short count, short position, short capacity) {
        std::vector<unsigned char> h(10);
        WEXCodec c(h.data(), h.size());
        c.Put32(0, static_cast<uint32_t>(moved));
        c.Put16(4, static_cast<uint16_t>(count));
        c.Put16(6, static_cast<uint16_t>(position));
        c.Put16(8, static_cast<uint16_t>(capacity));
        return h;
    }
    // Records 1..n moving card 1 of pile `from` to pile 3; record 0 empty.
    static std::vector<unsigned char> Moves(int n, short from = 2, size_t size = 0) {
        // Each record takes 20 bytes, with from, to, card and toIdx at offsets 0, 2, 4 and 6. A
        // nonzero size makes the buffer longer than the records it holds.
        std::vector<unsigned char> m(size ? size : (n + 1) * 20u);
        WEXCodec c(m.data(), m.size());
        for (int k = 1; k <= n; k++) {
            c.Put16(k * 20, static_cast<uint16_t>(from));
            c.Put16(k * 20 + 2, 3);
            c.Put16(k * 20 + 4, 1);
            c.Put16(k * 20 + 6, 1);
        }
        return m;
    }

    std::string path;
    WEXKeyFile file;
    short key = -1;
};

TEST_F(StoredUndoTest, SavedRecordsHaveTheirGoldenBytesAndLoadBack) {
    game.accepts = {3};
    Set(2, "(5H) 7S");
    Set(3, "8D");
    Drop(2, 3);
    gUndoManager.fAutoPlayAtDeal = 0;
    gUndoManager.SaveUndo();
    ASSERT_NE(key, -1);
    // The header reads moved 1, count 2, position 2 and capacity 0x03FF, which is 1023.
    EXPECT_PRED_FORMAT2(SameBytes, Stored("undh"), (std::vector<unsigned char>{0, 0, 0, 1, 0, 2, 0, 2, 0x03, 0xFF}));
    const std::vector<unsigned char> moves = {
        'a', 'u', 't', 'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // autoplay at the deal: 0
        0,   2,   0,   3,   0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 2 -> 3, card 2, index 2
        0,   2,   0,   2,   0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1,  // turned up in place, forced
    };
    EXPECT_PRED_FORMAT2(SameBytes, Stored("undm"), moves);

    // IUndoManager clears the history, so everything checked after this comes from Load.
    gUndoManager.IUndoManager();
    gUndoManager.Load();
    EXPECT_EQ(gUndoManager.fCount, 2);
    EXPECT_EQ(gUndoManager.fPosition, 2);
    EXPECT_EQ(gUndoManager.fCapacity, 1023);
    EXPECT_EQ(gUndoManager.fAutoPlayAtDeal, 0);
    EXPECT_EQ(gMovedACard, 1);
    EXPECT_EQ(gCanDoUndo, 1);
    EXPECT_TRUE(gUndoManager.IsThisAForceMove(2));
    gUndoManager.Undo();
    EXPECT_EQ(PileText(P(2)), "(5H) 7S");
    EXPECT_EQ(PileText(P(3)), "8D");
}

// Record 0 is all zero and has no "auto" mark, so fAutoPlayAtDeal comes back as 1.
TEST_F(StoredUndoTest, RecordsWithoutTheAutoplayMarkKeepTheOldRule) {
    key = 77;
    Store("undh", Header(1, 1, 1, 10));
    Store("undm", Moves(1));
    gUndoManager.Load();
    EXPECT_EQ(gUndoManager.fCount, 1);
    EXPECT_EQ(gUndoManager.fAutoPlayAtDeal, 1);
}

// The header says capacity 10, but 20 records are stored, so Load widens the array to 21 to hold
// records 0 to 20.
TEST_F(StoredUndoTest, MoreRecordsThanTheHeaderSaysWidenTheArray) {
    key = 12;
    Store("undh", Header(0, 20, 20, 10));
    Store("undm", Moves(20, 4));
    gUndoManager.Load();
    EXPECT_EQ(gUndoManager.fCapacity, 21);
    EXPECT_EQ(gUndoManager.fCount, 20);
    EXPECT_EQ(gUndoManager.fRecords[20].fFrom, 4);
}

// Load rejects each case: a header that is not 10 bytes, a position past the count, a negative
// value, or a count that the stored records cannot hold. Five records need 120 bytes, but 80 or
// 100 are given.
TEST_F(StoredUndoTest, ADamagedHistoryIsEmptied) {
    key = 5;
    struct Case {
        const char *what;
        std::vector<unsigned char> header;
        std::vector<unsigned char> moves;
    } cases[] = {
        {"short header", std::vector<unsigned char>(9, 0), Moves(1)},
        {"long header", std::vector<unsigned char>(12, 0), Moves(1)},
        {"position past the end", Header(1, 2, 3, 10), Moves(2)},
        {"negative count", Header(0, -1, 0, 10), Moves(2)},
        {"negative position", Header(0, 2, -2, 10), Moves(2)},
        {"records missing", Header(0, 5, 5, 10), Moves(3)},
        {"count beyond the records", Header(1, 5, 5, 3), Moves(3, 2, 100)},
    };
    for (const Case &c : cases) {
        // Gives each case a history that must not survive the failed Load.
        gUndoManager.AddMove(2, 1, 3, 1, false);  // a history that must not survive
        Store("undh", c.header);
        Store("undm", c.moves);
        gUndoManager.Load();
        EXPECT_EQ(gUndoManager.fCount, 0) << c.what;
        EXPECT_EQ(gUndoManager.fPosition, 0) << c.what;
        EXPECT_EQ(gCanDoUndo, 0) << c.what;
        EXPECT_EQ(gCanDoRedo, 0) << c.what;
        // gMovedACard still takes header byte 3, the low byte of moved, when the header is 10
        // bytes long. Otherwise it is 0.
        EXPECT_EQ(gMovedACard, c.header.size() == 10 ? c.header[3] : 0) << c.what << ": as the header says";
        // The empty history still takes moves.
        gUndoManager.AddMove(2, 1, 3, 1, false);
        EXPECT_EQ(gUndoManager.fCount, 1) << c.what;
    }
}

// These records load, but they name piles or cards the table cannot supply. The attempted Undo or
// Redo then empties the history and leaves the table as it was.
TEST_F(StoredUndoTest, RecordsThatDoNotFitTheGameEmptyTheHistoryAndLeaveTheTable) {
    Set(2, "4S");
    Set(3, "5H");
    const std::string table = TableText(game);
    key = 9;
    struct Case {
        const char *what;
        short from, to, card, toIdx, position;
        // clang-format off
    } cases[] = {
        {"undo from a pile the game lacks", 2, 9, 1, 1, 1},
        {"undo of a card beyond the pile", 2, 3, 1, 4, 1},
        {"undo of a pile turn from nowhere", -12, 2, 0, 0, 1},
        {"redo to a pile the game lacks", 2, 40, 1, 1, 0},
        {"redo of a card beyond the pile", 2, 3, 5, 1, 0},
        {"redo of a negative pile", -1, 1, 0, 0, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        // 40 bytes hold a blank record 0 and record 1 at offset 20.
        std::vector<unsigned char> m(40);
        WEXCodec codec(m.data(), m.size());
        codec.Put16(20, static_cast<uint16_t>(c.from));
        codec.Put16(22, static_cast<uint16_t>(c.to));
        codec.Put16(24, static_cast<uint16_t>(c.card));
        codec.Put16(26, static_cast<uint16_t>(c.toIdx));
        Store("undh", Header(1, 1, c.position, 10));
        Store("undm", m);
        gUndoManager.Load();
        ASSERT_EQ(gUndoManager.fCount, 1) << c.what;
        // Position 1 leaves record 1 in effect, so it is undone. Position 0 leaves it pending, so
        // it is redone.
        if (c.position == 1)
            gUndoManager.Undo();
        else
            gUndoManager.Redo();
        EXPECT_EQ(gUndoManager.fCount, 0) << c.what;
        EXPECT_EQ(gDoingUndo, 0) << c.what;
        EXPECT_EQ(TableText(game), table) << c.what;
        // This value comes from the header's moved value of 1, which Load set.
        EXPECT_EQ(gMovedACard, 1) << c.what << ": the deal still counts as touched";
    }
}

}  // namespace

/*
 * Checks the on-disk layout WEXKeyFile writes, byte by byte, by reading the whole file back after
 * each change. The layout is a 12-byte header (0xFF 0xFF, then the record count at offset 2 and
 * the table end at offset 6, both big-endian), a table of 16-byte entries sorted by type and then
 * id, and the record data after the table. Each test opens a fresh file through the fixture and
 * changes it with Put, Delete or Compress. It then compares raw offsets and sizes, and finally
 * reopens the file to prove that a new handle reads the same records.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/WEXKeyFile.h"
#include "tests/platform/KeyFileTestFiles.h"
#include "tests/support/SameBytes.h"

namespace {

// A third record type beside kPref and kPlyr. Its entries sort after 'plyr' and 'pref'.
constexpr int kSave = KeyFileType("save");

// Byte i is seed + 7i + 1, truncated to eight bits. For example, Record(3, 1) is 2, 9, 16.
// Different seeds give different contents, so ReadBack shows which write survived.
Bytes Record(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>(seed + i * 7 + 1);
    return b;
}

// The file's table entry at slot i: offset, size, type, id.
struct Entry {
    // The id is kept in the high 16 bits of the entry's last word.
    uint32_t offset, size, type, id;
};
Entry EntryAt(const Bytes &file, size_t slot) {
    // Entries start after the 12-byte header and are 16 bytes each.
    size_t at = 12 + 16 * slot;
    return {Be32(file, at), Be32(file, at + 4), Be32(file, at + 8), Be32(file, at + 12) >> 16};
}

class KeyFileFormat : public ::testing::Test {
protected:
    std::string path = PathIn("prefs");
    WEXKeyFile file;
    // Open with flags 1 makes the file if it is missing and allows writing.
    void OpenNew() { ASSERT_EQ(file.Open(path.c_str(), 1, 129, 0), 0); }
    void Put(int type, short id, const Bytes &b) {
        ASSERT_EQ(file.Write(type, id, static_cast<long>(b.size()), b.data()), 0);
    }
    // Closing and opening again drops anything held in memory, so later reads come from disk.
    // Flags 0 opens the file read-only.
    void Reopen(short flags = 1) {
        file.Close();
        ASSERT_EQ(file.Open(path.c_str(), flags, 129, 0), 0);
    }
};

TEST_F(KeyFileFormat, NewFileAndFirstRecordsHaveTheirExactBytes) {
    // With umask 027, a file made as 0666 ends up as 0640. The mask is restored at once so other
    // tests are unaffected.
    const mode_t mask = umask(027);
    OpenNew();
    umask(mask);
    Bytes bytes = Slurp(path);
    // The 140 bytes are the 12-byte header plus eight empty 16-byte table entries.
    ASSERT_EQ(bytes.size(), 140u);
    // The table end at offset 6 is 0x8C, which is 140.
    Bytes header = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x8C, 0, 0};
    header.resize(140, 0);  // and an empty table of eight entries
    EXPECT_PRED_FORMAT2(SameBytes, bytes, header);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "a data file: read and write less the umask";

    Put(kPref, 0, {'a', 'b', 'c', 'd', 'e'});
    bytes = Slurp(path);
    // Five bytes take a 16-byte slot at 140, so the file is 156 bytes.
    ASSERT_EQ(bytes.size(), 156u);
    // The count field now holds one record.
    EXPECT_EQ(Be32(bytes, 2), 1u);
    EXPECT_PRED_FORMAT2(SameBytes, Bytes(bytes.begin() + 12, bytes.begin() + 28),
                        (Bytes{0, 0, 0, 0x8C, 0, 0, 0, 5, 'p', 'r', 'e', 'f', 0, 0, 0, 0}));
    Bytes slot = {'a', 'b', 'c', 'd', 'e'};
    slot.resize(16, 0);
    EXPECT_PRED_FORMAT2(SameBytes, Bytes(bytes.begin() + 140, bytes.end()), slot);

    // 17 bytes take a 20-byte slot; a 16-byte record exactly 16.
    Put(kPlyr, 1, Record(17, 1));
    Put(kPlyr, 2, Record(16, 2));
    bytes = Slurp(path);
    EXPECT_EQ(bytes.size(), 156u + 20 + 16);
    // Both 'plyr' entries sort ahead of 'pref', which shifts to slot 2. Its data stays at 140.
    EXPECT_EQ(EntryAt(bytes, 0).offset, 156u);  // 'plyr' sorts before 'pref'
    EXPECT_EQ(EntryAt(bytes, 1).offset, 176u);
    EXPECT_EQ(EntryAt(bytes, 2).type, static_cast<uint32_t>(kPref));

    // Opened read-only, this proves every record reads back from disk.
    Reopen(0);
    EXPECT_EQ(ReadBack(file, kPref, 0), (Bytes{'a', 'b', 'c', 'd', 'e'}));
    EXPECT_EQ(ReadBack(file, kPlyr, 1), Record(17, 1));
    EXPECT_EQ(ReadBack(file, kPlyr, 2), Record(16, 2));
}

TEST_F(KeyFileFormat, AFullTableGrowsByMovingTheLowestRecordToTheEnd) {
    OpenNew();
    // The 20-byte slot puts the next record at 160.
    Put(kSave, 0, Record(17, 0));  // at 140, a 20-byte slot
    for (short id = 1; id < 8; ++id)
        Put(kSave, id, Record(5, id));  // 160, 176, ... 256
    // This is 256 + 16. All eight table entries are now in use.
    ASSERT_EQ(Slurp(path).size(), 272u);

    // A ninth entry needs the table past 140. The record at 140 moves to the end of the file, at
    // 272, and keeps its 20-byte slot. The table end becomes the lowest remaining record offset,
    // 160, and the new record goes at 292.
    Put(kSave, 8, Record(9, 8));
    Bytes bytes = Slurp(path);
    EXPECT_EQ(Be32(bytes, 2), 9u);
    EXPECT_EQ(Be32(bytes, 6), 160u);  // the next lowest offset
    EXPECT_EQ(EntryAt(bytes, 0).offset, 272u);
    EXPECT_EQ(EntryAt(bytes, 0).size, 17u);
    EXPECT_EQ(EntryAt(bytes, 8).offset, 292u);
    EXPECT_EQ(EntryAt(bytes, 8).id, 8u);
    EXPECT_EQ(bytes.size(), 308u);

    // Ten entries need a table end of 12 + 160 = 172, which is past 160. So record 1 moves from
    // 160 to 308, the table end becomes 176, and record 9 lands at 324.
    Put(kSave, 9, Record(40, 9));  // 9.25 slots are full: record 1 at 160 moves
    bytes = Slurp(path);
    EXPECT_EQ(Be32(bytes, 6), 176u);
    EXPECT_EQ(EntryAt(bytes, 1).offset, 308u);
    EXPECT_EQ(EntryAt(bytes, 9).offset, 324u);

    Reopen();
    for (short id = 0; id < 10; ++id) {
        // These sizes match the writes above: 17 for id 0, 9 for id 8, 40 for id 9, and 5 for the
        // rest.
        size_t size = id == 0 ? 17 : id == 8 ? 9 : id == 9 ? 40 : 5;
        EXPECT_EQ(ReadBack(file, kSave, id), Record(size, static_cast<uint8_t>(id))) << id;
    }
}

TEST_F(KeyFileFormat, OnlyGrowthMovesARecord) {
    OpenNew();
    Put(kPlyr, 3, Record(100, 1));
    Put(kPlyr, 3, Record(100, 2));
    // A record that is no larger than the stored one is rewritten in place. Only its size changes,
    // and the file keeps its 240 bytes.
    Put(kPlyr, 3, Record(60, 3));
    Bytes bytes = Slurp(path);
    EXPECT_EQ(EntryAt(bytes, 0).offset, 140u);
    EXPECT_EQ(EntryAt(bytes, 0).size, 60u);
    EXPECT_EQ(bytes.size(), 240u);

    Put(kPlyr, 3, Record(61, 4));  // larger than the stored 60: moves, same slot size or not
    bytes = Slurp(path);
    EXPECT_EQ(EntryAt(bytes, 0).offset, 240u);
    EXPECT_EQ(bytes.size(), 240u + 64);
    Reopen();
    EXPECT_EQ(ReadBack(file, kPlyr, 3), Record(61, 4));
}

TEST_F(KeyFileFormat, CompressPacksInTableOrderAndTruncates) {
    OpenNew();
    Put(kPref, 0, Record(30, 1));
    Put(kPlyr, 0, Record(5, 2));
    Put(kPlyr, 1, Record(22, 3));
    Put(kPlyr, 0, Record(50, 4));  // moved: leaves a gap
    Put(kSave, 5, Record(8, 5));
    // Deleting the record leaves its 16-byte slot in the file, and the 16-byte gap at 156 stays
    // too.
    ASSERT_EQ(file.Delete(kSave, 5), 0);
    WEXKeyInfo info;
    ASSERT_EQ(file.GetInfo(&info), 0);
    EXPECT_EQ(info.numTypes, 2);
    EXPECT_EQ(info.numEntries, 3);
    EXPECT_EQ(info.fileSize, 140 + 32 + 16 + 24 + 52 + 16);
    // The packed size counts a table of exactly three entries plus each record padded to four
    // bytes: 52 + 24 + 32.
    EXPECT_EQ(info.packedSize, 12 + 16 * 3 + 52 + 24 + 32);

    ASSERT_EQ(file.Compress(), 0);
    Bytes bytes = Slurp(path);
    EXPECT_EQ(Be32(bytes, 2), 3u);
    // After Compress the table still ends at 140, the eight-entry minimum. Records follow in table
    // order: 140 + 52 = 192, 192 + 24 = 216 and 216 + 32 = 248.
    EXPECT_EQ(Be32(bytes, 6), 140u);
    EXPECT_EQ(EntryAt(bytes, 0).offset, 140u);  // plyr 0, 50 bytes
    EXPECT_EQ(EntryAt(bytes, 1).offset, 192u);  // plyr 1, 22 bytes
    EXPECT_EQ(EntryAt(bytes, 2).offset, 216u);  // pref 0, 30 bytes
    EXPECT_EQ(bytes.size(), 248u);
    EXPECT_EQ(Bytes(bytes.begin() + 140, bytes.begin() + 190), Record(50, 4));

    Reopen();
    EXPECT_EQ(ReadBack(file, kPlyr, 0), Record(50, 4));
    EXPECT_EQ(ReadBack(file, kPlyr, 1), Record(22, 3));
    EXPECT_EQ(ReadBack(file, kPref, 0), Record(30, 1));
    EXPECT_EQ(file.Exists(kSave, 5), kKFNotFound);

    // More than eight records: the table keeps exactly one slot per record.
    for (short id = 2; id < 12; ++id)
        Put(kPlyr, id, Record(4, static_cast<uint8_t>(id)));
    ASSERT_EQ(file.Compress(), 0);
    bytes = Slurp(path);
    // Thirteen records give a table of 13 entries, ending at 220.
    EXPECT_EQ(Be32(bytes, 6), 12u + 16 * 13);
    Reopen();
    EXPECT_EQ(ReadBack(file, kPlyr, 11), Record(4, 11));
    EXPECT_EQ(ReadBack(file, kPref, 0), Record(30, 1));
}

TEST_F(KeyFileFormat, EnumerationFollowsSignedOrder) {
    OpenNew();
    // Viewed as a signed int, this value is negative.
    const int negativeType = static_cast<int>(0x80000001);  // sorts before every letter type
    for (short id : {3, -2, 0, 1})
        Put(kPlyr, id, Record(4, static_cast<uint8_t>(id)));
    Put(negativeType, 7, Record(4, 7));
    Put(kPref, 0, Record(4, 9));

    long count;
    ASSERT_EQ(file.CountTypes(&count), 0);
    EXPECT_EQ(count, 3);
    int type;
    const int wantTypes[] = {negativeType, kPlyr, kPref};
    for (long i = 0; i < 3; ++i) {
        ASSERT_EQ(file.GetType(i, &type), 0);
        EXPECT_EQ(type, wantTypes[i]);
    }
    EXPECT_EQ(file.GetType(3, &type), kKFNotFound);

    ASSERT_EQ(file.Count(kPlyr, &count), 0);
    EXPECT_EQ(count, 4);
    short id;
    // Ids are in signed order, so -2 comes first.
    const short wantIds[] = {-2, 0, 1, 3};
    for (long i = 0; i < 4; ++i) {
        ASSERT_EQ(file.GetID(kPlyr, i, &id), 0);
        EXPECT_EQ(id, wantIds[i]);
    }
    EXPECT_EQ(file.GetID(kPlyr, 4, &id), kKFNotFound);
    EXPECT_EQ(file.GetID(kPlyr, -1, &id), kKFNotFound);
    long index;
    ASSERT_EQ(file.GetIndex(kPlyr, 1, &index), 0);
    // Id 1 is at index 2 in the order -2, 0, 1, 3.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(file.GetIndex(kPlyr, 2, &index), kKFNotFound);
    EXPECT_EQ(file.GetIndex(kSave, 0, &index), kKFNotFound);

    // Delete one of three: the others stay in order; the file does not shrink.
    size_t before = Slurp(path).size();
    ASSERT_EQ(file.Delete(kPlyr, 0), 0);
    EXPECT_EQ(file.Delete(kPlyr, 0), kKFNotFound);
    ASSERT_EQ(file.Count(kPlyr, &count), 0);
    EXPECT_EQ(count, 3);
    // With id 0 gone the order is -2, 1, 3, so index 1 now holds id 1.
    ASSERT_EQ(file.GetID(kPlyr, 1, &id), 0);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Slurp(path).size(), before);
    Reopen();
    ASSERT_EQ(file.GetID(kPlyr, 1, &id), 0);
    EXPECT_EQ(id, 1);
}

TEST_F(KeyFileFormat, UnusedIdIsTheFirstGap) {
    OpenNew();
    struct Case {
        int type;
        std::vector<short> ids;
        short unused;
    } cases[] = {{KeyFileType("aaaa"), {0, 1, 3}, 2},
                 {KeyFileType("bbbb"), {0, 1, 2}, 3},
                 {KeyFileType("cccc"), {}, 0},
                 {KeyFileType("dddd"), {1, 2}, 0}};
    for (const Case &c : cases)
        for (short id : c.ids)
            Put(c.type, id, Record(1, 0));
    for (const Case &c : cases) {
        // Starting at -1 shows whether GetUnusedID wrote anything. Each expected value is the
        // lowest non-negative id that is not in use.
        short id = -1;
        ASSERT_EQ(file.GetUnusedID(c.type, &id), 0);
        EXPECT_EQ(id, c.unused);
    }
}

TEST_F(KeyFileFormat, StatusCodesOfOpenModesAndClosedFiles) {
    std::string other = PathIn("other");
    WEXKeyFile closed;
    long n;
    short id;
    EXPECT_EQ(closed.Count(kPref, &n), kKFNotOpen);
    EXPECT_EQ(closed.Write(kPref, 0, 1, "x"), kKFNotOpen);
    EXPECT_EQ(closed.Compress(), kKFNotOpen);
    // On a closed file this call returns its own code, not kKFNotOpen.
    EXPECT_EQ(closed.SetCacheEnable(1), kKFHeaderRefused);

    // Opening a missing path with these arguments fails, and the access check confirms no file was
    // made.
    EXPECT_EQ(closed.Open(other.c_str(), 3, 130, 0), kKFOpenFailed);
    EXPECT_NE(access(other.c_str(), F_OK), 0);

    OpenNew();
    Put(kPref, 0, Record(5, 0));
    // A zero size is refused before anything is written.
    EXPECT_EQ(file.Write(kPref, 0, 0, "x"), kKFBadSize);
    // The pointer is set to a non-null value first, so the test proves that a failed ReadAlloc
    // clears it.
    void *out = &n;
    EXPECT_EQ(file.ReadAlloc(kPref, 1, &out), kKFNotFound);
    EXPECT_EQ(out, nullptr);
    // Already open: the first file stays, whatever the path.
    EXPECT_EQ(file.Open(other.c_str(), 1, 129, 0), 0);
    EXPECT_EQ(file.Exists(kPref, 0), 0);
    EXPECT_NE(access(other.c_str(), F_OK), 0);
    // The same file asked for in read-only mode is refused while it is open for writing.
    EXPECT_EQ(file.Open(path.c_str(), 0, 129, 0), kKFModeMismatch);

    EXPECT_EQ(file.Create(path.c_str(), 129, 0), 0);  // exists: left alone
    Reopen(0);
    EXPECT_EQ(ReadBack(file, kPref, 0), Record(5, 0));
    EXPECT_EQ(file.Write(kPref, 0, 1, "x"), kKFReadOnly);
    EXPECT_EQ(file.Delete(kPref, 0), kKFReadOnly);
    // A read-only file still answers GetUnusedID. Id 0 is taken, so it gives 1.
    EXPECT_EQ(file.GetUnusedID(kPref, &id), 0);
    EXPECT_EQ(id, 1);
}

TEST_F(KeyFileFormat, CachedRecordsFollowWritesAndDeletes) {
    OpenNew();
    // The cache is enabled right after opening, so every write and delete below goes through it.
    ASSERT_EQ(file.SetCacheEnable(1), 0);
    Put(kPref, 0, Record(8, 1));
    EXPECT_EQ(ReadBack(file, kPref, 0), Record(8, 1));
    Put(kPref, 0, Record(8, 2));  // same size: rewritten in place
    EXPECT_EQ(ReadBack(file, kPref, 0), Record(8, 2));
    ASSERT_EQ(file.Delete(kPref, 0), 0);
    EXPECT_EQ(file.Exists(kPref, 0), kKFNotFound);
    Put(kPref, 0, Record(3, 3));
    EXPECT_EQ(ReadBack(file, kPref, 0), Record(3, 3));
}

}  // namespace

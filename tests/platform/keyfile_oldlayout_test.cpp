// Files of the old layout: a 10-byte header and records without padding.
#include <gtest/gtest.h>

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

constexpr int kWins = KeyFileType("Wins");

Bytes Record(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>(seed + i * 5 + 1);
    return b;
}

struct OldRecord {
    int type;
    short id;
    Bytes bytes;
};

// Version 0, count and table end at 2 and 6, the table from offset 10 and the
// records packed right after it in the given order.
Bytes OldFile(const std::vector<OldRecord> &records) {
    Bytes file = {0, 0};
    uint32_t tableEnd = 10 + 16 * static_cast<uint32_t>(records.size());
    Put32(file, static_cast<uint32_t>(records.size()));
    Put32(file, tableEnd);
    uint32_t offset = tableEnd;
    for (const OldRecord &r : records) {
        Put32(file, offset);
        Put32(file, static_cast<uint32_t>(r.bytes.size()));
        Put32(file, static_cast<uint32_t>(r.type));
        Put32(file, static_cast<uint32_t>(static_cast<uint16_t>(r.id)) << 16);
        offset += static_cast<uint32_t>(r.bytes.size());
    }
    for (const OldRecord &r : records)
        file.insert(file.end(), r.bytes.begin(), r.bytes.end());
    return file;
}

// Four records: the first lies where the larger current table goes, the
// second is short, the last two are unpadded and adjacent.
const std::vector<OldRecord> kFour = {{kPlyr, 0, Record(20, 1)},   // 74..93
                                      {kPref, 0, Record(4, 2)},    // 94..97
                                      {kWins, 3, Record(17, 3)},   // 98..114
                                      {kWins, 4, Record(16, 4)}};  // 115..130

class OldLayout : public ::testing::Test {
protected:
    std::string path = PathIn("old");
    WEXKeyFile file;
    void ExpectAll(const std::vector<OldRecord> &records) {
        for (const OldRecord &r : records)
            EXPECT_EQ(ReadBack(file, r.type, r.id), r.bytes) << r.id;
    }
};

TEST_F(OldLayout, ReadOnlyLeavesTheFileAsItWasAndReadsIt) {
    const Bytes old = OldFile(kFour);
    Spit(path, old);
    ASSERT_EQ(file.Open(path.c_str(), 2, 130, 0), 0);
    ExpectAll(kFour);
    short id;
    ASSERT_EQ(file.GetID(kWins, 1, &id), 0);
    EXPECT_EQ(id, 4);
    file.Close();
    EXPECT_PRED_FORMAT2(SameBytes, Slurp(path), old);
}

TEST_F(OldLayout, OpenedForWritingItBecomesACurrentFile) {
    Spit(path, OldFile(kFour));
    ASSERT_EQ(file.Open(path.c_str(), 3, 130, 0), 0);
    Bytes bytes = Slurp(path);
    ASSERT_EQ(bytes.size(), 131u + 20 + 16);
    EXPECT_PRED_FORMAT2(SameBytes, Bytes(bytes.begin(), bytes.begin() + 12),
                        (Bytes{0xFF, 0xFF, 0, 0, 0, 4, 0, 0, 0, 76, 0, 0}));
    // The table keeps the old order until the next change. The two records
    // in the way of the table moved to the end; the others stayed.
    const uint32_t offsets[] = {131, 151, 98, 115};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Be32(bytes, 12 + 16 * i), offsets[i]) << i;
    ExpectAll(kFour);
    file.Close();
    ASSERT_EQ(file.Open(path.c_str(), 3, 130, 0), 0);
    ExpectAll(kFour);

    // Rewriting an unpadded record in place must not run into its neighbour.
    Bytes again = Record(17, 9);
    ASSERT_EQ(file.Write(kWins, 3, 17, again.data()), 0);
    EXPECT_EQ(ReadBack(file, kWins, 3), again);
    EXPECT_EQ(ReadBack(file, kWins, 4), Record(16, 4));
}

TEST_F(OldLayout, CompressOfASmallConvertedFileKeepsEveryRecord) {
    // Converted, this file is shorter than the 140 bytes of a packed table:
    // the copies Compress makes must not land inside the new table area.
    const std::vector<OldRecord> two = {{kPref, 0, Record(4, 1)}, {kPlyr, 7, Record(5, 2)}};
    Spit(path, OldFile(two));
    ASSERT_EQ(file.Open(path.c_str(), 3, 130, 0), 0);
    ASSERT_LT(Slurp(path).size(), 140u);
    ASSERT_EQ(file.Compress(), 0);
    ExpectAll(two);
    Bytes bytes = Slurp(path);
    EXPECT_EQ(Be32(bytes, 6), 140u);
    EXPECT_EQ(bytes.size(), 140u + 16 + 16);
    file.Close();
    ASSERT_EQ(file.Open(path.c_str(), 3, 130, 0), 0);
    ExpectAll(two);
}

TEST_F(OldLayout, AnEmptyOldFileGrowsATableForItsFirstRecord) {
    Spit(path, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0});
    ASSERT_EQ(file.Open(path.c_str(), 3, 130, 0), 0);
    EXPECT_PRED_FORMAT2(SameBytes, Slurp(path), (Bytes{0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0}));
    Bytes first = Record(6, 3);
    ASSERT_EQ(file.Write(kPref, 0, 6, first.data()), 0);
    Bytes bytes = Slurp(path);
    EXPECT_EQ(Be32(bytes, 6), 140u);
    EXPECT_EQ(Be32(bytes, 12), 140u);
    EXPECT_EQ(bytes.size(), 156u);
    file.Close();
    ASSERT_EQ(file.Open(path.c_str(), 3, 130, 0), 0);
    EXPECT_EQ(ReadBack(file, kPref, 0), first);
}

}  // namespace

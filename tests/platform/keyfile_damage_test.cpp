// Damaged and hostile files, and writes that fail: nothing crashes, every
// failure is reported, and what was stored before stays readable.
#include <gtest/gtest.h>
#include <glib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/WEXKeyFile.h"
#include "tests/platform/KeyFileTestFiles.h"
#include "tests/support/KeyFileBytes.h"
#include "tests/support/PeakMemory.h"

namespace {

using Contents = std::map<std::pair<int, short>, Bytes>;

constexpr int kSave = KeyFileType("save");

Bytes Record(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>(seed * 3 + i);
    return b;
}

// Every record of the file, found through the enumeration calls; nothing
// when the file has no table.
Contents ReadAll(WEXKeyFile &file) {
    Contents all;
    long types = 0;
    if (file.CountTypes(&types) != 0)
        return all;
    for (long t = 0; t < types; ++t) {
        int type;
        long count;
        EXPECT_EQ(file.GetType(t, &type), 0);
        EXPECT_EQ(file.Count(type, &count), 0);
        for (long i = 0; i < count; ++i) {
            short id;
            void *out;
            long size;
            EXPECT_EQ(file.GetID(type, i, &id), 0);
            EXPECT_EQ(file.GetSize(type, id, &size), 0);
            if (file.ReadAlloc(type, id, &out) != 0)
                continue;  // missing from the result
            auto *p = static_cast<unsigned char *>(out);
            all[{type, id}] = Bytes(p, p + size);
            delete[] p;
        }
    }
    return all;
}

// ---- Hostile files ----------------------------------------------------------

struct Field {
    size_t at;
    uint32_t value;
    int width;  // 2 or 4
};

// A valid file (three records) with some fields overwritten.
Bytes Damaged(std::vector<Field> fields) {
    static const Bytes valid = [] {
        std::string path = PathIn("valid");
        {
            WEXKeyFile file;
            EXPECT_EQ(file.Open(path.c_str(), 1, 129, 0), 0);
            EXPECT_EQ(file.Write(kPref, 0, 20, Record(20, 1).data()), 0);  // entry 2, at 140
            EXPECT_EQ(file.Write(kPlyr, 0, 5, Record(5, 2).data()), 0);    // entry 0, at 160
            EXPECT_EQ(file.Write(kPlyr, 1, 30, Record(30, 3).data()), 0);  // entry 1, at 176
        }
        return Slurp(path);  // 208 bytes
    }();
    Bytes bytes = valid;
    for (const Field &f : fields) {
        for (int i = 0; i < f.width; ++i)
            bytes.at(f.at + i) = static_cast<uint8_t>(f.value >> (8 * (f.width - 1 - i)));
    }
    return bytes;
}

// Field offsets: count 2, table end 6; entry i at 12 + 16 i: offset +0, size +4, type +8, id +12.
struct HostileCase {
    const char *name;
    Bytes bytes;
    short result;
};

std::vector<HostileCase> HostileCases() {
    const short bad = kKFReadError;
    return {
        {"empty file", {}, bad},
        {"shorter than a header", {0xFF, 0xFF, 0, 0, 0}, bad},
        {"table end below the entries", Damaged({{6, 12 + 16 * 2, 4}}), bad},
        {"table end below the header", Damaged({{2, 0, 4}, {6, 4, 4}}), bad},
        {"table end past the end of the file", Damaged({{6, 209, 4}}), bad},
        {"table end negative", Damaged({{6, 0xFFFFFF00, 4}}), bad},
        {"negative count", Damaged({{2, 0xFFFFFFFF, 4}}), bad},
        {"huge count", Damaged({{2, 0x7FFFFFFF, 4}}), bad},
        {"entry past the end of the file", Damaged({{28 + 4, 33, 4}}), bad},
        {"entry whose end wraps around", Damaged({{12, 0x7FFFFFF0, 4}, {12 + 4, 0x7FFFFFF0, 4}}), bad},
        {"entry inside the table", Damaged({{12, 20, 4}}), bad},
        {"entry of size 0", Damaged({{12 + 4, 0, 4}}), bad},
        {"entry of negative size", Damaged({{12 + 4, 0xFFFFFFFB, 4}}), bad},
        {"duplicate keys", Damaged({{28 + 12, 0, 2}}), bad},
        {"two records sharing bytes", Damaged({{28, 164, 4}}), bad},
        {"old layout, table end past the file", {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0}, bad},
        {"old layout, entry past the file",
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 26, 0, 0, 0, 26, 0, 0, 0, 9, 'p', 'r', 'e', 'f', 0, 0, 0, 0, 1},
         bad},
        // Sound but unusual: any other version is the current layout, and an
        // unsorted table is sorted when read.
        {"version 7", Damaged({{0, 7, 2}}), 0},
        {"unsorted table",
         Damaged({{12, 176, 4}, {16, 30, 4}, {12 + 16, 160, 4}, {16 + 16, 5, 4}, {12 + 12, 1, 2}, {28 + 12, 0, 2}}), 0},
    };
}

TEST(KeyFileHostile, EveryOpenAnswersItsErrorAndNothingBreaks) {
    std::string path = PathIn("hostile");
    for (const HostileCase &c : HostileCases()) {
        SCOPED_TRACE(c.name);
        for (short flags : {2, 3}) {
            Spit(path, c.bytes);
            WEXKeyFile file;
            ASSERT_EQ(file.Open(path.c_str(), flags, 130, 0), c.result) << "flags " << flags;
            if (c.result != 0) {
                EXPECT_EQ(Slurp(path), c.bytes);  // refused: left as it was
            }
            // Whatever the object holds now, using it must be safe.
            ReadAll(file);
            void *out = nullptr;
            file.ReadAlloc(kPref, 0, &out);
            delete[] static_cast<unsigned char *>(out);
            file.Write(kSave, 9, 20, Record(20, 9).data());
            file.Delete(kPlyr, 1);
            file.Compress();
            WEXKeyInfo info;
            file.GetInfo(&info);
        }
    }
}

TEST(KeyFileHostile, UnsortedTableReadsEveryRecord) {
    std::string path = PathIn("unsorted");
    auto cases = HostileCases();
    Spit(path, cases.back().bytes);
    WEXKeyFile file;
    ASSERT_EQ(file.Open(path.c_str(), 3, 130, 0), 0);
    Contents want = {{{kPlyr, 0}, Record(5, 2)}, {{kPlyr, 1}, Record(30, 3)}, {{kPref, 0}, Record(20, 1)}};
    EXPECT_EQ(ReadAll(file), want);
}

// A header naming one entry and a table end far out, the entry's record
// right after the table, in a sparse file of that length.
void MakeSparseFile(const std::string &path, uint32_t tableEnd) {
    Bytes bytes = Damaged({{2, 1, 4}, {6, tableEnd, 4}, {12, tableEnd, 4}, {16, 8, 4}});
    bytes.resize(140);
    Spit(path, bytes);
    ASSERT_EQ(truncate(path.c_str(), tableEnd + 8L), 0);
}

// Runs check in a child whose peak memory is counted afresh: the check's
// answer, 9 when the child's memory grew by 32 MB or more, -1 when it died.
int InChildUnder32MB(const std::function<int()> &check) {
    const pid_t child = fork();
    if (child == 0) {
        ResetPeakMemory();
        const long before = PeakMemoryKB();
        const int answer = check();
        _exit(answer != 0 ? answer : PeakMemoryKB() - before < 32 * 1024 ? 0 : 9);  // kB
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(KeyFileHostile, ATableAreaOutOfProportionIsRefusedBeforeItIsRead) {
    std::string path = PathIn("sparse");
    MakeSparseFile(path, 300u << 20);
    for (short flags : {2, 3}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(InChildUnder32MB([&] {
                      WEXKeyFile file;
                      return file.Open(path.c_str(), flags, 130, 0) != kKFReadError ? 2 : 0;
                  }),
                  0)
            << "2: not refused, 9: a large allocation";
    }
    // Spare slots that a growth can leave are no damage.
    MakeSparseFile(path, 140 + (1 << 20));
    for (short flags : {2, 3}) {
        WEXKeyFile file;
        ASSERT_EQ(file.Open(path.c_str(), flags, 130, 0), 0) << flags;
        EXPECT_EQ(ReadBack(file, kPlyr, 0), Bytes(8, 0)) << flags;
    }
}

// An old-layout file with two short records, 51 bytes: converted, it is still
// shorter than a packed table of eight slots.
const Bytes kSmallOldFile = {0, 0, 0, 0,  0, 2, 0, 0, 0,   42,                         // header
                             0, 0, 0, 42, 0, 0, 0, 4, 'p', 'r', 'e', 'f', 0, 0, 0, 0,  // entry
                             0, 0, 0, 46, 0, 0, 0, 5, 'p', 'l', 'y', 'r', 0, 7, 0, 0,  // entry
                             1, 2, 3, 4,  5, 6, 7, 8, 9};

// Header damage that hides entries: a salvage finds every record whose entry
// holds together, and no stale copy of a key found before.
TEST(KeyFileSalvage, EntriesPastTheCountAreFoundAndStaleCopiesLeftBehind) {
    std::string path = PathIn("salvage");
    const Contents all = {{{kPlyr, 0}, Record(5, 2)}, {{kPlyr, 1}, Record(30, 3)}, {{kPref, 0}, Record(20, 1)}};
    Contents overRecord = all;
    const Bytes plyr1 = Record(30, 3);
    overRecord[{kSave, 0}] = Bytes(plyr1.begin() + 4, plyr1.begin() + 8);  // 180 is 4 bytes into 'plyr' 1
    struct Case {
        const char *what;
        Bytes bytes;
        Contents found;
    };
    const uint32_t pref = static_cast<uint32_t>(kPref), save = static_cast<uint32_t>(kSave);
    // clang-format off
    const Case cases[] = {
        {"count 0", Damaged({{2, 0, 4}}), all},
        {"count 1", Damaged({{2, 1, 4}}), all},
        {"a stale copy of a key", Damaged({{60, 166, 4}, {64, 4, 4}, {68, pref, 4}}), all},  // in padding
        // Whether a record is sound is its owner's check, not the key file's.
        {"a stale entry over a record", Damaged({{60, 180, 4}, {64, 4, 4}, {68, save, 4}}), overRecord},
        {"an entry past the end", Damaged({{2, 0, 4}, {28 + 4, 33, 4}}),
         {{{kPlyr, 0}, Record(5, 2)}, {{kPref, 0}, Record(20, 1)}}},
        // One entry cannot cut the table short, even with the header's table end gone.
        {"an entry pointing into the table", Damaged({{12, 44, 4}, {6, 0, 4}}),
         {{{kPlyr, 1}, Record(30, 3)}, {{kPref, 0}, Record(20, 1)}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Spit(path, c.bytes);
        WEXKeyFile file;
        ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
        EXPECT_EQ(ReadAll(file), c.found);
        EXPECT_EQ(file.Write(kSave, 1, 1, "x"), kKFReadOnly);
        EXPECT_EQ(Slurp(path), c.bytes);
    }
    for (const Bytes &tooShort : {Bytes{}, Bytes{0xFF, 0xFF, 0, 0, 0}}) {
        Spit(path, tooShort);
        WEXKeyFile file;
        EXPECT_EQ(file.OpenForSalvage(path.c_str()), kKFReadError) << "no header";
    }
}

// A slot of the table that names a key but gives no record (a size below 1
// or beyond the limits, a record inside the table or past the end of the
// file) is told apart from a key the file never held: the record was there
// and is lost. Slots of zeros name nothing, and nor do bytes past the table
// that would read as such a slot.
TEST(KeyFileSalvage, ASlotThatGivesNoRecordNamesItsKeyAsLeftOut) {
    const std::string path = PathIn("salvage");
    const uint32_t save = static_cast<uint32_t>(kSave);
    const WEXKeyLimit limits[] = {{kPref, 20}, {kPlyr, 29}, {kSave, 100}};
    struct Case {
        const char *what;
        Bytes bytes;
        std::vector<std::pair<int, short>> leftOut;
        bool limited = false;
    };
    // Slot 0 is 'plyr' 0 at 160 (5 bytes), slot 1 'plyr' 1 at 176 (30 bytes),
    // slot 2 'pref' 0 at 140 (20 bytes), the table ends at 140, the file at 208.
    // clang-format off
    const Case cases[] = {
        {"a sound file", Damaged({}), {}},
        {"size 0", Damaged({{12 + 4, 0, 4}}), {{kPlyr, 0}}},
        {"a negative size", Damaged({{12 + 4, 0xFFFFFFFB, 4}}), {{kPlyr, 0}}},
        {"past the end of the file", Damaged({{28 + 4, 33, 4}}), {{kPlyr, 1}}},
        {"at the end of the file", Damaged({{28, 208, 4}}), {{kPlyr, 1}}},
        {"inside the table", Damaged({{12, 20, 4}}), {{kPlyr, 0}}},
        {"after its slot but inside the table", Damaged({{12, 30, 4}}), {{kPlyr, 0}}},
        {"beyond the limits", Damaged({}), {{kPlyr, 1}}, true},
        {"a spare slot", Damaged({{60, 0, 4}, {60 + 4, 0, 4}, {60 + 8, save, 4}, {60 + 12, 3, 2}}), {{kSave, 3}}},
        {"bytes of a record that read as a slot", Damaged({{140 + 4, 0, 4}, {140 + 8, save, 4}, {140 + 12, 5, 2}}), {}},
    };
    // clang-format on
    const std::pair<int, short> keys[] = {{kPlyr, 0}, {kPlyr, 1}, {kPref, 0}, {kSave, 3}, {kSave, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Spit(path, c.bytes);
        WEXKeyFile file;
        if (c.limited)
            file.SetRecordLimits(limits, 3);
        ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
        for (const auto &key : keys) {
            const bool leftOut = std::find(c.leftOut.begin(), c.leftOut.end(), key) != c.leftOut.end();
            EXPECT_EQ(file.LeftOut(key.first, key.second), leftOut) << key.second;
            if (leftOut) {
                EXPECT_EQ(file.CountEntries(key.first, key.second), 0) << key.second;
            }
        }
    }
    // What a salvage left out is of that file alone.
    WEXKeyFile file;
    Spit(path, Damaged({{12 + 4, 0, 4}}));
    ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
    ASSERT_TRUE(file.LeftOut(kPlyr, 0));
    file.Close();
    Spit(path, Damaged({}));
    ASSERT_EQ(file.Open(path.c_str(), 2, 0, 0), 0);
    EXPECT_FALSE(file.LeftOut(kPlyr, 0));
}

// The header's table end and version are not needed to find the table: it
// begins after the header and ends where the first record begins.
TEST(KeyFileSalvage, TheTableIsFoundWhateverTheHeaderSays) {
    std::string path = PathIn("salvage");
    const Contents all = {{{kPlyr, 0}, Record(5, 2)}, {{kPlyr, 1}, Record(30, 3)}, {{kPref, 0}, Record(20, 1)}};
    const uint32_t length = 208;
    struct Case {
        const char *what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"bit 3 of byte 6", Damaged({{6, 140 | 0x08000000u, 4}})},
        {"bit 1 of byte 7", Damaged({{6, 140 | 0x00020000u, 4}})},
        {"version 0", Damaged({{0, 0, 2}})},
        {"version 0, count 0", Damaged({{0, 0, 2}, {2, 0, 4}})},
        {"a header of zeros", Damaged({{0, 0, 2}, {2, 0, 4}, {6, 0, 4}})},
    };
    for (uint32_t end : {0u, 1u, 12u, 13u, 27u, 28u, length, length + 1, 0x7FFFFFFFu, 0xFFFFFFFFu})
        cases.push_back({"table end", Damaged({{6, end, 4}})});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(Be32(c.bytes, 6)));
        Spit(path, c.bytes);
        WEXKeyFile file;
        ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
        EXPECT_EQ(ReadAll(file), all);
    }
    // A file of the old layout: its table begins after a 10-byte header.
    Spit(path, kSmallOldFile);
    WEXKeyFile file;
    ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
    EXPECT_EQ(ReadAll(file), (Contents{{{kPref, 0}, Bytes{1, 2, 3, 4}}, {{kPlyr, 7}, Bytes{5, 6, 7, 8, 9}}}));
}

// An entry whose size was raised runs into the records after it: those keep
// their own entries, and which of them is sound is for their owners to say.
TEST(KeyFileSalvage, EntriesThatOverlapAreAllFound) {
    std::string path = PathIn("salvage");
    const Bytes valid = Damaged({});
    const Bytes bytes = Damaged({{12 + 4, 30, 4}});  // 'plyr' 0 at 160 reaches into 'plyr' 1 at 176
    Spit(path, bytes);
    WEXKeyFile file;
    ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
    EXPECT_EQ(ReadAll(file), (Contents{{{kPlyr, 0}, Bytes(valid.begin() + 160, valid.begin() + 190)},
                                       {{kPlyr, 1}, Record(30, 3)},
                                       {{kPref, 0}, Record(20, 1)}}));
}

// Two entries of one key: a salvage keeps both, in slot order, and tells
// which one's bytes another entry claims too.
TEST(KeyFileSalvage, EveryEntryOfAKeyIsFoundInSlotOrder) {
    std::string path = PathIn("salvage");
    // Entry 0 becomes a second 'plyr' 1, over the bytes of 'pref' 0.
    Spit(path, Damaged({{12, 140, 4}, {12 + 4, 20, 4}, {12 + 12, 1, 2}}));
    WEXKeyFile file;
    EXPECT_EQ(file.Open(path.c_str(), 2, 0, 0), kKFReadError);
    file.Close();
    ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
    EXPECT_EQ(file.CountEntries(kPlyr, 1), 2);
    EXPECT_EQ(file.CountEntries(kPref, 0), 1);
    EXPECT_EQ(file.CountEntries(kPlyr, 0), 0);
    const Bytes expected[] = {Record(20, 1), Record(30, 3)};
    for (long which = 0; which < 2; which++) {
        long size = 0;
        ASSERT_EQ(file.GetEntrySize(kPlyr, 1, which, &size), 0);
        Bytes bytes(static_cast<size_t>(size));
        EXPECT_EQ(file.ReadEntry(kPlyr, 1, which, bytes.data()), 0);
        EXPECT_EQ(bytes, expected[which]) << which;
        EXPECT_EQ(file.EntryOverlaps(kPlyr, 1, which), which == 0) << which;
    }
    long size = 0;
    EXPECT_EQ(file.GetEntrySize(kPlyr, 1, 2, &size), kKFNotFound);
    EXPECT_EQ(ReadBack(file, kPlyr, 1), expected[0]) << "by key: the first";
}

// Of several entries of one key, the likeliest to hold the record comes
// first: one whose bytes no other entry claims, then one whose slot keeps
// the table's key order, then the one further into the file (a record that
// moves is written after every copy of it).
TEST(KeyFileSalvage, TheEntriesOfAKeyComeLikeliestFirst) {
    const std::string path = PathIn("salvage");
    const int kWins = KeyFileType("Wins");
    struct Case {
        const char *what;
        std::vector<KeyRecord> slots;  // in slot order, each over bytes of its own
        size_t moveTo;                 // the slot whose record moves to the end of the file, or none
        size_t claim;                  // the slot whose entry points into the next slot's record, or none
        std::vector<long> order;       // of 'plyr' 1's entries, in slot order
    };
    const size_t none = 99;
    const Bytes a = Record(30, 3), b = Record(30, 4);
    // clang-format off
    const Case cases[] = {
        {"one entry", {{kWins, 0, Record(16, 1)}, {kPlyr, 1, a}, {kPref, 0, Record(40, 1)}}, none, none, {0}},
        {"the later claims another's bytes", {{kWins, 0, Record(16, 1)}, {kPlyr, 1, a}, {kPlyr, 1, b}, {kPref, 0, Record(40, 1)}}, none, 2, {0, 1}},
        {"the first stands out of the key order", {{kPlyr, 1, b}, {kWins, 0, Record(16, 1)}, {kPlyr, 1, a}, {kPref, 0, Record(40, 1)}}, 0, none, {1, 0}},
        {"the first stands last in the file", {{kWins, 0, Record(16, 1)}, {kPlyr, 1, b}, {kPlyr, 1, a}, {kPref, 0, Record(40, 1)}}, 1, none, {0, 1}},
        {"the later stands last in the file", {{kWins, 0, Record(16, 1)}, {kPlyr, 1, a}, {kPlyr, 1, b}, {kPref, 0, Record(40, 1)}}, none, none, {1, 0}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<size_t> sizes;
        for (const KeyRecord &r : c.slots)
            sizes.push_back(r.bytes.size());
        Bytes bytes;
        LayOutKeyFile(
            c.slots, sizes, [&c](size_t i) { return c.slots[i].bytes; },
            [&bytes](const unsigned char *data, size_t count) { bytes.insert(bytes.end(), data, data + count); });
        const std::vector<Entry> entries = EntriesOf(bytes);
        WEXCodec table(bytes.data(), bytes.size());
        if (c.moveTo != none) {
            table.Put32(entries[c.moveTo].at, static_cast<uint32_t>(bytes.size()));
            const Bytes moved = c.slots[c.moveTo].bytes;
            bytes.insert(bytes.end(), moved.begin(), moved.end());
        }
        if (c.claim != none)
            WEXCodec(bytes.data(), bytes.size())
                .Put32(entries[c.claim].at, static_cast<uint32_t>(entries[c.claim + 1].offset));
        Spit(path, bytes);
        WEXKeyFile file;
        ASSERT_EQ(file.OpenForSalvage(path.c_str()), 0);
        EXPECT_EQ(file.EntriesLikeliestFirst(kPlyr, 1), c.order);
        const long first = c.order.front();
        Bytes part(4);
        ASSERT_EQ(file.ReadEntryPart(kPlyr, 1, first, 2, 4, part.data()), 0);
        Bytes whole(30);
        ASSERT_EQ(file.ReadEntry(kPlyr, 1, first, whole.data()), 0);
        EXPECT_EQ(part, Bytes(whole.begin() + 2, whole.begin() + 6));
        EXPECT_EQ(file.ReadEntryPart(kPlyr, 1, first, 28, 4, part.data()), kKFBadSize) << "past the record";
    }
}

// ---- Files of a size no writer makes -----------------------------------------

const WEXKeyLimit kLimits[] = {{kPref, 20}, {kPlyr, 30}};
const WEXKeyLimit kOnePlayer[] = {{kPref, 20}, {kPlyr, 30, 1}};

// Refused from their sizes and counts before anything large is read, for
// reading and for writing; a salvage leaves out only what is beyond the
// sizes.
TEST(KeyFileLimits, AFileOfASizeNoWriterMakesIsRefusedFromItsSizes) {
    const std::string path = PathIn("limits");
    const long length = INT32_MAX;
    const uint32_t claimed = static_cast<uint32_t>((length - 12) / 16), ids = 100000000;
    const Contents all = {{{kPlyr, 0}, Record(5, 2)}, {{kPlyr, 1}, Record(30, 3)}, {{kPref, 0}, Record(20, 1)}};
    const Contents twoOfThem = {{{kPlyr, 0}, Record(5, 2)}, {{kPref, 0}, Record(20, 1)}};
    struct Case {
        const char *what;
        std::vector<Field> fields;
        const WEXKeyLimit *limits;  // two, or none
        Contents salvaged;
    };
    const Case cases[] = {
        {"a table of 134 million entries", {{2, claimed, 4}, {6, 12 + 16 * claimed, 4}}, nullptr, all},
        {"more entries than the types hold ids, in a table that fits",
         {{2, ids, 4}, {6, 12 + 16 * ids, 4}},
         kLimits,
         all},
        {"a last record that claims the rest", {{28 + 4, static_cast<uint32_t>(length - 176), 4}}, kLimits, twoOfThem},
        {"a type without a limit", {{28 + 8, static_cast<uint32_t>(kSave), 4}}, kLimits, twoOfThem},
        // Two 'plyr' records where the writer keeps one: a salvage takes both.
        {"more records of a type than it keeps", {}, kOnePlayer, all},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Spit(path, Damaged(c.fields));
        ASSERT_EQ(truncate(path.c_str(), length), 0);
        for (short flags : {2, 3}) {
            SCOPED_TRACE(flags);
            EXPECT_EQ(InChildUnder32MB([&] {
                          WEXKeyFile file;
                          if (c.limits)
                              file.SetRecordLimits(c.limits, 2);
                          if (file.Open(path.c_str(), flags, 130, 0) != kKFReadError)
                              return 2;
                          return file.OpenForSalvage(path.c_str()) != 0 || ReadAll(file) != c.salvaged ? 3 : 0;
                      }),
                      0)
                << "2: not refused, 3: not salvaged, 9: a large allocation";
        }
    }
}

TEST(KeyFileLock, ASecondLockedOpenIsRefusedUntilTheFirstCloses) {
    std::string path = PathIn("locked");
    WEXKeyFile first, second, plain;
    ASSERT_EQ(first.Open(path.c_str(), 1 | 4, 129, 0), 0);
    ASSERT_EQ(first.Write(kPlyr, 0, 5, Record(5, 1).data()), 0);
    const Bytes stored = Slurp(path);
    EXPECT_EQ(second.Open(path.c_str(), 1 | 4, 129, 0), kKFLocked);
    long count = -1;
    EXPECT_EQ(second.Count(kPlyr, &count), kKFNotOpen) << "nothing was read";
    second.Close();
    EXPECT_EQ(second.Open(path.c_str(), 2 | 4, 129, 0), kKFLocked) << "reading only, too";
    second.Close();
    EXPECT_EQ(plain.Open(path.c_str(), 2, 129, 0), 0) << "an open without the lock bit is not stopped";
    EXPECT_EQ(Slurp(path), stored);
    first.Close();
    EXPECT_EQ(second.Open(path.c_str(), 1 | 4, 129, 0), 0);
}

std::vector<std::string> gMessages;
void KeepMessage(const gchar *, GLogLevelFlags, const gchar *message, gpointer) { gMessages.push_back(message); }

TEST(KeyFileHostile, AnEmptyFileIsAShortRead) {
    std::string path = PathIn("empty");
    Spit(path, {});
    gMessages.clear();
    GLogFunc old = g_log_set_default_handler(KeepMessage, nullptr);
    WEXKeyFile file;
    short result = file.Open(path.c_str(), 1, 129, 0);
    g_log_set_default_handler(old, nullptr);
    EXPECT_EQ(result, kKFReadError);
    EXPECT_EQ(gMessages, std::vector<std::string>{"myread numread error 2: 0 0\n"});
    long count;
    EXPECT_EQ(file.Count(kPref, &count), kKFNotOpen);
    EXPECT_EQ(file.Write(kPref, 0, 1, "x"), kKFNoTable);
}

TEST(KeyFileHostile, ADirectoryIsNotAKeyFile) {
    WEXKeyFile file;
    EXPECT_EQ(file.Open(std::getenv("HOME"), 2, 130, 0), kKFOpenFailed);
}

// ---- Failing writes ---------------------------------------------------------

// Stands for a full disk: the file may not grow past gSizeLimit; a write that
// crosses it writes what fits, as the system does under a file size limit.
long gSizeLimit = LONG_MAX;
// Stands for an I/O error: the write with this number (from 1) fails.
long gFailingWrite = 0;
long gWrites = 0;

ssize_t TestWrite(int fd, const void *bytes, size_t count) {
    if (++gWrites == gFailingWrite) {
        errno = EIO;
        return -1;
    }
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= gSizeLimit) {
        errno = EFBIG;
        return -1;
    }
    return write(fd, bytes, std::min<size_t>(count, static_cast<size_t>(gSizeLimit - at)));
}

struct WriteSeam {
    WriteSeam() {
        gKeyFileWrite = TestWrite;
        Reset();
    }
    ~WriteSeam() {
        gKeyFileWrite = ::write;
        Reset();
    }
    static void Reset() {
        gSizeLimit = LONG_MAX;
        gFailingWrite = 0;
        gWrites = 0;
    }
};

struct Scenario {
    const char *name;
    std::function<void(WEXKeyFile &)> setup;       // builds the file before the operation
    std::function<short(WEXKeyFile &)> operation;  // the operation that may fail
    Bytes initial = {};                            // the file setup starts from, if any
};

std::vector<Scenario> Scenarios() {
    auto put = [](WEXKeyFile &f, int type, short id, size_t size, uint8_t seed) {
        ASSERT_EQ(f.Write(type, id, static_cast<long>(size), Record(size, seed).data()), 0);
    };
    auto three = [put](WEXKeyFile &f) {
        put(f, kPref, 0, 100, 1);
        put(f, kPlyr, 0, 40, 2);
        put(f, kPlyr, 1, 7, 3);
    };
    auto eight = [put](WEXKeyFile &f) {
        for (short id = 0; id < 8; ++id)
            put(f, kSave, id, 17 + id, static_cast<uint8_t>(id));
    };
    auto write = [](int type, short id, size_t size) {
        return [=](WEXKeyFile &f) { return f.Write(type, id, static_cast<long>(size), Record(size, 77).data()); };
    };
    return {
        {"grow a record", three, write(kPref, 0, 180)},
        {"rewrite in place", three, write(kPlyr, 0, 40)},
        {"add a record", three, write(kSave, 0, 60)},
        {"add a ninth record", eight, write(kSave, 8, 30)},
        {"delete", three, [](WEXKeyFile &f) { return f.Delete(kPlyr, 0); }},
        {"compress",
         [three, put](WEXKeyFile &f) {
             three(f);
             put(f, kPref, 0, 150, 4);  // leaves a gap
         },
         [](WEXKeyFile &f) { return f.Compress(); }},
        {"compress a small converted file", [](WEXKeyFile &) {}, [](WEXKeyFile &f) { return f.Compress(); },
         kSmallOldFile},
    };
}

class KeyFileWriteFailure : public ::testing::Test {
protected:
    std::string path = PathIn("failing");
    WriteSeam seam;

    // Builds the scenario's starting file and returns its bytes; *before and
    // *after get the records before and after a successful operation.
    Bytes Start(const Scenario &s, Contents *before, Contents *after, long *writes, long *growth) {
        unlink(path.c_str());
        if (!s.initial.empty())
            Spit(path, s.initial);
        Bytes start;
        {
            WEXKeyFile file;
            EXPECT_EQ(file.Open(path.c_str(), 1, 129, 0), 0);
            s.setup(file);
            *before = ReadAll(file);
            start = Slurp(path);
            WriteSeam::Reset();
            EXPECT_EQ(s.operation(file), 0);
            *writes = gWrites;
            *after = ReadAll(file);
        }
        *growth = static_cast<long>(Slurp(path).size()) - static_cast<long>(start.size());
        return start;
    }
};

// A disk that fills up at every possible byte: the operation reports the
// failure, the same object still reads the records as they were, the file
// reopens holding the records either before or after, and once there is room
// again the operation succeeds.
TEST_F(KeyFileWriteFailure, AFullDiskLosesNothing) {
    for (const Scenario &s : Scenarios()) {
        SCOPED_TRACE(s.name);
        Contents before, after;
        long writes, growth;
        const Bytes start = Start(s, &before, &after, &writes, &growth);
        // Compress may shrink the file, but first it grows by its copies.
        long need = std::max(growth, 400L);
        for (long room = 0; room < need; ++room) {
            SCOPED_TRACE(room);
            Spit(path, start);
            WEXKeyFile file;
            ASSERT_EQ(file.Open(path.c_str(), 3, 129, 0), 0);
            gSizeLimit = static_cast<long>(start.size()) + room;
            short result = s.operation(file);
            WriteSeam::Reset();
            if (result == 0) {
                EXPECT_EQ(ReadAll(file), after);
                break;  // enough room from here on
            }
            EXPECT_EQ(result, kKFWriteError);
            Contents now = ReadAll(file);
            EXPECT_TRUE(now == before || now == after);
            {
                WEXKeyFile reopened;
                ASSERT_EQ(reopened.Open(path.c_str(), 2, 129, 0), 0);
                Contents stored = ReadAll(reopened);
                EXPECT_TRUE(stored == before || stored == after);
            }
            ASSERT_EQ(s.operation(file), 0);
            EXPECT_EQ(ReadAll(file), after);
            file.Close();
            ASSERT_EQ(file.Open(path.c_str(), 2, 129, 0), 0);
            EXPECT_EQ(ReadAll(file), after);
        }
    }
}

// Whichever write fails, header and table included, the operation says so.
TEST_F(KeyFileWriteFailure, EveryFailedWriteIsReported) {
    for (const Scenario &s : Scenarios()) {
        SCOPED_TRACE(s.name);
        Contents before, after;
        long writes, growth;
        const Bytes start = Start(s, &before, &after, &writes, &growth);
        ASSERT_GT(writes, 0);
        for (long failing = 1; failing <= writes; ++failing) {
            SCOPED_TRACE(failing);
            Spit(path, start);
            WEXKeyFile file;
            ASSERT_EQ(file.Open(path.c_str(), 3, 129, 0), 0);
            WriteSeam::Reset();
            gFailingWrite = failing;
            EXPECT_EQ(s.operation(file), kKFWriteError);
        }
    }
}

// The real thing: a process under a file size limit.
TEST(KeyFileSizeLimit, AGrowingRecordPastTheLimitKeepsTheOldOne) {
    std::string path = PathIn("limited");
    {
        WEXKeyFile file;
        ASSERT_EQ(file.Open(path.c_str(), 1, 129, 0), 0);
        ASSERT_EQ(file.Write(kPlyr, 0, 100, Record(100, 1).data()), 0);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {300, 300};
        setrlimit(RLIMIT_FSIZE, &limit);
        WEXKeyFile file;
        if (file.Open(path.c_str(), 1, 129, 0) != 0)
            _exit(2);
        short result = file.Write(kPlyr, 0, 200, Record(200, 2).data());
        _exit(result == kKFWriteError ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    WEXKeyFile file;
    ASSERT_EQ(file.Open(path.c_str(), 1, 129, 0), 0);
    EXPECT_EQ(ReadAll(file), (Contents{{{kPlyr, 0}, Record(100, 1)}}));
}

}  // namespace

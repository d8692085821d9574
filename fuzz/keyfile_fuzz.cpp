// Opens arbitrary bytes as a key file. Nothing may crash or read out of
// bounds; opening for reading only must leave the file as it was; and on a
// file that opened cleanly every change must succeed and reopen with exactly
// the records a simple model expects. Sound files with a damaged header
// (entry count, table end) are made from the input too: a salvage of one
// whose table end is intact finds every record it held.
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"
#include "platform/WEXKeyFile.h"

namespace {

using Key = std::pair<int, short>;
using Model = std::map<Key, Bytes>;

std::string gPath;

// A full disk: the file may not grow past gSizeLimit; a write that crosses it
// writes what fits.
off_t gSizeLimit = -1;
ssize_t LimitedWrite(int fd, const void *bytes, size_t count) {
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (gSizeLimit < 0)
        return write(fd, bytes, count);
    if (at >= gSizeLimit) {
        errno = ENOSPC;
        return -1;
    }
    return write(fd, bytes, std::min<size_t>(count, static_cast<size_t>(gSizeLimit - at)));
}

Bytes ReadRecord(WEXKeyFile &file, int type, short id, short *err) {
    void *out = nullptr;
    long size = 0;
    *err = file.GetSize(type, id, &size);
    if (!*err)
        *err = file.ReadAlloc(type, id, &out);
    if (*err) {
        CHECK(out == nullptr);
        return {};
    }
    auto *p = static_cast<unsigned char *>(out);
    Bytes bytes(p, p + size);
    delete[] p;
    return bytes;
}

// Every record the table lists, through the enumeration calls.
Model Enumerate(WEXKeyFile &file, bool mustWork) {
    Model model;
    long types = 0;
    short err = file.CountTypes(&types);
    CHECK(!mustWork || err == 0);
    for (long t = 0; t < types; ++t) {
        int type = 0;
        err = file.GetType(t, &type);
        CHECK(!mustWork || err == 0);
        long count = 0;
        file.Count(type, &count);
        for (long i = 0; i < count; ++i) {
            short id = 0;
            err = file.GetID(type, i, &id);
            CHECK(!mustWork || err == 0);
            long index = -1;
            if (file.GetIndex(type, id, &index) == 0)
                CHECK(index == i);
            Bytes bytes = ReadRecord(file, type, id, &err);
            CHECK(!mustWork || err == 0);
            if (!err)
                model[{type, id}] = bytes;
        }
        short unused;
        file.GetUnusedID(type, &unused);
    }
    WEXKeyInfo info;
    file.GetInfo(&info);
    return model;
}

Bytes Pattern(size_t size, unsigned char seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed * 31 + i);
    return bytes;
}

void Write(WEXKeyFile &file, Model *model, int type, short id, const Bytes &bytes, bool mustWork) {
    short err = file.Write(type, id, static_cast<long>(bytes.size()), bytes.data());
    CHECK(!mustWork || err == 0);
    if (!err && model)
        (*model)[{type, id}] = bytes;
}

// One change on a file that opened cleanly, with the disk full after a few
// bytes: the change either happens or it does not, and the file reopens.
void FullDisk(const uint8_t *data, size_t size) {
    if (size < 2)
        return;
    Spit(gPath, data, size);
    WEXKeyFile file;
    if (file.Open(gPath.c_str(), 3, 0, 0) != 0)
        return;
    const Model before = Enumerate(file, true);
    Model after = before;
    const Bytes grown = Pattern(before.empty() ? 30 : before.begin()->second.size() + 29, 4);
    const Key key = before.empty() ? Key{KeyFileType("full"), 1} : before.begin()->first;
    const Key added{KeyFileType("full"), static_cast<short>(data[1])};
    struct stat info;
    CHECK(stat(gPath.c_str(), &info) == 0);
    gSizeLimit = info.st_size + data[1] % 64 * 4;
    short result = 0;
    switch (data[0] % 4) {
    case 0:
        after[key] = grown;
        result = file.Write(key.first, key.second, static_cast<long>(grown.size()), grown.data());
        break;
    case 1:
        after[added] = Pattern(21, 5);
        result = file.Write(added.first, added.second, 21, Pattern(21, 5).data());
        break;
    case 2:
        if (!before.empty()) {
            after.erase(key);
            result = file.Delete(key.first, key.second);
        }
        break;
    default: result = file.Compress();
    }
    gSizeLimit = -1;
    Model now = Enumerate(file, true);
    CHECK(now == after || (result != 0 && now == before));
    WEXKeyFile again;
    CHECK(again.Open(gPath.c_str(), 2, 0, 0) == 0);
    now = Enumerate(again, true);
    CHECK(now == after || (result != 0 && now == before));
}

void Put32(Bytes &bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// A sound file of a few records, then its header's entry count and perhaps
// its table end overwritten from the input.
void HeaderDamage(const uint8_t *data, size_t size) {
    if (size < 10 || (data[size - 1] & 1))
        return;  // every other input: it writes a whole file
    unlink(gPath.c_str());
    Model stored;
    {
        WEXKeyFile file;
        CHECK(file.Open(gPath.c_str(), 1, 0, 0) == 0);
        for (size_t i = 9; i < size && stored.size() < data[0] % 16u; ++i) {
            const Bytes bytes = Pattern(1 + data[i] % 40, data[i]);
            Write(file, &stored, KeyFileType("fuzz") + data[i] % 3, static_cast<short>(data[i] >> 2), bytes, true);
        }
    }
    Bytes bytes = Slurp(gPath);
    uint32_t count = static_cast<uint32_t>(stored.size());
    uint32_t given = uint32_t{data[1]} << 24 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 8 | data[4];
    // Mostly a count lowered or with one bit flipped; sometimes any value.
    switch (data[0] >> 4 & 3) {
    case 0: count &= given; break;
    case 1: count ^= 1u << (given % 32); break;
    default: count = given;
    }
    Put32(bytes, 2, count);
    const bool tableEndKept = (data[0] & 0x40) == 0;
    if (!tableEndKept)
        std::copy(data + 5, data + 9, bytes.begin() + 6);
    Spit(gPath, bytes.data(), bytes.size());

    {
        WEXKeyFile file;
        if (file.Open(gPath.c_str(), 2, 0, 0) == 0)
            Enumerate(file, true);
    }
    WEXKeyFile salvage;
    const short err = salvage.OpenForSalvage(gPath.c_str());
    CHECK(!tableEndKept || err == 0);
    const Model found = Enumerate(salvage, err == 0);
    if (tableEndKept) {
        for (const auto &record : stored)
            CHECK(found.count(record.first) && found.at(record.first) == record.second);
    }
    CHECK(Slurp(gPath) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    gPath = "/tmp/keyfile-fuzz-" + std::to_string(getpid()) + ".dat";
    gKeyFileWrite = LimitedWrite;
    std::atexit([] { unlink(gPath.c_str()); });
    g_log_set_default_handler(QuietLog, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FullDisk(data, size);
    HeaderDamage(data, size);
    Spit(gPath, data, size);
    const Bytes original(data, data + size);

    {
        WEXKeyFile file;
        file.Open(gPath.c_str(), 2, 0, 0);
        Enumerate(file, false);
        CHECK(file.Write(KeyFileType("fuzz"), 0, 1, "x") != 0);
        CHECK(file.Compress() != 0);
    }
    CHECK(Slurp(gPath) == original);

    WEXKeyFile file;
    const bool clean = file.Open(gPath.c_str(), 3, 0, 0) == 0;
    // Keys to work on; a file that failed to open is still exercised, but
    // only a clean one must give the model's results.
    const Model seen = Enumerate(file, clean);
    Model model = seen;
    Model *track = clean ? &model : nullptr;
    const unsigned char seed = size ? data[size - 1] : 0;

    // A new record, a grown record, a shrunk one, a deleted one, then packing.
    Write(file, track, KeyFileType("fuzz"), seed, Pattern(40, seed), clean);
    if (!seen.empty()) {
        auto first = seen.begin();
        Write(file, track, first->first.first, first->first.second, Pattern(first->second.size() + 5, 1), clean);
        auto last = seen.rbegin();
        Write(file, track, last->first.first, last->first.second, Pattern(3, 2), clean);
    }
    if (seen.size() > 2) {
        auto victim = std::next(seen.begin())->first;
        short err = file.Delete(victim.first, victim.second);
        CHECK(!clean || err == 0);
        model.erase(victim);
    }
    short packed = file.Compress();
    CHECK(!clean || packed == 0);
    Write(file, track, KeyFileType("zzzz"), -1, Pattern(17, 3), clean);
    file.Close();

    if (clean) {
        WEXKeyFile again;
        CHECK(again.Open(gPath.c_str(), 1, 0, 0) == 0);
        CHECK(Enumerate(again, true) == model);
    }
    return 0;
}

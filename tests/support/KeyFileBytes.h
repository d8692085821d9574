// Key files as bytes, for the tests and benchmarks that damage them: the
// entries a file's table holds, and a file laid out whole from its records
// as the key file lays one out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/WEXCodec.h"
#include "tests/support/FileBytes.h"

// One table entry in use: its slot's place in the file and its fields.
struct Entry {
    size_t at;
    int32_t offset, size, type;
    short id;
};

// The entries in use, in slot order.
inline std::vector<Entry> EntriesOf(const Bytes &file) {
    const WEXCodec c(static_cast<const void *>(file.data()), file.size());
    std::vector<Entry> entries;
    for (int32_t i = 0; i < c.GetS32(2); i++) {
        const size_t at = 12 + 16 * static_cast<size_t>(i);
        entries.push_back({at, c.GetS32(at), c.GetS32(at + 4), c.GetS32(at + 8), c.GetS16(at + 12)});
    }
    return entries;
}

inline const Entry *Find(const std::vector<Entry> &entries, int type, short id) {
    for (const Entry &e : entries)
        if (e.type == type && e.id == id)
            return &e;
    return nullptr;
}

inline Bytes RecordAt(const Bytes &file, const Entry &e) {
    return Bytes(file.begin() + e.offset, file.begin() + e.offset + e.size);
}

struct KeyRecord {
    int32_t type;
    short id;
    Bytes bytes;
};

inline bool KeyBefore(int32_t type, short id, int32_t otherType, short otherId) {
    return type != otherType ? type < otherType : id < otherId;
}

inline size_t SlotOf(size_t size) { return std::max<size_t>((size + 3) & ~size_t{3}, 16); }

// A sound file whose records have these keys and sizes, in key order: the
// header, a table of their entries (eight slots at least), then each record
// in a slot of its own, its bytes given by bytesOf(i) and passed to
// write(bytes, count) in file order with everything else.
template <class BytesOf, class Write>
void LayOutKeyFile(const std::vector<KeyRecord> &keys, const std::vector<size_t> &sizes, BytesOf bytesOf, Write write) {
    const size_t slots = std::max<size_t>(keys.size(), 8), tableEnd = 12 + 16 * slots;
    Bytes head(tableEnd);
    WEXCodec c(head.data(), head.size());
    c.Put16(0, 0xFFFF);
    c.Put32(2, static_cast<uint32_t>(keys.size()));
    c.Put32(6, static_cast<uint32_t>(tableEnd));
    size_t at = tableEnd;
    for (size_t i = 0; i < keys.size(); i++) {
        c.Put32(12 + 16 * i, static_cast<uint32_t>(at));
        c.Put32(12 + 16 * i + 4, static_cast<uint32_t>(sizes[i]));
        c.Put32(12 + 16 * i + 8, static_cast<uint32_t>(keys[i].type));
        c.Put16(12 + 16 * i + 12, static_cast<uint16_t>(keys[i].id));
        at += SlotOf(sizes[i]);
    }
    write(head.data(), head.size());
    for (size_t i = 0; i < keys.size(); i++) {
        Bytes slot = bytesOf(i);
        slot.resize(SlotOf(sizes[i]));
        write(slot.data(), slot.size());
    }
}

// A sound file of these records.
inline Bytes KeyFileOf(std::vector<KeyRecord> records) {
    std::sort(records.begin(), records.end(),
              [](const KeyRecord &a, const KeyRecord &b) { return KeyBefore(a.type, a.id, b.type, b.id); });
    std::vector<size_t> sizes;
    for (const KeyRecord &r : records)
        sizes.push_back(r.bytes.size());
    Bytes file;
    LayOutKeyFile(
        records, sizes, [&records](size_t i) { return records[i].bytes; },
        [&file](const unsigned char *bytes, size_t count) { file.insert(file.end(), bytes, bytes + count); });
    return file;
}

// Every record of the file, in slot order.
inline std::vector<KeyRecord> RecordsOf(const Bytes &file) {
    std::vector<KeyRecord> records;
    for (const Entry &e : EntriesOf(file))
        records.push_back({e.type, e.id, RecordAt(file, e)});
    return records;
}

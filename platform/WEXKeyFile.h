// Many records in one file, each addressed by a four-character type and a
// short id. The file is a 12-byte header, a sorted table of 16-byte entries
// and the records after it; every change rewrites the header and the table
// before it returns, so the file is complete between calls.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/WEXCodec.h"
#include "platform/WEXLinkedList.h"

using KeyFileRecordType = int32_t;

// KeyFileType("pref"): a record type from its four characters.
constexpr KeyFileRecordType KeyFileType(const char (&chars)[5]) { return WEXFourChars(chars); }

enum KeyFileError : short {
    kKFNotOpen = -38,
    kKFExists = -48,
    kKFReadOnly = -61,
    kKFNoTable = -108,
    kKFOpenFailed = -31999,
    kKFModeMismatch = -31998,
    kKFNoMemory = -31996,
    kKFNotFound = -31995,
    kKFBadSize = -31994,
    kKFCreateFailed = -31993,
    kKFHeaderRefused = -31992,
    kKFReadError = -31991,
    kKFWriteError = -31990,
    kKFSeekError = -31989,
    kKFTellError = -31988,
    kKFLocked = -31987,  // Open with the lock bit: another process holds the file
};

// One table entry; on disk 16 big-endian bytes in this order.
struct WEXKeyEntry {
    int32_t offset;
    int32_t size;
    KeyFileRecordType type;
    int16_t id;
    uint16_t spare;  // no meaning, kept so that a table is written back as read
};

struct WEXKeyInfo {
    long numTypes;
    long numEntries;
    long fileSize;
    long packedSize;
};

// The largest record of one type that a file's writer ever writes, and the
// most records of the type it keeps (0: any number).
struct WEXKeyLimit {
    KeyFileRecordType type;
    long maxSize;
    long maxCount = 0;
};

struct WEXKeyCache;

// Every write of a key file, and of a copy of one, goes through this call;
// tests replace it to make writes fail, or to stop a process at one.
using WEXKeyFileWriteCall = ssize_t (*)(int descriptor, const void *bytes, size_t count);
extern WEXKeyFileWriteCall gKeyFileWrite;

class WEXKeyFile : public WEXLinkedList {
public:
    WEXKeyFile();
    ~WEXKeyFile() override;
    WEXKeyFile(const WEXKeyFile &) = delete;
    WEXKeyFile &operator=(const WEXKeyFile &) = delete;

    // flags bit 0: read and write; bit 1: never create; bit 2: take an
    // exclusive advisory lock (flock) on the file the path names, held until
    // Close, or answer kKFLocked without reading anything. mode is not used
    // (a created file gets 0666 less the umask); capacity: table slots of a
    // created file. Opened for reading only, the
    // object holds just the entries in use.
    short Open(const char *path, short flags, short mode, long capacity);
    // Opens a damaged file for reading only, to save what it still holds,
    // without trusting its header: the table is found by its structure, and
    // every slot of it, in use or not, becomes an entry when its record lies
    // after the slot and inside the file and within the record limits.
    // Records may overlap, and keys repeat: whether a record is sound is its
    // owner's check.
    // kKFReadError when the file is shorter than a header or cannot be read.
    short OpenForSalvage(const char *path);
    // Takes an empty file open for reading and writing (the descriptor is
    // this object's from now on), locks it and makes it a new key file of
    // capacity slots, open for reading and writing.
    short OpenNew(int descriptor, long capacity);
    // A descriptor of its own on the open file, or -1: the file's lock stays
    // held after Close for as long as that descriptor is open.
    int DuplicateDescriptor() const;
    void Close();
    // Makes an empty file unless one exists (0 then too). Leaves this object as it is.
    short Create(const char *path, short mode, long capacity);

    // The records the file may hold: only the types listed, none larger than
    // its type's limit and no more of a type than its count (the list is the
    // caller's and outlives the object). A file holding another is damaged,
    // found from its table before any record is read. Without limits any
    // record goes. A salvage takes every record within the sizes, however
    // many.
    void SetRecordLimits(const WEXKeyLimit *limits, size_t count);

    short Exists(int type, short id);
    short GetSize(int type, short id, long *size);
    short Read(int type, short id, void *buffer);
    // *out becomes a new unsigned char[size] the caller releases with delete[].
    short ReadAlloc(int type, short id, void **out);
    short Write(int type, short id, long size, const void *data);
    short Delete(int type, short id);
    short Compress();

    short Count(int type, long *count);
    short GetID(int type, long index, short *id);
    short GetUnusedID(int type, short *id);
    short GetIndex(int type, long id, long *index);
    short CountTypes(long *count);
    short GetType(long index, int *type);
    short GetInfo(WEXKeyInfo *info);
    short SetCacheEnable(unsigned char on);

    // A salvaged file may hold several entries of one type and id: how many,
    // and the size and bytes of each, in the order of the slots they came
    // from. The calls by type and id take the first.
    long CountEntries(int type, short id);
    short GetEntrySize(int type, short id, long which, long *size);
    short ReadEntry(int type, short id, long which, void *buffer);
    // True when another entry's record shares a byte with this one's, as no
    // two records of a sound file do.
    bool EntryOverlaps(int type, short id, long which);
    // The entries of the key (their `which`), the likeliest to hold the
    // record first: those whose bytes no other entry claims, then those
    // whose slots keep the key order the table is written in, then those
    // further into the file (a record that moves is always written after
    // every copy of it before). Slot order settles the rest.
    std::vector<long> EntriesLikeliestFirst(int type, short id);
    // count bytes of the entry's record from its byte `from`.
    short ReadEntryPart(int type, short id, long which, long from, long count, void *buffer);
    // True when a slot of the salvaged table names the key but no record
    // came of it: its size is below 1 or beyond the limits, or its record
    // begins before the table's end or runs past the file's. The file held
    // that record, and it is lost, as one its owner's check refuses.
    bool LeftOut(int type, short id) const;

    // True once a write to any key file failed for lack of room (a full disk,
    // a quota or a file size limit).
    static bool RanOutOfSpace();

private:
    static constexpr long kHeaderSize = 12;
    static constexpr long kOldHeaderSize = 10;
    static constexpr long kEntrySize = 16;
    static constexpr long kMinSlots = 8;
    // How far a table area may reach past the slots its entries need: a
    // growth takes the slot of the record nearest the table and the gaps of
    // records moved away before it. This is far beyond what the records of
    // this program leave there; a larger area is damage, refused before it
    // is read.
    static constexpr long kTableGrowthMargin = 4L << 20;
    static constexpr long kMaxSalvageSlots = 65536;

    bool WithinLimits(const WEXKeyEntry &entry) const;
    short CheckLimits(const WEXKeyEntry *entries, long count) const;
    long EntryIndex(int type, short id, long which) const;
    short CheckRead() const;
    short CheckChange() const;
    long FindEntry(int type, short id) const;
    void TypeRange(int type, long *first, long *end) const;
    void SortTable(long from);
    short ExpandTable();
    long FindFirstEntry() const;
    short Append(long index, const void *data, long size);
    short Overwrite(long index, const void *data, long size, long padLimit);
    short MoveToEnd(WEXKeyEntry *entry);
    short ReadRecord(const WEXKeyEntry &entry, void *buffer);
    short ReadHeader();
    short WriteHeader();
    short ReadTable();
    short ReadTableVersion0();
    short ReadTableVersion1();
    short CheckTableBounds(long headerSize, long *length);
    short OpenDescriptor(const char *path, bool writable);
    short TakeDescriptor(int fd);
    static short WriteEmptyFile(int fd, long capacity);
    short ReadSlots(long offset, long slots, std::unique_ptr<WEXKeyEntry[]> *table);
    short FindTable(long start, long length, std::vector<WEXKeyEntry> *found, std::vector<WEXKeyEntry> *leftOut);
    short WriteTable();
    short WriteHeaderAndTable();
    short FileLength(long *length);
    short ExtendTo(long length);
    short VerifyKeyFile();

    const void *FindCached(int type, short id);
    void AddCached(int type, short id, long size, const void *bytes);
    void DropCached(int type, short id);
    void DropCache();

    unsigned char fWritable = 0;
    unsigned char fCacheOn = 0;
    short fVersion = 0;
    long fEntryCount = 0;
    long fTableEnd = 0;
    std::unique_ptr<WEXKeyEntry[]> fTable;  // null until a table was read
    // A salvaged table's entries whose slots keep the table's key order, by
    // their place in fTable.
    std::vector<bool> fInKeyOrder;
    // A salvaged table's slots that name a key but give no record, in key
    // order (LeftOut).
    std::vector<WEXKeyEntry> fLeftOut;
    long fTableSlots = 0;           // whole 16-byte slots in fTable
    WEXKeyCache *fCache = nullptr;  // most recently used first
    int fDescriptor = -1;
    const WEXKeyLimit *fLimits = nullptr;  // none: any record goes
    size_t fLimitCount = 0;
};

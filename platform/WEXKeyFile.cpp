#include "platform/WEXKeyFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

WEXKeyFileWriteCall gKeyFileWrite = ::write;

struct WEXKeyCache {
    WEXKeyCache *next;
    long size;
    int type;
    short id;
    std::unique_ptr<unsigned char[]> bytes;
};

namespace {

// Every key-file object, newest first; kept for the record, read by nobody.
WEXLinkedList *gKeyFiles = nullptr;

// Offsets and sizes are stored in 32 bits.
constexpr long kMaxFileOffset = INT32_MAX;
constexpr long kMaxRecordSize = INT32_MAX - 3;

const unsigned char kZeros[4096] = {};

bool gRanOutOfSpace = false;

template <class T>
std::unique_ptr<T[]> Allocate(size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count ? count : 1]());
}

long SlotSize(long size) { return static_cast<unsigned long>(size) < 16 ? 16 : (size + 3) & ~3L; }

// < 0, 0, > 0 as (type, id) sorts before, with, after the entry.
int CompareKey(int type, short id, const WEXKeyEntry &entry) {
    if (type != entry.type)
        return type < entry.type ? -1 : 1;
    if (id != entry.id)
        return id < entry.id ? -1 : 1;
    return 0;
}

bool Before(const WEXKeyEntry &a, const WEXKeyEntry &b) { return CompareKey(a.type, a.id, b) < 0; }

void EncodeEntry(WEXCodec &codec, size_t at, const WEXKeyEntry &entry) {
    codec.Put32(at, entry.offset);
    codec.Put32(at + 4, entry.size);
    codec.Put32(at + 8, entry.type);
    codec.Put16(at + 12, entry.id);
    codec.Put16(at + 14, entry.spare);
}

WEXKeyEntry DecodeEntry(const WEXCodec &codec, size_t at) {
    return WEXKeyEntry{codec.GetS32(at), codec.GetS32(at + 4), codec.GetS32(at + 8), codec.GetS16(at + 12),
                       codec.GetU16(at + 14)};
}

void EncodeHeader(unsigned char (&bytes)[12], short version, long count, long tableEnd) {
    WEXCodec codec(bytes, sizeof bytes);
    codec.Put16(0, version);
    codec.Put32(2, count);
    codec.Put32(6, tableEnd);
    codec.Put16(10, 0);
}

void TypeChars(int type, char (&chars)[5]) {
    WEXCodec codec(chars, 4);
    codec.Put32(0, type);
    chars[4] = 0;
}

short myread(int fd, void *buffer, long count) {
    long done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, static_cast<char *>(buffer) + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            g_message("myread numread error 1: %d %X\n", static_cast<int>(got), static_cast<unsigned>(got));
            return kKFReadError;
        }
        if (got == 0) {
            g_message("myread numread error 2: %d %X\n", static_cast<int>(done), static_cast<unsigned>(done));
            return kKFReadError;
        }
        done += got;
    }
    return 0;
}

short mywrite(int fd, const void *buffer, long count) {
    long done = 0;
    while (done < count) {
        ssize_t put = gKeyFileWrite(fd, static_cast<const char *>(buffer) + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
            gRanOutOfSpace = true;
        if (put <= 0)
            return kKFWriteError;
        done += put;
    }
    return 0;
}

short myseek(int fd, long offset, int whence) { return ::lseek(fd, offset, whence) < 0 ? kKFSeekError : 0; }

short mytell(int fd, long *position) {
    off_t at = ::lseek(fd, 0, SEEK_CUR);
    *position = at < 0 ? 0 : at;
    return at < 0 ? kKFTellError : 0;
}

short mytruncate(int fd, long length) {
    (void)!::ftruncate(fd, length);
    return 0;
}

// Opens without blocking on a FIFO, then makes the descriptor blocking again.
int OpenPlain(const char *path, int flags) {
    int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Record types are four printable characters ('pref', 'plyr').
bool PrintableType(int type) {
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned c = static_cast<unsigned>(type) >> shift & 0xFF;
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

// A damaged or hostile table must be refused before any record is touched:
// every record lies after the table and inside the file, no two records share
// a byte (writing one would change the other), and keys are unique.
short CheckEntries(const WEXKeyEntry *entries, long count, long tableEnd, long fileLength) {
    std::vector<WEXKeyEntry> sorted(entries, entries + count);
    for (const WEXKeyEntry &entry : sorted) {
        if (entry.size < 1 || entry.offset < tableEnd || int64_t{entry.offset} + entry.size > fileLength)
            return kKFReadError;
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const WEXKeyEntry &a, const WEXKeyEntry &b) { return a.offset < b.offset; });
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (int64_t{sorted[i - 1].offset} + sorted[i - 1].size > sorted[i].offset)
            return kKFReadError;
    }
    std::sort(sorted.begin(), sorted.end(), Before);
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (CompareKey(sorted[i].type, sorted[i].id, sorted[i - 1]) == 0)
            return kKFReadError;
    }
    return 0;
}

// Which of these entries, in slot order, keep the key order a table is
// written in: the longest run of them whose keys never go down. An entry put
// in a slot of its own among them stands outside it.
std::vector<bool> InKeyOrder(const std::vector<WEXKeyEntry> &slots) {
    const long n = static_cast<long>(slots.size());
    std::vector<long> ends, before(static_cast<size_t>(n), -1);  // ends[k]: the last entry of the best run of k + 1
    for (long i = 0; i < n; ++i) {
        const auto at = std::upper_bound(ends.begin(), ends.end(), i,
                                         [&slots](long a, long b) { return Before(slots[a], slots[b]); });
        if (at != ends.begin())
            before[i] = *(at - 1);
        if (at == ends.end())
            ends.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(static_cast<size_t>(n), false);
    for (long i = ends.empty() ? -1 : ends.back(); i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}

bool NamesFile(const char *path, int fd) {
    struct stat named, open;
    return ::stat(path, &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

}  // namespace

WEXKeyFile::WEXKeyFile() { InstallFirst(&gKeyFiles); }

WEXKeyFile::~WEXKeyFile() {
    Remove(&gKeyFiles);
    Close();
}

short WEXKeyFile::Open(const char *path, short flags, short mode, long capacity) {
    bool writable = (flags & 1) != 0;
    if (fDescriptor != -1)
        return writable == (fWritable != 0) ? 0 : kKFModeMismatch;
    fWritable = writable;
    for (int attempt = 1;; ++attempt) {
        if (!(flags & 2)) {
            if (short err = Create(path, mode, capacity))
                return err;
        }
        if (short err = OpenDescriptor(path, writable))
            return err;
        if (!(flags & 4))
            break;
        // Another copy of the program has the file: it must not be read, let
        // alone converted, behind that copy's back.
        if (::flock(fDescriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return kKFLocked;
        // The copy that held the lock may have put another file in this one's
        // place before letting go: the lock counts on the file the path names.
        if (NamesFile(path, fDescriptor))
            break;
        Close();
        if (attempt == 3)
            return kKFLocked;
    }

    short err = myseek(fDescriptor, 0, SEEK_SET);
    if (!err)
        err = ReadHeader();
    if (!err)
        err = ReadTable();
    if (err)
        return err;
    SortTable(0);
    return VerifyKeyFile();
}

// Opens without blocking, and only a regular file; the descriptor stays in
// the object whatever follows. A table from an earlier file must never be
// applied to this one.
short WEXKeyFile::OpenDescriptor(const char *path, bool writable) {
    int fd = OpenPlain(path, writable ? O_RDWR : O_RDONLY);
    if (fd < 0)
        return kKFOpenFailed;
    return TakeDescriptor(fd);
}

short WEXKeyFile::TakeDescriptor(int fd) {
    fDescriptor = fd;
    fTable.reset();
    fInKeyOrder.clear();
    fLeftOut.clear();
    fTableSlots = 0;
    fEntryCount = 0;
    fTableEnd = 0;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return kKFOpenFailed;
    return 0;
}

short WEXKeyFile::OpenNew(int descriptor, long capacity) {
    if (fDescriptor != -1) {
        ::close(descriptor);
        return kKFModeMismatch;
    }
    fWritable = 1;
    if (short err = TakeDescriptor(descriptor))
        return err;
    ::flock(fDescriptor, LOCK_EX | LOCK_NB);  // a file no other process has seen
    short err = WriteEmptyFile(fDescriptor, capacity);
    if (!err)
        err = ReadHeader();
    return err ? err : ReadTable();
}

int WEXKeyFile::DuplicateDescriptor() const {
    return fDescriptor == -1 ? -1 : ::fcntl(fDescriptor, F_DUPFD_CLOEXEC, 0);
}

short WEXKeyFile::OpenForSalvage(const char *path) {
    Close();
    fWritable = 0;
    if (short err = OpenDescriptor(path, false))
        return err;
    long length;
    if (short err = FileLength(&length))
        return err;
    if (length < kOldHeaderSize)
        return kKFReadError;
    // The header's fields may be what is damaged: the table is looked for
    // after either header, and the one that holds more entries is taken.
    std::vector<WEXKeyEntry> best, bestLeftOut;
    for (long start : {kHeaderSize, kOldHeaderSize}) {
        std::vector<WEXKeyEntry> found, leftOut;
        if (short err = FindTable(start, length, &found, &leftOut))
            return err;
        if (found.size() > best.size()) {
            best = std::move(found);
            bestLeftOut = std::move(leftOut);
        }
    }
    std::sort(bestLeftOut.begin(), bestLeftOut.end(), Before);
    fLeftOut = std::move(bestLeftOut);
    auto table = Allocate<WEXKeyEntry>(best.size());
    if (!table)
        return kKFNoMemory;
    // Entries of one key keep their slot order.
    const std::vector<bool> inOrder = InKeyOrder(best);
    std::vector<long> bySlot(best.size());
    for (size_t i = 0; i < best.size(); ++i)
        bySlot[i] = static_cast<long>(i);
    std::stable_sort(bySlot.begin(), bySlot.end(), [&best](long a, long b) { return Before(best[a], best[b]); });
    fInKeyOrder.assign(best.size(), false);
    for (size_t i = 0; i < best.size(); ++i) {
        table[i] = best[bySlot[i]];
        fInKeyOrder[i] = inOrder[bySlot[i]];
    }
    fTable = std::move(table);
    fTableSlots = static_cast<long>(best.size());
    fEntryCount = fTableSlots;
    fVersion = -1;
    fTableEnd = kHeaderSize + kEntrySize * fEntryCount;
    return 0;
}

// The table found by its own structure: 16-byte slots from start on, and
// records from where the table ends. A slot is an entry when its type is four
// printable characters and its record lies after the slot and inside the
// file. The table ends where the most entries agree: at the record offset T
// that has the most entries in slots before T naming records from T on, so
// that one entry damaged to point inside the table cannot cut it short.
// Entries of one key are all kept, in slot order: which of them holds a
// sound record is for the record's owner to judge. An entry beyond the
// limits is left out, unread. The slots before T that name a key but give
// no entry (a size below 1 or beyond the limits, a record before T or past
// the end) go to leftOut.
short WEXKeyFile::FindTable(long start, long length, std::vector<WEXKeyEntry> *found,
                            std::vector<WEXKeyEntry> *leftOut) {
    std::vector<WEXKeyEntry> entries, dropped;
    std::vector<long> slotEnds, offsets, droppedEnds;
    const long slots = std::min((length - start) / kEntrySize, kMaxSalvageSlots);
    constexpr long kChunkSlots = 256;
    for (long first = 0; first < slots; first += kChunkSlots) {
        std::unique_ptr<WEXKeyEntry[]> chunk;
        const long count = std::min(kChunkSlots, slots - first);
        if (short err = ReadSlots(start + kEntrySize * first, count, &chunk))
            return err;
        for (long i = 0; i < count; ++i) {
            const WEXKeyEntry &entry = chunk[i];
            const long slotEnd = start + kEntrySize * (first + i + 1);
            if (!PrintableType(entry.type))
                continue;
            if (entry.size < 1 || entry.offset < slotEnd || int64_t{entry.offset} + entry.size > length ||
                !WithinLimits(entry)) {
                dropped.push_back(entry);
                droppedEnds.push_back(slotEnd);
                continue;
            }
            entries.push_back(entry);
            slotEnds.push_back(slotEnd);
            offsets.push_back(entry.offset);
        }
    }
    // An entry's record lies after its slot, so one whose record begins
    // before T has its slot before T too: the entries that agree on T are
    // those with slots ending by T less those with records before T.
    std::sort(offsets.begin(), offsets.end());
    long tableEnd = 0, agreeing = 0;
    for (long t : offsets) {
        const long agree = (std::upper_bound(slotEnds.begin(), slotEnds.end(), t) - slotEnds.begin()) -
                           (std::lower_bound(offsets.begin(), offsets.end(), t) - offsets.begin());
        if (agree >= agreeing) {
            agreeing = agree;
            tableEnd = t;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (slotEnds[i] <= tableEnd && entries[i].offset >= tableEnd)
            found->push_back(entries[i]);
        else if (slotEnds[i] <= tableEnd)
            leftOut->push_back(entries[i]);
    }
    for (size_t i = 0; i < dropped.size(); ++i) {
        if (droppedEnds[i] <= tableEnd)
            leftOut->push_back(dropped[i]);
    }
    return 0;
}

bool WEXKeyFile::RanOutOfSpace() { return gRanOutOfSpace; }

void WEXKeyFile::Close() {
    if (fDescriptor != -1 && ::close(fDescriptor) != 0)
        g_warning("Failed to close file descriptor.");
    DropCache();
    fDescriptor = -1;
}

short WEXKeyFile::Create(const char *path, short, long capacity) {
    int fd = OpenPlain(path, O_RDONLY);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    // The file is made whole under another name and then linked into place:
    // a process killed meanwhile leaves no half-made file behind, and link
    // never replaces a file that exists but could not be read.
    std::string made = std::string(path) + ".new";
    ::unlink(made.c_str());
    fd = ::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);  // less the umask, like any data file
    if (fd < 0)
        return kKFCreateFailed;
    short err = WriteEmptyFile(fd, capacity);
    ::close(fd);
    if (!err && ::link(made.c_str(), path) != 0 && errno != EEXIST)
        err = kKFCreateFailed;
    ::unlink(made.c_str());
    return err;
}

// The header and an empty table of max(capacity, 8) slots.
short WEXKeyFile::WriteEmptyFile(int fd, long capacity) {
    const long slots = std::max(capacity, kMinSlots);
    if (slots > (kMaxFileOffset - kHeaderSize) / kEntrySize)
        return kKFNoTable;
    const long length = kHeaderSize + kEntrySize * slots;
    auto zeros = Allocate<unsigned char>(length);
    if (!zeros)
        return kKFNoTable;
    unsigned char header[12];
    EncodeHeader(header, -1, 0, length);
    short err = mywrite(fd, zeros.get(), length);
    if (!err)
        err = myseek(fd, 0, SEEK_SET);
    return err ? err : mywrite(fd, header, sizeof header);
}

void WEXKeyFile::SetRecordLimits(const WEXKeyLimit *limits, size_t count) {
    fLimits = limits;
    fLimitCount = limits ? count : 0;
}

bool WEXKeyFile::WithinLimits(const WEXKeyEntry &entry) const {
    if (!fLimits)
        return true;
    for (size_t i = 0; i < fLimitCount; ++i) {
        if (fLimits[i].type == entry.type)
            return entry.size <= fLimits[i].maxSize;
    }
    return false;
}

short WEXKeyFile::CheckLimits(const WEXKeyEntry *entries, long count) const {
    std::vector<long> ofType(fLimitCount);
    for (long i = 0; i < count; ++i) {
        if (!WithinLimits(entries[i]))
            return kKFReadError;
        for (size_t l = 0; l < fLimitCount; ++l) {
            if (fLimits[l].type == entries[i].type && fLimits[l].maxCount > 0 && ++ofType[l] > fLimits[l].maxCount)
                return kKFReadError;
        }
    }
    return 0;
}

// The index of the which-th entry of the key, or -1.
long WEXKeyFile::EntryIndex(int type, short id, long which) const {
    if (CheckRead() || which < 0)
        return -1;
    long first = FindEntry(type, id);
    if (first < 0 || which >= fEntryCount - first || CompareKey(type, id, fTable[first + which]) != 0)
        return -1;
    return first + which;
}

long WEXKeyFile::CountEntries(int type, short id) {
    long count = 0;
    while (EntryIndex(type, id, count) >= 0)
        ++count;
    return count;
}

short WEXKeyFile::GetEntrySize(int type, short id, long which, long *size) {
    *size = 0;
    if (short err = CheckRead())
        return err;
    long i = EntryIndex(type, id, which);
    if (i < 0)
        return kKFNotFound;
    *size = fTable[i].size;
    return 0;
}

short WEXKeyFile::ReadEntry(int type, short id, long which, void *buffer) {
    if (short err = CheckRead())
        return err;
    long i = EntryIndex(type, id, which);
    if (i < 0)
        return kKFNotFound;
    return ReadRecord(fTable[i], buffer);
}

bool WEXKeyFile::EntryOverlaps(int type, short id, long which) {
    long i = EntryIndex(type, id, which);
    if (i < 0)
        return false;
    const WEXKeyEntry &e = fTable[i];
    for (long j = 0; j < fEntryCount; ++j) {
        const WEXKeyEntry &o = fTable[j];
        if (j != i && e.offset < int64_t{o.offset} + o.size && o.offset < int64_t{e.offset} + e.size)
            return true;
    }
    return false;
}

std::vector<long> WEXKeyFile::EntriesLikeliestFirst(int type, short id) {
    const long count = CountEntries(type, id), first = FindEntry(type, id);
    std::vector<long> order(static_cast<size_t>(count));
    for (long which = 0; which < count; ++which)
        order[which] = which;
    if (count < 2)
        return order;
    struct Evidence {
        bool claimed, outOfOrder;
        long offset;
    };
    std::vector<Evidence> evidence;
    for (long which = 0; which < count; ++which) {
        const long i = first + which;
        const bool inOrder = static_cast<size_t>(i) >= fInKeyOrder.size() || fInKeyOrder[i];
        evidence.push_back({EntryOverlaps(type, id, which), !inOrder, fTable[i].offset});
    }
    std::stable_sort(order.begin(), order.end(), [&evidence](long a, long b) {
        const Evidence &x = evidence[a], &y = evidence[b];
        if (x.claimed != y.claimed)
            return !x.claimed;
        if (x.outOfOrder != y.outOfOrder)
            return !x.outOfOrder;
        return x.offset > y.offset;
    });
    return order;
}

short WEXKeyFile::ReadEntryPart(int type, short id, long which, long from, long count, void *buffer) {
    if (short err = CheckRead())
        return err;
    long i = EntryIndex(type, id, which);
    if (i < 0)
        return kKFNotFound;
    if (from < 0 || count < 0 || from + count > fTable[i].size)
        return kKFBadSize;
    short err = myseek(fDescriptor, fTable[i].offset + from, SEEK_SET);
    return err ? err : myread(fDescriptor, buffer, count);
}

bool WEXKeyFile::LeftOut(int type, short id) const {
    const auto at = std::lower_bound(fLeftOut.begin(), fLeftOut.end(), std::make_pair(type, id),
                                     [](const WEXKeyEntry &e, const std::pair<int, short> &key) {
                                         return CompareKey(key.first, key.second, e) > 0;
                                     });
    return at != fLeftOut.end() && CompareKey(type, id, *at) == 0;
}

short WEXKeyFile::CheckRead() const { return fDescriptor == -1 || !fTable ? kKFNotOpen : 0; }

short WEXKeyFile::CheckChange() const {
    if (fDescriptor == -1)
        return kKFNotOpen;
    if (!fTable)
        return kKFNoTable;
    if (!fWritable)
        return kKFReadOnly;
    return 0;
}

short WEXKeyFile::Exists(int type, short id) {
    if (short err = CheckRead())
        return err;
    return FindEntry(type, id) < 0 ? kKFNotFound : 0;
}

short WEXKeyFile::GetSize(int type, short id, long *size) {
    *size = 0;
    if (short err = CheckRead())
        return err;
    long i = FindEntry(type, id);
    if (i < 0)
        return kKFNotFound;
    *size = fTable[i].size;
    return 0;
}

short WEXKeyFile::Read(int type, short id, void *buffer) {
    if (short err = CheckRead())
        return err;
    long i = FindEntry(type, id);
    if (i < 0)
        return kKFNotFound;
    if (fCacheOn) {
        if (const void *cached = FindCached(type, id)) {
            std::memcpy(buffer, cached, fTable[i].size);
            return 0;
        }
    }
    short err = ReadRecord(fTable[i], buffer);
    if (!err && fCacheOn)
        AddCached(type, id, fTable[i].size, buffer);
    return err;
}

short WEXKeyFile::ReadAlloc(int type, short id, void **out) {
    *out = nullptr;
    long size;
    if (short err = GetSize(type, id, &size))
        return err;
    auto bytes = Allocate<unsigned char>(size);
    if (!bytes)
        return kKFNoTable;
    if (short err = Read(type, id, bytes.get()))
        return err;
    *out = bytes.release();
    return 0;
}

short WEXKeyFile::ReadRecord(const WEXKeyEntry &entry, void *buffer) {
    short err = myseek(fDescriptor, entry.offset, SEEK_SET);
    return err ? err : myread(fDescriptor, buffer, entry.size);
}

short WEXKeyFile::Write(int type, short id, long size, const void *data) {
    if (short err = CheckChange())
        return err;
    if (size < 1 || size > kMaxRecordSize)
        return kKFBadSize;
    DropCached(type, id);
    long i = FindEntry(type, id);
    short err;
    if (i >= 0) {
        // Growth moves the record to the end; otherwise it is rewritten in place.
        err = fTable[i].size < size ? Append(i, data, size) : Overwrite(i, data, size, fTable[i].size);
    } else {
        if ((err = ExpandTable()))
            return err;
        i = fEntryCount;
        fTable[i] = WEXKeyEntry{0, 0, type, id, 0};
        err = Append(i, data, size);
        if (!err) {
            ++fEntryCount;
            SortTable(i);
        }
    }
    return err ? err : WriteHeaderAndTable();
}

short WEXKeyFile::Delete(int type, short id) {
    if (short err = CheckChange())
        return err;
    long i = FindEntry(type, id);
    if (i < 0)
        return kKFNotFound;
    std::copy(fTable.get() + i + 1, fTable.get() + fEntryCount, fTable.get() + i);
    --fEntryCount;
    // The freed slot must not read as an entry to a salvage.
    fTable[fEntryCount] = WEXKeyEntry{};
    DropCached(type, id);
    return WriteHeaderAndTable();
}

// Packs the file: header, table and the records in table order. The packed
// records are first written as one block at the end of the file and the table
// is pointed at those copies; only then is the block written in its place
// after the table. A failure at any step leaves a file whose table points at
// readable records, and the final write never grows the file.
short WEXKeyFile::Compress() {
    if (short err = CheckChange())
        return err;
    long newEnd = kHeaderSize + kEntrySize * std::max(fEntryCount, kMinSlots);
    long newSlots = (newEnd - kHeaderSize) / kEntrySize;
    auto newTable = Allocate<WEXKeyEntry>(newSlots);
    long packedSize = 0;
    for (long i = 0; i < fEntryCount; ++i)
        packedSize += SlotSize(fTable[i].size);
    auto packed = Allocate<unsigned char>(packedSize);  // zeros: the slots' padding
    if (!newTable || !packed)
        return kKFNoMemory;
    for (long i = 0, at = 0; i < fEntryCount; at += SlotSize(fTable[i].size), ++i) {
        if (short err = ReadRecord(fTable[i], packed.get() + at))
            return err;
    }

    // The copies must land after the new table area, never inside it.
    long copiesAt;
    short err = ExtendTo(newEnd);
    if (!err)
        err = myseek(fDescriptor, 0, SEEK_END);
    if (!err)
        err = mytell(fDescriptor, &copiesAt);
    if (err)
        return err;
    if (copiesAt > kMaxFileOffset - packedSize)
        return kKFWriteError;
    if ((err = mywrite(fDescriptor, packed.get(), packedSize)))
        return err;

    for (long i = 0, at = copiesAt; i < fEntryCount; at += SlotSize(fTable[i].size), ++i)
        fTable[i].offset = at;
    std::copy(fTable.get(), fTable.get() + fEntryCount, newTable.get());  // spare slots: zeros
    fTable = std::move(newTable);
    fTableSlots = newSlots;
    fTableEnd = newEnd;
    // The table first: should the header fail, the old header still describes
    // a table that points at the copies.
    err = WriteTable();
    if (!err)
        err = WriteHeader();
    if (!err)
        err = myseek(fDescriptor, newEnd, SEEK_SET);
    if (!err)
        err = mywrite(fDescriptor, packed.get(), packedSize);
    if (err)
        return err;

    for (long i = 0, at = newEnd; i < fEntryCount; at += SlotSize(fTable[i].size), ++i)
        fTable[i].offset = at;
    if ((err = WriteTable()))
        return err;
    return mytruncate(fDescriptor, newEnd + packedSize);
}

short WEXKeyFile::Count(int type, long *count) {
    *count = 0;
    if (short err = CheckRead())
        return err;
    long first, end;
    TypeRange(type, &first, &end);
    *count = end - first;
    return 0;
}

short WEXKeyFile::GetID(int type, long index, short *id) {
    if (short err = CheckRead())
        return err;
    long first, end;
    TypeRange(type, &first, &end);
    if (index < 0 || index >= end - first)
        return kKFNotFound;
    *id = fTable[first + index].id;
    return 0;
}

short WEXKeyFile::GetUnusedID(int type, short *id) {
    if (short err = CheckRead())
        return err;
    long first, end;
    TypeRange(type, &first, &end);
    long i = 0;
    while (first + i < end && fTable[first + i].id == i)
        ++i;
    *id = static_cast<short>(i);
    return 0;
}

short WEXKeyFile::GetIndex(int type, long id, long *index) {
    if (short err = CheckRead())
        return err;
    long first, end;
    TypeRange(type, &first, &end);
    for (long i = first; i < end && fTable[i].id <= id; ++i) {
        if (fTable[i].id == id) {
            *index = i - first;
            return 0;
        }
    }
    return kKFNotFound;
}

short WEXKeyFile::CountTypes(long *count) {
    *count = 0;
    if (short err = CheckRead())
        return err;
    for (long i = 0; i < fEntryCount; ++i) {
        if (i == 0 || fTable[i].type != fTable[i - 1].type)
            ++*count;
    }
    return 0;
}

short WEXKeyFile::GetType(long index, int *type) {
    if (short err = CheckRead())
        return err;
    long run = -1;
    for (long i = 0; i < fEntryCount; ++i) {
        if (i == 0 || fTable[i].type != fTable[i - 1].type)
            ++run;
        if (run == index) {
            *type = fTable[i].type;
            return 0;
        }
    }
    return kKFNotFound;
}

short WEXKeyFile::GetInfo(WEXKeyInfo *info) {
    if (short err = CheckRead())
        return err;
    if (short err = CountTypes(&info->numTypes))
        return err;
    info->numEntries = fEntryCount;
    if (short err = FileLength(&info->fileSize))
        return err;
    info->packedSize = kHeaderSize + kEntrySize * fEntryCount;
    for (long i = 0; i < fEntryCount; ++i)
        info->packedSize += SlotSize(fTable[i].size);
    return 0;
}

short WEXKeyFile::SetCacheEnable(unsigned char on) {
    if (fDescriptor == -1)
        return kKFHeaderRefused;
    fCacheOn = on;
    if (!on)
        DropCache();
    return 0;
}

// A search by halving over the entries in use; -1 when there is no match.
long WEXKeyFile::FindEntry(int type, short id) const {
    long low = 0, remaining = fEntryCount;
    while (remaining > 0) {
        long half = remaining >> 1;
        int order = CompareKey(type, id, fTable[low + half]);
        if (order == 0) {
            // The first of equal keys: a salvaged table may hold several.
            long i = low + half;
            while (i > 0 && CompareKey(type, id, fTable[i - 1]) == 0)
                --i;
            return i;
        }
        if (order < 0) {
            remaining = half;
        } else {
            low += half + 1;
            remaining -= half + 1;
        }
    }
    return -1;
}

// Moves each entry from index `from` on down to its place. From 0 (a table
// just read) the whole table is sorted at once, so that a table in reverse
// order cannot make opening a file quadratic; keys are unique, so the order
// is the same.
void WEXKeyFile::SortTable(long from) {
    if (from == 0) {
        std::sort(fTable.get(), fTable.get() + fEntryCount, Before);
        return;
    }
    for (long i = from; i < fEntryCount; ++i) {
        WEXKeyEntry entry = fTable[i];
        long j = i;
        for (; j > 0 && !Before(fTable[j - 1], entry); --j)
            fTable[j] = fTable[j - 1];
        fTable[j] = entry;
    }
}

// Makes room in the table for one more entry by moving the record nearest the
// table to the end of the file. Records never share bytes, so each move
// gains at least the moved record's size, and once every record lies in a
// padded slot at least 16 bytes: the loop ends after at most entry count + 1
// moves even in a file whose records are packed tighter.
short WEXKeyFile::ExpandTable() {
    while (kHeaderSize + kEntrySize * (fEntryCount + 1) > fTableEnd) {
        long newEnd;
        if (fEntryCount == 0) {
            // No spare slot and no record to move: grow the table into zeros.
            newEnd = kHeaderSize + kEntrySize * std::max(fEntryCount + 1, kMinSlots);
            if (short err = ExtendTo(newEnd))
                return err;
        } else {
            long first = FindFirstEntry();
            WEXKeyEntry moved = fTable[first];
            auto bytes = Allocate<unsigned char>(moved.size);
            if (!bytes)
                return kKFNoMemory;
            short err = ReadRecord(moved, bytes.get());
            if (!err)
                err = Append(first, bytes.get(), moved.size);
            if (!err)
                err = WriteTable();
            if (err) {
                fTable[first] = moved;
                return err;
            }
            newEnd = fTable[FindFirstEntry()].offset;
        }
        std::unique_ptr<WEXKeyEntry[]> table;
        long slots = (newEnd - kHeaderSize) / kEntrySize;
        if (short err = ReadSlots(kHeaderSize, slots, &table))
            return err;
        fTable = std::move(table);
        fTableSlots = slots;
        fTableEnd = newEnd;
    }
    return 0;
}

// [first, end) of the sorted table holds the records of the type.
void WEXKeyFile::TypeRange(int type, long *first, long *end) const {
    const WEXKeyEntry *table = fTable.get();
    auto lower = [](const WEXKeyEntry &entry, int t) { return entry.type < t; };
    auto upper = [](int t, const WEXKeyEntry &entry) { return t < entry.type; };
    *first = std::lower_bound(table, table + fEntryCount, type, lower) - table;
    *end = std::upper_bound(table + *first, table + fEntryCount, type, upper) - table;
}

long WEXKeyFile::FindFirstEntry() const {
    long first = 0;
    for (long i = 1; i < fEntryCount; ++i) {
        if (fTable[i].offset < fTable[first].offset)
            first = i;
    }
    return first;
}

// Writes the record's slot at the end of the file; on failure the entry keeps
// its old place, where the old record still is.
short WEXKeyFile::Append(long index, const void *data, long size) {
    long offset;
    short err = myseek(fDescriptor, 0, SEEK_END);
    if (!err)
        err = mytell(fDescriptor, &offset);
    if (err)
        return err;
    if (offset > kMaxFileOffset - SlotSize(size))
        return kKFWriteError;
    WEXKeyEntry old = fTable[index];
    fTable[index].offset = offset;
    fTable[index].size = size;
    if ((err = Overwrite(index, data, size, SlotSize(size))))
        fTable[index] = old;
    return err;
}

// Writes the record at its entry's offset, then zeros up to its slot size but
// never past padLimit bytes: a record rewritten in place may lie unpadded
// right before another (files converted from the old layout), and must not
// run into it.
short WEXKeyFile::Overwrite(long index, const void *data, long size, long padLimit) {
    long padding = std::max(0L, std::min(SlotSize(size), padLimit) - size);
    short err = myseek(fDescriptor, fTable[index].offset, SEEK_SET);
    if (!err)
        err = mywrite(fDescriptor, data, size);
    if (!err)
        err = mywrite(fDescriptor, kZeros, padding);
    if (!err)
        fTable[index].size = size;
    return err;
}

short WEXKeyFile::MoveToEnd(WEXKeyEntry *entry) {
    auto bytes = Allocate<unsigned char>(entry->size);
    if (!bytes)
        return kKFNoMemory;
    long offset;
    short err = ReadRecord(*entry, bytes.get());
    if (!err)
        err = myseek(fDescriptor, 0, SEEK_END);
    if (!err)
        err = mytell(fDescriptor, &offset);
    if (err)
        return err;
    if (offset > kMaxFileOffset - SlotSize(entry->size))
        return kKFWriteError;
    err = mywrite(fDescriptor, bytes.get(), entry->size);
    if (!err)
        err = mywrite(fDescriptor, kZeros, SlotSize(entry->size) - entry->size);
    if (!err)
        entry->offset = offset;
    return err;
}

short WEXKeyFile::ReadHeader() {
    if (fDescriptor == -1)
        return kKFHeaderRefused;
    unsigned char bytes[12];
    short err = myseek(fDescriptor, 0, SEEK_SET);
    if (!err)
        err = myread(fDescriptor, bytes, sizeof bytes);
    if (err)
        return err;
    WEXCodec codec(static_cast<const void *>(bytes), sizeof bytes);
    fVersion = codec.GetS16(0);
    fEntryCount = codec.GetS32(2);
    fTableEnd = codec.GetS32(6);
    return 0;
}

short WEXKeyFile::WriteHeader() {
    if (fDescriptor == -1 || !fWritable)
        return kKFHeaderRefused;
    unsigned char bytes[12];
    EncodeHeader(bytes, fVersion, fEntryCount, fTableEnd);
    short err = myseek(fDescriptor, 0, SEEK_SET);
    return err ? err : mywrite(fDescriptor, bytes, sizeof bytes);
}

short WEXKeyFile::ReadTable() { return fVersion == 0 ? ReadTableVersion0() : ReadTableVersion1(); }

// The header's count and table end must fit a table from headerSize within
// the file; *length gets the file's length.
short WEXKeyFile::CheckTableBounds(long headerSize, long *length) {
    if (short err = FileLength(length))
        return err;
    if (fEntryCount < 0 || fTableEnd < headerSize + kEntrySize * fEntryCount || fTableEnd > *length)
        return kKFReadError;
    if (fTableEnd - headerSize > kEntrySize * std::max(fEntryCount + 1, kMinSlots) + kTableGrowthMargin)
        return kKFReadError;
    // Every entry names a record of at least one byte after the table, and
    // keys are unique: a table claiming more is refused before it is read.
    if (fEntryCount > *length - fTableEnd)
        return kKFReadError;
    if (fLimits && fEntryCount > static_cast<long>(fLimitCount) * (SHRT_MAX - SHRT_MIN + 1))
        return kKFReadError;
    return 0;
}

short WEXKeyFile::ReadTableVersion1() {
    long length;
    if (short err = CheckTableBounds(kHeaderSize, &length))
        return err;
    std::unique_ptr<WEXKeyEntry[]> table;
    // Only a file that may change needs its spare slots.
    long slots = fWritable ? (fTableEnd - kHeaderSize) / kEntrySize : fEntryCount;
    if (short err = ReadSlots(kHeaderSize, slots, &table))
        return err;
    if (short err = CheckEntries(table.get(), fEntryCount, fTableEnd, length))
        return err;
    if (short err = CheckLimits(table.get(), fEntryCount))
        return err;
    fTable = std::move(table);
    fTableSlots = slots;
    return 0;
}

// The old layout: a 10-byte header and unpadded records. Opened for writing,
// the file becomes a current one; opened for reading, only the table in
// memory is converted.
short WEXKeyFile::ReadTableVersion0() {
    long length;
    if (short err = CheckTableBounds(kOldHeaderSize, &length))
        return err;
    std::unique_ptr<WEXKeyEntry[]> table;
    if (short err = ReadSlots(kOldHeaderSize, fEntryCount, &table))
        return err;
    if (short err = CheckEntries(table.get(), fEntryCount, fTableEnd, length))
        return err;
    if (short err = CheckLimits(table.get(), fEntryCount))
        return err;

    long newEnd = kHeaderSize + kEntrySize * fEntryCount;
    if (fWritable) {
        if (short err = ExtendTo(newEnd))
            return err;
        for (long i = 0; i < fEntryCount; ++i) {
            if (table[i].size < 16 || table[i].offset < newEnd) {
                if (short err = MoveToEnd(&table[i]))
                    return err;
            }
        }
    }
    fTable = std::move(table);
    fTableSlots = fEntryCount;
    fVersion = -1;
    fTableEnd = newEnd;
    return fWritable ? WriteHeaderAndTable() : 0;
}

short WEXKeyFile::ReadSlots(long offset, long slots, std::unique_ptr<WEXKeyEntry[]> *table) {
    long bytesLength = kEntrySize * slots;
    auto bytes = Allocate<unsigned char>(bytesLength);
    auto entries = Allocate<WEXKeyEntry>(slots);
    if (!bytes || !entries)
        return kKFNoMemory;
    short err = myseek(fDescriptor, offset, SEEK_SET);
    if (!err)
        err = myread(fDescriptor, bytes.get(), bytesLength);
    if (err)
        return err;
    WEXCodec codec(static_cast<const void *>(bytes.get()), bytesLength);
    for (long i = 0; i < slots; ++i)
        entries[i] = DecodeEntry(codec, kEntrySize * i);
    *table = std::move(entries);
    return 0;
}

// Writes every whole slot of the table area. A table end that is not a whole
// number of slots (after a growth) leaves a few tail bytes, which nothing
// changes, so the file already holds them.
short WEXKeyFile::WriteTable() {
    if (fDescriptor == -1 || !fWritable || !fTable)
        return kKFHeaderRefused;
    long bytesLength = kEntrySize * fTableSlots;
    auto bytes = Allocate<unsigned char>(bytesLength);
    if (!bytes)
        return kKFNoMemory;
    WEXCodec codec(bytes.get(), bytesLength);
    for (long i = 0; i < fTableSlots; ++i)
        EncodeEntry(codec, kEntrySize * i, fTable[i]);
    short err = myseek(fDescriptor, kHeaderSize, SEEK_SET);
    return err ? err : mywrite(fDescriptor, bytes.get(), bytesLength);
}

// Header and table in one write from the start of the file: a table of up
// to 254 entries lies within the file's first page, which a process that is
// killed either writes whole or not at all, so the two never disagree.
short WEXKeyFile::WriteHeaderAndTable() {
    if (!fTable)
        return WriteHeader();
    if (fDescriptor == -1 || !fWritable)
        return kKFHeaderRefused;
    long bytesLength = kHeaderSize + kEntrySize * fTableSlots;
    auto bytes = Allocate<unsigned char>(bytesLength);
    if (!bytes)
        return kKFNoMemory;
    unsigned char header[12];
    EncodeHeader(header, fVersion, fEntryCount, fTableEnd);
    std::copy(header, header + sizeof header, bytes.get());
    WEXCodec codec(bytes.get(), bytesLength);
    for (long i = 0; i < fTableSlots; ++i)
        EncodeEntry(codec, kHeaderSize + kEntrySize * i, fTable[i]);
    short err = myseek(fDescriptor, 0, SEEK_SET);
    return err ? err : mywrite(fDescriptor, bytes.get(), bytesLength);
}

short WEXKeyFile::FileLength(long *length) {
    struct stat info;
    if (::fstat(fDescriptor, &info) != 0)
        return kKFTellError;
    *length = info.st_size;
    return 0;
}

short WEXKeyFile::ExtendTo(long length) {
    long current;
    if (short err = FileLength(&current))
        return err;
    if (current >= length)
        return 0;
    if (short err = myseek(fDescriptor, 0, SEEK_END))
        return err;
    while (current < length) {
        long chunk = std::min<long>(length - current, sizeof kZeros);
        if (short err = mywrite(fDescriptor, kZeros, chunk))
            return err;
        current += chunk;
    }
    return 0;
}

// Reads every record once, so that a damaged file is found when it is opened.
// The table is sorted, so walking it visits each type and id in order.
short WEXKeyFile::VerifyKeyFile() {
    for (long i = 0; i < fEntryCount; ++i) {
        int type = fTable[i].type;
        short id = fTable[i].id;
        void *bytes;
        if (short err = ReadAlloc(type, id, &bytes)) {
            char chars[5];
            TypeChars(type, chars);
            g_message(" * ReadAlloc('%4.4s',%d): %d", chars, id, err);
            return err;
        }
        delete[] static_cast<unsigned char *>(bytes);
    }
    return 0;
}

const void *WEXKeyFile::FindCached(int type, short id) {
    for (WEXKeyCache **link = &fCache; *link; link = &(*link)->next) {
        WEXKeyCache *node = *link;
        if (node->type == type && node->id == id) {
            *link = node->next;  // most recently used goes first
            node->next = fCache;
            fCache = node;
            return node->bytes.get();
        }
    }
    return nullptr;
}

void WEXKeyFile::AddCached(int type, short id, long size, const void *bytes) {
    auto copy = Allocate<unsigned char>(size);
    auto *node = copy ? new (std::nothrow) WEXKeyCache{fCache, size, type, id, nullptr} : nullptr;
    if (!node)
        return;  // the cache is only a shortcut
    std::memcpy(copy.get(), bytes, size);
    node->bytes = std::move(copy);
    fCache = node;
}

void WEXKeyFile::DropCached(int type, short id) {
    for (WEXKeyCache **link = &fCache; *link; link = &(*link)->next) {
        if ((*link)->type == type && (*link)->id == id) {
            WEXKeyCache *node = *link;
            *link = node->next;
            delete node;
            return;
        }
    }
}

void WEXKeyFile::DropCache() {
    while (fCache) {
        WEXKeyCache *node = fCache;
        fCache = node->next;
        delete node;
    }
}

/*
 * Encodes the 480-byte 'chal' record into a byte codec at fixed offsets and decodes it back, and
 * reads it from a key file once plain file calls have checked the file. ReadFrom closes the key
 * file, runs CheckFile, opens the file read-only, checks the stored record's size, reads its bytes
 * and hands them to Get; it closes the key file again before it returns. TidyChallengeName
 * shortens a default name at a UTF-8 boundary and adds an ellipsis. DisplayName turns a stored row
 * name into valid UTF-8 that fits the caller's buffer.
 */
#include "engine/ChallengeRecord.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/RegularFile.h"
#include "platform/WEXCodec.h"
#include "platform/WEXDebug.h"
#include "platform/WEXKeyFile.h"

namespace {

const KeyFileRecordType kChallengeType = KeyFileType("chal");
// Rows start at byte 60 and take 32 bytes each: the 24-byte name, the time at +24 and the score at
// +28.
constexpr size_t kRowsAt = 60, kRowSize = 32, kNameSize = sizeof(CChallengeRow::fName);
constexpr size_t kLongestName = 31;

}  // namespace

void CChallengeRecord::Put(WEXCodec &c) const {
    c.Put16(0, static_cast<uint16_t>(fKind));
    c.Put16(2, static_cast<uint16_t>(fNumRows));
    c.Put32(4, static_cast<uint32_t>(fSeed));
    c.Put16(8, static_cast<uint16_t>(fWinningScore));
    c.PutBytes(10, fGameName, sizeof fGameName);
    for (short r = 0; r < kMaxRows; r++) {
        const size_t at = kRowsAt + kRowSize * r;
        c.PutBytes(at, fRows[r].fName, kNameSize);
        c.Put32(at + 24, static_cast<uint32_t>(fRows[r].fTime));
        c.Put32(at + 28, static_cast<uint32_t>(fRows[r].fScore));
    }
    // The 13 rows end at 60 + 13 * 32 = 476, so this zero word fills bytes 476 to 479 of the 480.
    c.Put32(476, 0);
}

bool CChallengeRecord::Get(const WEXCodec &c) {
    if (c.size() != kRecordSize)
        return false;
    // Both are read as signed 16-bit values, so a row count stored as 0xFFFF arrives as -1 and is
    // refused.
    const short kind = c.GetS16(0), rows = c.GetS16(2);
    if (kind != 1 || rows < 0 || rows > kMaxRows)
        return false;
    fKind = kind;
    fNumRows = rows;
    fSeed = c.GetS32(4);
    fWinningScore = c.GetS16(8);
    c.GetBytes(10, fGameName, sizeof fGameName);
    // Bytes from a file may hold no NUL, so the last byte is forced to one.
    fGameName[sizeof fGameName - 1] = 0;
    // All 13 rows are decoded whatever fNumRows says.
    for (short r = 0; r < kMaxRows; r++) {
        const size_t at = kRowsAt + kRowSize * r;
        c.GetBytes(at, fRows[r].fName, kNameSize);
        fRows[r].fName[kNameSize - 1] = 0;
        fRows[r].fTime = c.GetS32(at + 24);
        fRows[r].fScore = c.GetS32(at + 28);
    }
    return c.ok();
}

short CChallengeRecord::CheckFile(const char *path) {
    struct stat info;
    if (!path || stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return kKFOpenFailed;
    // A file over 64 KiB is refused before it is opened at all.
    if (info.st_size > kMaxFileBytes)
        return kCancelled;
    // The file opened is checked again: the name may have changed meanwhile.
    const int fd = OpenRegularFile(path, kMaxFileBytes);
    if (fd < 0)
        return kKFOpenFailed;
    // The entry count stands at the same place in both layouts' headers; a
    // header too short to hold it is the key file's to refuse.
    unsigned char header[6];
    ssize_t got;
    // Reads the header at offset 0 and retries when a signal interrupts the call.
    do
        got = pread(fd, header, sizeof header, 0);
    while (got < 0 && errno == EINTR);
    close(fd);
    // A short read is not refused here; the entry count at byte 2 is tested only when all 6 bytes
    // arrived.
    if (got == static_cast<ssize_t>(sizeof header) &&
        WEXCodec(static_cast<const void *>(header), sizeof header).GetS32(2) > kMaxEntries)
        return kCancelled;
    return 0;
}

short CChallengeRecord::ReadFrom(WEXKeyFile &file, const char *path) {
    file.Close();
    if (short refused = CheckFile(path))
        return refused;
    // Read-only: a challenge another player sent may be read-only, and an
    // old-layout file must not be rewritten by reading it.
    short status = file.Open(path, 2, 130, 0);
    long size = 0;
    if (status == 0)
        status = file.GetSize(kChallengeType, kRecordId, &size);
    unsigned char bytes[kRecordSize];
    // On a size mismatch Read is never called, so the uninitialized bytes are never decoded.
    if (status == 0 && size != static_cast<long>(kRecordSize)) {
        VDebugStr("Error = %d, fileSize = %ld, Normal Challenge Game size = %zu", status, size, kRecordSize);
        status = kKFBadSize;
    } else if (status == 0) {
        status = file.Read(kChallengeType, kRecordId, bytes);
    }
    file.Close();
    if (status != 0)
        return status;
    // Get's refusal becomes kCancelled, so the caller does not tell a bad kind from a bad row
    // count.
    return Get(WEXCodec(static_cast<const void *>(bytes), sizeof bytes)) ? 0 : kCancelled;
}

void TidyChallengeName(char *name, size_t size) {
    for (char *p = name; *p; p++)
        if (*p == '/')
            *p = '-';
    // Names of up to 31 bytes are left as they are, slashes aside.
    if (strlen(name) <= kLongestName)
        return;
    // 30 bytes at most, cut where a character begins, then an ellipsis.
    const char *end = name + kLongestName - 1;
    const char *start = name;
    while (start < end) {
        const char *next = g_utf8_find_next_char(start, nullptr);
        if (!next || next > end)
            break;
        start = next;
    }
    size_t keep = static_cast<size_t>(start - name);
    // The ellipsis takes 3 bytes plus the NUL. When size is too small for that, keep drops to size
    // - 4, or to 0.
    if (keep + 4 > size)
        keep = size > 4 ? size - 4 : 0;
    snprintf(name + keep, size - keep, "\xE2\x80\xA6");
}

void CChallengeRecord::DisplayName(const CChallengeRow &row, char *out, size_t size) {
    // The name is 24 bytes in a 25-byte zeroed buffer, so it ends with a NUL even when the row
    // name has none.
    char name[kNameSize + 1] = {};
    memcpy(name, row.fName, kNameSize);
    // Each invalid byte becomes a three-byte U+FFFD: cut only between characters.
    gchar *valid = g_utf8_make_valid(name, -1);
    size_t keep = strlen(valid);
    // A zero size writes nothing.
    if (size == 0)
        keep = 0;
    else if (keep >= size)
        keep = static_cast<size_t>(g_utf8_find_prev_char(valid, valid + size) - valid);
    if (size > 0) {
        memcpy(out, valid, keep);
        out[keep] = 0;
    }
    // Frees the copy that g_utf8_make_valid allocated.
    g_free(valid);
}

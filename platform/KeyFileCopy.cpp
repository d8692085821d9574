#include "platform/KeyFileCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/WEXKeyFile.h"

namespace {

constexpr size_t kChunk = 65536;

// Where the next stretch of data at or after at begins: the length when only
// a hole follows, and at itself where the file system cannot tell.
off_t NextData(int fd, off_t at, off_t length) {
    const off_t data = ::lseek(fd, at, SEEK_DATA);
    if (data >= 0)
        return std::min(data, length);
    return errno == ENXIO ? length : at;
}

off_t NextHole(int fd, off_t at, off_t length) {
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    return hole >= 0 ? std::min(hole, length) : length;
}

// Where what the file holds from at on changes, from data to a hole or back.
off_t NextChange(int fd, off_t at, off_t length) {
    const off_t data = NextData(fd, at, length);
    return data > at ? data : NextHole(fd, at, length);
}

// Repeats op(done), a read or a write of what is left after done bytes,
// until count bytes are done. False, with errno set, when one fails or ends
// short: a file that ends sooner changed under us.
template <class Op>
bool Whole(size_t count, Op op) {
    for (size_t done = 0; done < count;) {
        const ssize_t n = op(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadAt(int fd, unsigned char *bytes, size_t count, off_t at) {
    return Whole(count,
                 [&](size_t done) { return ::pread(fd, bytes + done, count - done, at + static_cast<off_t>(done)); });
}

bool WriteAll(int fd, const unsigned char *bytes, size_t count) {
    return Whole(count, [&](size_t done) { return gKeyFileWrite(fd, bytes + done, count - done); });
}

off_t Length(int fd) {
    struct stat info;
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

}  // namespace

bool CopyKeyFileBytes(int from, int to) {
    const off_t length = Length(from);
    if (length < 0)
        return false;
    std::vector<unsigned char> buffer(kChunk);
    for (off_t at = NextData(from, 0, length); at < length; at = NextData(from, at, length)) {
        const off_t end = NextHole(from, at, length);
        if (::lseek(to, at, SEEK_SET) < 0)
            return false;
        while (at < end) {
            const size_t n = static_cast<size_t>(std::min<off_t>(kChunk, end - at));
            if (!ReadAt(from, buffer.data(), n, at) || !WriteAll(to, buffer.data(), n))
                return false;
            at += static_cast<off_t>(n);
        }
    }
    // A hole at the end is the length alone.
    return ::ftruncate(to, length) == 0 && ::fsync(to) == 0;
}

bool SameKeyFileBytes(int a, int b) {
    const off_t length = Length(a);
    if (length < 0 || Length(b) != length)
        return false;
    std::vector<unsigned char> fromA(kChunk), fromB(kChunk);
    // Stretches where both files hold holes are zeros in both.
    auto nextData = [&](off_t at) { return std::min(NextData(a, at, length), NextData(b, at, length)); };
    for (off_t at = nextData(0); at < length; at = nextData(at)) {
        const off_t end = std::min(NextChange(a, at, length), NextChange(b, at, length));
        while (at < end) {
            const size_t n = static_cast<size_t>(std::min<off_t>(kChunk, end - at));
            if (!ReadAt(a, fromA.data(), n, at) || !ReadAt(b, fromB.data(), n, at) ||
                std::memcmp(fromA.data(), fromB.data(), n) != 0)
                return false;
            at += static_cast<off_t>(n);
        }
    }
    return true;
}

#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool Fits(const struct stat &info, off_t maxBytes) { return S_ISREG(info.st_mode) && info.st_size <= maxBytes; }

}  // namespace

int OpenRegularFile(const char *path, off_t maxBytes) {
    struct stat info;
    // A device is never opened: opening one may already do something.
    if (!path || ::stat(path, &info) != 0 || !Fits(info, maxBytes))
        return -1;
    // The name may have changed meanwhile: the open does not wait on a FIFO,
    // and the file opened is checked again.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !Fits(info, maxBytes) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

FILE *OpenRegularStream(const char *path, off_t maxBytes) {
    int fd = OpenRegularFile(path, maxBytes);
    if (fd < 0)
        return nullptr;
    FILE *stream = ::fdopen(fd, "r");
    if (!stream)
        ::close(fd);
    return stream;
}

bool IsRegularFile(const char *path, off_t maxBytes) {
    int fd = OpenRegularFile(path, maxBytes);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool ReadRegularFile(const char *path, off_t maxBytes, std::string *text) {
    text->clear();
    int fd = OpenRegularFile(path, maxBytes);
    if (fd < 0)
        return false;
    // A file that grows after the check is still read no further than the bound.
    char buffer[16384];
    bool ok = true;
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        if (static_cast<off_t>(text->size()) + got > maxBytes) {
            ok = false;
            break;
        }
        text->append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    if (!ok)
        text->clear();
    return ok;
}

bool HasExtension(const char *name, const char *extension) {
    const size_t n = strlen(name), e = strlen(extension);
    return n > e && memcmp(name + n - e, extension, e) == 0;
}

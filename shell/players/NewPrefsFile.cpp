#include "shell/players/NewPrefsFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "shell/players/BackupName.h"

PrefsLinkCall gPrefsLink = ::linkat;

namespace {

std::string FolderOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Every byte of the open file from, written to to and made durable.
bool CopyBytes(int from, int to) {
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return ::fsync(to) == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t written = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
        at += n;
    }
}

// A copy of the file at path made under name, which nothing may have: the
// backup where the file system gives no second name. 0 or an errno value.
int CopyAs(const std::string &path, const std::string &name) {
    const int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    const int to = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);  // less the umask
    int error = to < 0 ? errno : 0;
    if (!error && !CopyBytes(from, to)) {
        error = errno ? errno : EIO;
        ::unlink(name.c_str());  // a part of a copy is no backup
    }
    if (to >= 0)
        ::close(to);
    ::close(from);
    return error;
}

}  // namespace

NewPrefsFile::~NewPrefsFile() {
    if (!fMadeName.empty())
        ::unlink(fMadeName.c_str());
}

bool NewPrefsFile::Make(const std::string &path, const std::vector<SalvagedRecord> &records, WEXKeyFile *file) {
    // A file with no name at all, where the file system can make one (and
    // /proc can name it later), leaves nothing behind even when the process
    // is killed.
    int fd = ::access("/proc/self/fd", X_OK) == 0
                 ? ::open(FolderOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666)  // less the umask
                 : -1;
    if (fd < 0) {
        std::string name = path + ".new-XXXXXX";
        fd = g_mkstemp_full(&name[0], O_RDWR | O_CLOEXEC, 0666);  // as above
        if (fd < 0)
            return false;
        fMadeName = name;
    }
    file->Close();
    bool ok = file->OpenNew(fd, 0) == 0;
    for (const SalvagedRecord &r : records)
        ok = ok && file->Write(r.type, r.id, static_cast<long>(r.bytes.size()), r.bytes.data()) == 0;
    if (!ok) {
        file->Close();
        return false;
    }
    fDescriptor = fd;
    return true;
}

bool NewPrefsFile::LinkTo(const std::string &name) {
    if (!fMadeName.empty())
        return gPrefsLink(AT_FDCWD, fMadeName.c_str(), AT_FDCWD, name.c_str(), 0) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fDescriptor);
    return gPrefsLink(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The name it was made under, or else a new one beginning with prefix.
bool NewPrefsFile::Name(const std::string &prefix, std::string *name) {
    if (!fMadeName.empty()) {
        *name = fMadeName;
        return true;
    }
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string tried = prefix + std::to_string(g_random_int());
        if (LinkTo(tried)) {
            *name = fMadeName = tried;
            return true;
        }
        if (errno != EEXIST)
            return NameCopy(prefix, name);
    }
    return false;
}

// Where a file with no name can be given none, a named copy of it, locked,
// takes its place under the key file's descriptor: the key file reads on
// the same bytes, and the file with no name is gone.
bool NewPrefsFile::NameCopy(const std::string &prefix, std::string *name) {
    std::string made = prefix + "XXXXXX";
    const int fd = g_mkstemp_full(&made[0], O_RDWR | O_CLOEXEC, 0666);  // less the umask
    if (fd < 0)
        return false;
    fMadeName = *name = made;
    const bool ok = CopyBytes(fDescriptor, fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                    ::dup3(fd, fDescriptor, O_CLOEXEC) == fDescriptor;
    ::close(fd);
    return ok;
}

bool NewPrefsFile::LinkAs(const std::string &path) {
    if (fDescriptor == -1)
        return false;
    if (LinkTo(path))
        return true;
    if (errno == EEXIST)
        return false;
    // No hard links here: the file moves from a name of its own, and never
    // over a file another copy made meanwhile.
    std::string named;
    if (!Name(path + ".new-", &named) ||
        ::renameat2(AT_FDCWD, named.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0)
        return false;
    fMadeName.clear();
    return true;
}

bool NewPrefsFile::Replace(const std::string &path, std::string *backup) {
    if (fDescriptor == -1)
        return false;
    // The old file first gets a backup name of its own (where the file
    // system gives no second name, a copy of it takes one), so that it is
    // never lost, and then the new file takes its place in one step.
    *backup = KeepUnderBackupName(path, [&path](const std::string &name) {
        if (gPrefsLink(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), 0) == 0)
            return 0;
        return errno == EEXIST ? EEXIST : CopyAs(path, name);
    });
    if (backup->empty())
        return false;
    std::string named;
    if (!Name(path + ".new-", &named) || ::rename(named.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(backup->c_str());  // the damaged file stays where it is
        backup->clear();
        errno = error;
        return false;
    }
    fMadeName.clear();
    return true;
}

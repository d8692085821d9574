#include "shell/players/NewPrefsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/KeyFileCopy.h"
#include "shell/players/BackupName.h"

PrefsLinkCall gPrefsLink = ::linkat;

namespace {

std::string FolderOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// A name this program gives a file while it is not yet in place, after
// path.new-: six letters or digits (mkstemp), or up to ten digits (a name
// given by a link).
bool IsTemporarySuffix(const std::string &suffix) {
    const bool digits = std::all_of(suffix.begin(), suffix.end(), [](char c) { return g_ascii_isdigit(c); });
    const bool alnum = std::all_of(suffix.begin(), suffix.end(), [](char c) { return g_ascii_isalnum(c); });
    return (suffix.size() == 6 && alnum) || (!suffix.empty() && suffix.size() <= 10 && digits);
}

// A copy of the file at path, whole, durable and dated as the file, under a
// name of its own beside it: *name. 0 or an errno value.
int CopyAside(const std::string &path, std::string *name) {
    const int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    std::string made = path + ".new-XXXXXX";
    const int to = g_mkstemp_full(&made[0], O_WRONLY | O_CLOEXEC, 0666);  // less the umask
    int error = to < 0 ? errno : 0;
    struct stat info;
    if (!error) {
        if (CopyKeyFileBytes(from, to) && ::fstat(from, &info) == 0) {
            const struct timespec times[2] = {info.st_atim, info.st_mtim};
            ::futimens(to, times);
            *name = made;
        } else {
            error = errno ? errno : EIO;
            ::unlink(made.c_str());  // a part of a copy is no backup
        }
    }
    if (to >= 0)
        ::close(to);
    ::close(from);
    return error;
}

// The file at path under the first free backup name: a second name of it,
// or where the file system gives none, a whole copy moved there, never over
// anything. "" with errno set when it could not be kept (EEXIST: every name
// is taken).
std::string KeepAside(const std::string &path) {
    std::string copy;
    const std::string backup = KeepUnderBackupName(path, [&path, &copy](const std::string &name) {
        if (copy.empty()) {
            if (gPrefsLink(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), 0) == 0)
                return 0;
            if (errno == EEXIST)
                return EEXIST;
            if (const int error = CopyAside(path, &copy))
                return error;
        }
        if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0)
            return errno;
        copy.clear();
        return 0;
    });
    if (!copy.empty()) {
        const int error = errno;
        ::unlink(copy.c_str());
        errno = error;
    }
    return backup;
}

// Whether name keeps the file at path already: the file itself under a
// second name, or a whole copy of it, as a recovery stopped before its last
// step leaves them.
bool KeptAlready(const std::string &path, const std::string &name) {
    struct stat file, kept;
    if (::stat(path.c_str(), &file) != 0 || ::lstat(name.c_str(), &kept) != 0 || !S_ISREG(kept.st_mode))
        return false;
    if (file.st_dev == kept.st_dev && file.st_ino == kept.st_ino)
        return true;
    if (file.st_size != kept.st_size || file.st_mtim.tv_sec != kept.st_mtim.tv_sec ||
        file.st_mtim.tv_nsec != kept.st_mtim.tv_nsec)
        return false;
    const int a = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int b = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    const bool same = a >= 0 && b >= 0 && SameKeyFileBytes(a, b);
    for (int fd : {a, b})
        if (fd >= 0)
            ::close(fd);
    return same;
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
    const bool ok = CopyKeyFileBytes(fDescriptor, fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                    ::dup3(fd, fDescriptor, O_CLOEXEC) == fDescriptor;
    ::close(fd);
    return ok;
}

bool NewPrefsFile::LinkAs(const std::string &path) {
    if (fDescriptor == -1 || ::fsync(fDescriptor) != 0)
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
    if (fDescriptor == -1 || ::fsync(fDescriptor) != 0)
        return false;
    // The old file first gets a backup name of its own, so that it is never
    // lost, and then the new file takes its place in one step. A recovery
    // stopped before that step may have kept it already.
    *backup =
        KeepUnderBackupName(path, [&path](const std::string &name) { return KeptAlready(path, name) ? 0 : EEXIST; });
    const bool keptBefore = !backup->empty();
    if (!keptBefore)
        *backup = KeepAside(path);
    if (backup->empty())
        return false;
    std::string named;
    if (!Name(path + ".new-", &named) || ::rename(named.c_str(), path.c_str()) != 0) {
        const int error = errno;
        if (!keptBefore)
            ::unlink(backup->c_str());  // the damaged file stays where it is
        backup->clear();
        errno = error;
        return false;
    }
    fMadeName.clear();
    return true;
}

void RemoveLeftoverNewFiles(const std::string &path) {
    const size_t slash = path.rfind('/');
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".new-";
    DIR *folder = ::opendir(FolderOf(path).c_str());
    if (!folder)
        return;
    while (const dirent *entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat info;
        if (name.compare(0, prefix.size(), prefix) == 0 && IsTemporarySuffix(name.substr(prefix.size())) &&
            ::fstatat(::dirfd(folder), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(folder), name.c_str(), 0);
    }
    ::closedir(folder);
}

#include "shell/players/NewPrefsFile.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

PrefsLinkCall gPrefsLink = ::linkat;

namespace {

std::string FolderOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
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
        *name = prefix + std::to_string(g_random_int());
        if (LinkTo(*name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool NewPrefsFile::LinkAs(const std::string &path) { return fDescriptor != -1 && LinkTo(path); }

bool NewPrefsFile::Replace(const std::string &path) {
    if (fDescriptor == -1)
        return false;
    // The old file first gets its second name, so that it is never without
    // one, and then the new file takes its place in one step.
    const std::string bak = path + ".bak";
    if ((::unlink(bak.c_str()) != 0 && errno != ENOENT) ||
        gPrefsLink(AT_FDCWD, path.c_str(), AT_FDCWD, bak.c_str(), 0) != 0)
        return false;
    std::string named;
    if (!Name(path + ".new-", &named))
        return false;
    if (::rename(named.c_str(), path.c_str()) != 0) {
        ::unlink(named.c_str());
        fMadeName.clear();
        return false;
    }
    fMadeName.clear();
    return true;
}

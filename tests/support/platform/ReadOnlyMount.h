// Read-only folders for tests that need a home they cannot write, even as
// root: a bind mount in a mount namespace of the calling process alone.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

// Mounts the per-user folder read-only in a mount namespace of this process
// alone; an empty answer when done, else why not.
inline std::string MountReadOnly(const std::string &folder) {
    if (getuid() != 0) {
        const uid_t uid = getuid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no user namespace: ") + strerror(errno);
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    } else if (unshare(CLONE_NEWNS) != 0) {
        return std::string("no mount namespace: ") + strerror(errno);
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return std::string("no read-only bind mount: ") + strerror(errno);
    if (access(folder.c_str(), W_OK) == 0 || errno != EROFS)
        return "the mount is not read-only";
    return "";
}

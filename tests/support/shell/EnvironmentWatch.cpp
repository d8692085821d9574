// Every change of the environment, with the number of threads the process had
// then. glibc moves the environment's table as it grows, so a thread reading
// it meanwhile (fontconfig's, on pango's font thread) may crash: the program
// changes it only while it has one thread. Linked into a test program, these
// definitions stand before the C library's for the program and every library
// it loads; built as a library of its own and preloaded into the real
// program, they also append each change to the file ZAV_TEST_ENV_WATCH names.
#include "tests/support/shell/EnvironmentWatch.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex sLock;
std::vector<EnvironmentChange> *sChanges = nullptr;  // never freed: read at exit too

int CountThreads() {
    int count = 0;
    if (DIR *tasks = opendir("/proc/self/task")) {
        while (dirent *entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

void Note(const char *call, const char *name) {
    EnvironmentChange change{call, name ? name : "", CountThreads()};
    // putenv names "NAME=value": only the name is kept.
    change.name = change.name.substr(0, change.name.find('='));
    std::lock_guard<std::mutex> hold(sLock);
    if (!sChanges)
        sChanges = new std::vector<EnvironmentChange>;
    sChanges->push_back(change);
    if (const char *file = getenv("ZAV_TEST_ENV_WATCH")) {
        int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            char line[512];
            int length = snprintf(line, sizeof line, "%s %s %d\n", call, change.name.c_str(), change.threads);
            if (length > 0 && write(fd, line, static_cast<size_t>(length)) < 0)
                perror(file);
            close(fd);
        }
    }
}

template <class Function>
Function Next(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

std::vector<EnvironmentChange> EnvironmentChanges() {
    std::lock_guard<std::mutex> hold(sLock);
    return sChanges ? *sChanges : std::vector<EnvironmentChange>{};
}

std::string ChangesBesideOtherThreads(const std::vector<EnvironmentChange> &changes) {
    std::string found;
    for (const EnvironmentChange &change : changes)
        if (change.threads != 1)
            found +=
                change.call + " " + change.name + " beside " + std::to_string(change.threads - 1) + " other threads\n";
    return found;
}

extern "C" {

int setenv(const char *name, const char *value, int overwrite) {
    Note("setenv", name);
    static auto next = Next<int (*)(const char *, const char *, int)>("setenv");
    return next(name, value, overwrite);
}

int unsetenv(const char *name) {
    Note("unsetenv", name);
    static auto next = Next<int (*)(const char *)>("unsetenv");
    return next(name);
}

int putenv(char *text) {
    Note("putenv", text);
    static auto next = Next<int (*)(char *)>("putenv");
    return next(text);
}

int clearenv() {
    Note("clearenv", nullptr);
    static auto next = Next<int (*)()>("clearenv");
    return next();
}
}

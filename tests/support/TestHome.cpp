// Every test program works in a home of its own, however it is started (by
// ctest, or by hand with --gtest_filter): the program's static objects make
// ~/.vantu before main and its tests store preferences there, which must
// never reach the developer's own home. Linked into every test program as an
// object file, so that the linker keeps it; its priority builds it before any
// other static object of the program. The programs a test starts inherit the
// home through HOME. A program killed by a signal leaves its empty or partly
// filled home in TMPDIR.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int RemoveEntry(const char *path, const struct stat *, int, FTW *) { return remove(path); }

class TestHome {
public:
    TestHome() : maker(getpid()) {
        const char *tmp = getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/zav-test-home.XXXXXX";
        if (!mkdtemp(&path[0])) {
            // Running on in the developer's home would be worse than not at all.
            perror(path.c_str());
            _exit(1);
        }
        setenv("HOME", path.c_str(), 1);
        // The toolkit's caches, settings and recent files then go under HOME
        // too, whatever the developer's environment names.
        for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            unsetenv(name);
        // What the tests expect of the machine, as under ctest.
        setenv("TZ", "UTC", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    ~TestHome() {
        // A child forked by a test (a death test, a stand-in program) that
        // ends through exit() leaves the home to the process that made it.
        if (getpid() == maker)
            nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

private:
    pid_t maker;
    std::string path;
};

TestHome sHome __attribute__((init_priority(101)));

}  // namespace

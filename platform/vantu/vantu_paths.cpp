#include "platform/vantu/vantu_paths.h"

#include "platform/vantu/vantu_config.h"

#include <execinfo.h>
#include <limits.h>
#include <mntent.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char gDataPath[4096] = "";
char gPrefPath[4096] = "";
char gCdromPath[4096] = "";
int gRootCount = 0;
volatile sig_atomic_t gInCleanup = 0;

void CopyBounded(char *to, size_t size, const std::string &from) { snprintf(to, size, "%s", from.c_str()); }

// The directory of path after resolving links and dot components, or "" when
// it cannot be resolved.
std::string CanonicalDirectory(const char *path) {
    char resolved[PATH_MAX];
    if (!realpath(path, resolved))
        return "";
    std::string dir = resolved;
    size_t slash = dir.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : dir.substr(0, slash);
}

// The program file named by argv0: as given when it holds a slash, else the
// first executable candidate of PATH (or the last candidate tried).
std::string FindProgramFile(const char *argv0, const char *home) {
    if (strchr(argv0, '/'))
        return argv0;
    const char *path = getenv("PATH");
    if (!path)
        return "";
    std::string candidate;
    const char *element = path;
    for (;;) {
        const char *end = strchr(element, ':');
        std::string dir(element, end ? static_cast<size_t>(end - element) : strlen(element));
        if (dir.size() >= 2) {
            if (dir[0] == '~')
                dir = home + dir.substr(1);
            candidate = dir + "/" + "./" + argv0;
            if (access(candidate.c_str(), X_OK) == 0)
                break;
        }
        if (!end)
            break;
        element = end + 1;
    }
    return candidate;
}

bool Writable(const std::string &path) { return access(path.c_str(), W_OK) == 0; }

// Formats without the C library's printf, which a signal handler must not call.
void WriteText(const char *text) {
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

void WriteAddress(void *address) {
    if (!address) {
        WriteText("\t(nil)\n");
        return;
    }
    char text[2 + 2 * sizeof(void *) + 3] = "\t0x";
    char digits[2 * sizeof(void *)];
    int count = 0;
    for (uintptr_t value = reinterpret_cast<uintptr_t>(address); value; value >>= 4) {
        digits[count++] = "0123456789abcdef"[value & 15];
    }
    int at = 3;
    while (count > 0)
        text[at++] = digits[--count];
    text[at++] = '\n';
    text[at] = '\0';
    WriteText(text);
}

void WriteVersion() {
    WriteText(game_version);
    WriteText("Built with glibc-2.1\n");
}

void cleanup_signal_handler(int signal) {
    if (gInCleanup) {
        if (signal == SIGABRT)
            WriteText("Failed assertion in cleanup -- aborting\n");
        _exit(-1);
    }
    gInCleanup = 1;
    WriteText("\n");
    if (signal == SIGABRT) {
        WriteText("BUG!  Assertion failed, cleaning up.\n");
        WriteVersion();
        exit(6);  // through the exit path: the registered exit functions run
    }
    WriteText("BUG! (Segmentation Fault)  Going down hard...\n");
    WriteVersion();
    WriteText("Stack dump:\n");
    WriteText("{\n");
    void *frames[32];
    int count = backtrace(frames, 32);
    for (int i = 0; i < count; i++)
        WriteAddress(frames[i]);
    WriteText("}\n");
    _exit(-1);
}

}  // namespace

const char *vantu_gethomedir() {
    if (const char *home = getenv("HOME"))
        return home;
    if (passwd *entry = getpwuid(getuid()))
        return entry->pw_dir;
    return nullptr;
}

void vantu_initpaths(const char *argv0) {
    const char *homeDir = vantu_gethomedir();
    std::string home = homeDir ? homeDir : ".";
    if (vantu_getgamename()[0] == '\0')
        vantu_setgamename(argv0);

    std::string program = FindProgramFile(argv0, home.c_str());
    std::string dataDir = program.empty() ? "" : CanonicalDirectory(program.c_str());
    if (dataDir.empty())
        dataDir = CanonicalDirectory("/proc/self/exe");
    if (dataDir.empty())
        dataDir = ".";
    CopyBounded(gDataPath, sizeof gDataPath, dataDir);

    std::string variable;
    for (const char *p = vantu_getgamename(); *p; p++) {
        variable += static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    }
    variable += "_DATA";
    if (const char *value = getenv(variable.c_str()))
        CopyBounded(gDataPath, sizeof gDataPath, value);

    // .vantu/ is made silently; the game's own folder is announced when it
    // is made.
    std::string vantuDir = home + "/.vantu/";
    if (!Writable(vantuDir))
        mkdir(vantuDir.c_str(), 0700);
    std::string prefDir = vantuDir + vantu_getgamename();
    if (!Writable(prefDir) && mkdir(prefDir.c_str(), 0700) == 0)
        printf("Creating %s preferences directory: %s\n", vantu_getgamename(), prefDir.c_str());
    CopyBounded(gPrefPath, sizeof gPrefPath, prefDir);
}

const char *vantu_getdatapath() { return gDataPath; }
const char *vantu_getprefpath() { return gPrefPath; }
const char *vantu_getcdrompath() { return gCdromPath; }
int vantu_hascdrompath() { return gCdromPath[0] != '\0'; }

void vantu_setcdrompath(const char *path) { snprintf(gCdromPath, 4095, "%s", path ? path : ""); }

// dir + "/" + name into buffer, cut to length - 1 bytes and always ended.
static char *JoinPath(const char *dir, const char *name, char *buffer, size_t length) {
    if (length == 0)
        return buffer;
    strncpy(buffer, dir, length - 1);
    buffer[length - 1] = '\0';
    strncat(buffer, "/", length - strlen(buffer) - 1);
    strncat(buffer, name, length - strlen(buffer) - 1);
    return buffer;
}

char *vantu_getdatafile(const char *name, char *buffer, size_t length) {
    if (length == 0)
        return buffer;
    JoinPath(gDataPath, name, buffer, length);
    if (access(buffer, R_OK) != 0 && vantu_hascdrompath())
        vantu_getcdromfile(name, buffer, length);
    return buffer;
}

char *vantu_getpreffile(const char *name, char *buffer, size_t length) {
    return JoinPath(gPrefPath, name, buffer, length);
}

char *vantu_getcdromfile(const char *name, char *buffer, size_t length) {
    return JoinPath(gCdromPath, name, buffer, length);
}

uint32_t vantu_getavailablespace(const char *path) {
    struct statvfs info;
    if (statvfs(path, &info) != 0)
        return 0;
    unsigned long long kilobytes = static_cast<unsigned long long>(info.f_frsize) * info.f_bavail / 1024;
    return kilobytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(kilobytes);
}

namespace {
const char *sMountTable = nullptr;
}  // namespace

void vantu_setmounttable(const char *path) { sMountTable = path; }

int vantu_getmountpoint(const char *device, char *buffer, int max_size) {
    if (!device) {
        if (buffer && max_size > 0)
            buffer[0] = '\0';
        return -1;
    }
    char canonical[PATH_MAX];
    if (!realpath(device, canonical)) {
        perror("realpath() on your CD-ROM failed");
        return -1;
    }
    memset(buffer, 0, max_size);
    FILE *table = setmntent(sMountTable ? sMountTable : "/etc/mtab", "r");
    if (!table)
        return -1;
    int found = 0;
    while (mntent *entry = getmntent(table)) {
        if (strcmp(entry->mnt_fsname, canonical) == 0) {
            if (static_cast<int>(strlen(entry->mnt_dir)) < max_size) {
                strcpy(buffer, entry->mnt_dir);
                found = 1;
            }
            break;
        }
    }
    endmntent(table);
    return found;
}

void vantu_acquireroot() {
    if (gRootCount == 0 && seteuid(0) != 0) {
        // Not set-user-id root: nothing to gain, and nothing to undo later.
    }
    gRootCount++;
}

void vantu_releaseroot() {
    if (gRootCount > 0)
        gRootCount--;
    if (gRootCount == 0 && seteuid(getuid()) != 0) {
        // Already the real user.
    }
}

void vantu_initsignals() {
    // Load the unwinder now: the first backtrace() may allocate, which a
    // handler running on a damaged heap must not do.
    void *frame[1];
    backtrace(frame, 1);
    // A stack overflow leaves no room for the handler on the stack itself.
    static char alternateStack[64 * 1024];
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action = {};
    action.sa_handler = cleanup_signal_handler;
    action.sa_flags = SA_ONSTACK | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGABRT, &action, nullptr);
    sigaction(SIGSEGV, &action, nullptr);
    // A file-size limit (ulimit -f) makes a write fail with EFBIG, which the
    // writer reports, instead of ending the program without a word.
    signal(SIGXFSZ, SIG_IGN);
}

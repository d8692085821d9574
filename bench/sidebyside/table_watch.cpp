// Starts a program and watches its top-level windows on the X display until
// they stop changing: the time from exec to the first window mapped, to the
// mapping of the window that is left at the end (the table) and to the last
// change of that window's pixels; then the program's peak resident memory and
// the CPU it uses while it sits idle. Prints one line of name=value pairs.
//
//   table_watch [--quiet MS] [--idle S] [--timeout MS] -- program args...
//
// Changes are noticed through the DAMAGE extension; once a burst of drawing
// has paused for 20 ms the window is read back and compared with its last
// picture, so drawing that leaves the pixels as they were is no change, and
// a change counts at the end of its burst. Reading back only in the pauses
// keeps the watcher from slowing the program it watches.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

const double kPauseMs = 20, kLongestBurstMs = 250;

int IgnoreErrors(Display *, XErrorEvent *) { return 0; }  // windows vanish under us

struct Watched {
    Damage damage = 0;
    double mapped = -1;
    double lastChange = -1;
    double dirtySince = -1;  // damage not yet compared
    double lastDamage = -1;
    uint64_t hash = 0;
    int width = 0, height = 0;
    bool viewable = false;
};

uint64_t HashWindow(Display *d, Window w, int *width, int *height) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
    XImage *image = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < image->height; y++) {
        const unsigned char *row = reinterpret_cast<unsigned char *>(image->data) + y * image->bytes_per_line;
        for (int i = 0; i < image->width * image->bits_per_pixel / 8; i++) h = (h ^ row[i]) * 1099511628211ull;
    }
    *width = a.width;
    *height = a.height;
    XDestroyImage(image);
    return h ^ (static_cast<uint64_t>(a.width) << 32) ^ a.height;
}

long WindowPid(Display *d, Window w) {
    static Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data) XFree(data);
    return pid;
}

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; i++) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

long PeakRssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char **argv) {
    double quietMs = 1000, timeoutMs = 20000, idleSeconds = 10;
    int at = 1;
    for (; at < argc && strcmp(argv[at], "--") != 0; at++) {
        if (at + 1 >= argc) break;
        if (!strcmp(argv[at], "--quiet")) quietMs = atof(argv[++at]);
        else if (!strcmp(argv[at], "--idle")) idleSeconds = atof(argv[++at]);
        else if (!strcmp(argv[at], "--timeout")) timeoutMs = atof(argv[++at]);
    }
    if (at >= argc - 1) {
        fprintf(stderr, "usage: %s [--quiet MS] [--idle S] [--timeout MS] -- program args...\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        fprintf(stderr, "table_watch: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        fprintf(stderr, "table_watch: the display has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = Now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[at + 1], argv + at + 1);
        perror(argv[at + 1]);
        _exit(127);
    }

    std::map<Window, Watched> windows;
    double firstMap = -1, lastDamage = -1;
    int exitStatus = -1;
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            const double t = Now() - start;
            if (e.type == MapNotify && e.xmap.event == root) {
                Window w = e.xmap.window;
                if (WindowPid(d, w) != child) continue;
                Watched &watched = windows[w];
                watched.viewable = true;
                if (watched.mapped < 0) watched.mapped = t;
                if (firstMap < 0) firstMap = t;
                if (!watched.damage) watched.damage = XDamageCreate(d, w, XDamageReportNonEmpty);
                watched.dirtySince = watched.lastDamage = t;
                lastDamage = t;
            } else if (e.type == UnmapNotify && e.xunmap.event == root) {
                auto it = windows.find(e.xunmap.window);
                if (it != windows.end()) it->second.viewable = false;
            } else if (e.type == DestroyNotify && e.xdestroywindow.event == root) {
                windows.erase(e.xdestroywindow.window);
            } else if (e.type == damageEvent + XDamageNotify) {
                auto *de = reinterpret_cast<XDamageNotifyEvent *>(&e);
                XDamageSubtract(d, de->damage, None, None);
                auto it = windows.find(de->drawable);
                if (it != windows.end()) {
                    if (it->second.dirtySince < 0) it->second.dirtySince = t;
                    it->second.lastDamage = lastDamage = t;
                }
            }
        }
        // Compare each window whose drawing has paused since its last picture.
        const double now = Now() - start;
        for (auto &[w, watched] : windows) {
            if (watched.dirtySince < 0 || !watched.viewable) continue;
            if (now - watched.lastDamage < kPauseMs && now - watched.dirtySince < kLongestBurstMs) continue;
            int width = 0, height = 0;
            uint64_t h = HashWindow(d, w, &width, &height);
            if (h && h != watched.hash) {
                watched.hash = h;
                watched.lastChange = watched.lastDamage;
                watched.width = width;
                watched.height = height;
            }
            watched.dirtySince = -1;
        }
        const double t = Now() - start;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            exitStatus = status;
            break;
        }
        if (firstMap >= 0 && t - lastDamage >= quietMs) break;
        if (t >= timeoutMs) break;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 2);
    }

    // The table: the largest window still shown.
    const Watched *table = nullptr;
    for (auto &[w, watched] : windows)
        if (watched.viewable && watched.lastChange >= 0 &&
            (!table || watched.width * watched.height > table->width * table->height))
            table = &watched;
    const bool running = exitStatus < 0;
    long idle = -1, peak = -1;
    if (running && table) {
        long before = CpuTicks(child);
        usleep(static_cast<useconds_t>(idleSeconds * 1e6));
        long after = CpuTicks(child);
        if (before >= 0 && after >= 0) idle = after - before;
    }
    if (running) {
        peak = PeakRssKiB(child);
        kill(child, SIGTERM);
        for (int i = 0; i < 200 && waitpid(child, nullptr, WNOHANG) == 0; i++) usleep(10000);
        if (waitpid(child, nullptr, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    if (!table) {
        fprintf(stderr, "table_watch: %s showed no window that stayed%s\n", argv[at + 1],
                running ? "" : " (it ended)");
        return 1;
    }
    printf("first_map_ms=%.1f table_map_ms=%.1f table_still_ms=%.1f table=%dx%d peak_rss_kib=%ld idle_ticks=%ld\n",
           firstMap, table->mapped, table->lastChange, table->width, table->height, peak, idle);
    XCloseDisplay(d);
    return 0;
}

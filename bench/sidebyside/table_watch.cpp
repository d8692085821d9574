// Starts a program and watches its top-level windows on the X display until
// they stop changing: the time from exec to the first window mapped, to the
// mapping of the window that is left at the end (the table) and to the last
// change of that window's pixels; then the program's peak resident memory and
// the CPU it uses while it sits idle. Prints one line of name=value pairs.
//
//   table_watch [--quiet MS] [--idle S] [--timeout MS] [--title TEXT]
//               [--min-size WxH] [--type TEXT] [--drag X,Y,X2,Y2] -- program args...
//
// --title and --min-size: the window left at the end must have TEXT in its
// title and be at least that large, or no figure is taken (it is not the
// table). --type: once the windows are still, types TEXT (lower-case letters)
// and Return into the window mapped last, then waits for stillness again.
// --drag: after the idle second(s), drags with the first button from X,Y to
// X2,Y2 in the table (window pixels) over one second and drops there; adds
// the CPU ticks used during the drag, those used in the second after the
// drop, and the pieces of the table redrawn in that second (copies seen by
// the DAMAGE extension as raw rectangles). Input is made with XTEST.
//
// Changes are noticed through the DAMAGE extension; once a burst of drawing
// has paused for 20 ms the window is read back and compared with its last
// picture, so drawing that leaves the pixels as they were is no change, and
// a change counts at the end of its burst. Reading back only in the pauses
// keeps the watcher from slowing the program it watches.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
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
#include <vector>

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
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return 0;
    XImage *image = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < image->height; y++) {
        const unsigned char *row = reinterpret_cast<unsigned char *>(image->data) + y * image->bytes_per_line;
        for (int i = 0; i < image->width * image->bits_per_pixel / 8; i++)
            h = (h ^ row[i]) * 1099511628211ull;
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
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; i++) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

long PeakRssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct Watcher {
    Display *d = nullptr;
    Window root = 0;
    int damageEvent = 0;
    pid_t child = -1;
    double start = 0;
    std::map<Window, Watched> windows;
    std::vector<Window> mapOrder;
    double firstMap = -1, lastDamage = -1;
    int exitStatus = -1;
    Damage raw = 0;  // while set, every drawing on it is counted
    long rawCount = 0;

    bool Running() {
        int status = 0;
        if (exitStatus < 0 && waitpid(child, &status, WNOHANG) == child)
            exitStatus = status;
        return exitStatus < 0;
    }

    void Handle(XEvent &e) {
        const double t = Now() - start;
        if (e.type == MapNotify && e.xmap.event == root) {
            Window w = e.xmap.window;
            if (WindowPid(d, w) != child)
                return;
            Watched &watched = windows[w];
            watched.viewable = true;
            if (watched.mapped < 0)
                watched.mapped = t;
            if (firstMap < 0)
                firstMap = t;
            if (!watched.damage)
                watched.damage = XDamageCreate(d, w, XDamageReportNonEmpty);
            watched.dirtySince = watched.lastDamage = t;
            lastDamage = t;
            mapOrder.push_back(w);
        } else if (e.type == UnmapNotify && e.xunmap.event == root) {
            auto it = windows.find(e.xunmap.window);
            if (it != windows.end())
                it->second.viewable = false;
        } else if (e.type == DestroyNotify && e.xdestroywindow.event == root) {
            windows.erase(e.xdestroywindow.window);
        } else if (e.type == damageEvent + XDamageNotify) {
            auto *de = reinterpret_cast<XDamageNotifyEvent *>(&e);
            if (raw && de->damage == raw) {
                rawCount++;
                return;
            }
            XDamageSubtract(d, de->damage, None, None);
            auto it = windows.find(de->drawable);
            if (it != windows.end()) {
                if (it->second.dirtySince < 0)
                    it->second.dirtySince = t;
                it->second.lastDamage = lastDamage = t;
            }
        }
    }

    // Handles what has come, compares each window whose drawing has paused
    // since its last picture, and waits up to 2 ms for more.
    void Pump() {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            Handle(e);
        }
        const double now = Now() - start;
        for (auto &[w, watched] : windows) {
            if (watched.dirtySince < 0 || !watched.viewable)
                continue;
            if (now - watched.lastDamage < kPauseMs && now - watched.dirtySince < kLongestBurstMs)
                continue;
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
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 2);
    }

    // Until the windows have not changed for quietMs and the largest is the
    // table (when one is asked for), the program ends or the time is out.
    void UntilQuiet(double quietMs, double timeoutMs, bool (*isTable)(Watcher &) = nullptr) {
        const double from = Now() - start;
        for (;;) {
            Pump();
            const double t = Now() - start;
            if (!Running())
                return;
            if (firstMap >= 0 && t - lastDamage >= quietMs && t - from >= quietMs && (!isTable || isTable(*this)))
                return;
            if (t >= timeoutMs)
                return;
        }
    }

    void PumpFor(double ms) {
        const double until = Now() + ms;
        while (Now() < until)
            Pump();
    }

    // The table: the largest window still shown.
    Window Table() {
        Window table = 0;
        for (auto &[w, watched] : windows)
            if (watched.viewable && watched.lastChange >= 0 &&
                (!table || watched.width * watched.height > windows[table].width * windows[table].height))
                table = w;
        return table;
    }

    void PointerTo(Window w, int x, int y) {
        int rx = 0, ry = 0;
        Window below;
        XTranslateCoordinates(d, w, root, x, y, &rx, &ry, &below);
        XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
        XFlush(d);
    }

    void Type(const char *text) {
        Window w = 0;
        for (auto it = mapOrder.rbegin(); it != mapOrder.rend() && !w; ++it) {
            auto found = windows.find(*it);
            if (found != windows.end() && found->second.viewable)
                w = *it;
        }
        if (!w)
            return;
        PointerTo(w, windows[w].width / 2, windows[w].height / 2);
        XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
        PumpFor(100);
        std::string keys(text);
        for (size_t i = 0; i <= keys.size(); i++) {
            char name[2] = {i < keys.size() ? keys[i] : '\0', '\0'};
            KeySym sym = i < keys.size() ? XStringToKeysym(name) : XK_Return;
            KeyCode code = XKeysymToKeycode(d, sym);
            if (!code)
                continue;
            XTestFakeKeyEvent(d, code, True, CurrentTime);
            XTestFakeKeyEvent(d, code, False, CurrentTime);
            XFlush(d);
            PumpFor(20);
        }
    }
};

std::string Title(Display *d, Window w) {
    char *name = nullptr;
    std::string title;
    if (XFetchName(d, w, &name) && name)
        title = name;
    if (name)
        XFree(name);
    return title;
}

const char *gTitle = nullptr;
int gMinWidth = 0, gMinHeight = 0;

bool IsTable(Watcher &w) {
    const Window table = w.Table();
    if (!table)
        return false;
    const Watched &watched = w.windows[table];
    return (!gTitle || Title(w.d, table).find(gTitle) != std::string::npos) && watched.width >= gMinWidth &&
           watched.height >= gMinHeight;
}

}  // namespace

int main(int argc, char **argv) {
    double quietMs = 1000, timeoutMs = 20000, idleSeconds = 10;
    const char *type = nullptr;
    int drag[4] = {0, 0, 0, 0};
    bool dragging = false;
    int at = 1;
    for (; at < argc && strcmp(argv[at], "--") != 0; at++) {
        if (at + 1 >= argc)
            break;
        if (!strcmp(argv[at], "--quiet"))
            quietMs = atof(argv[++at]);
        else if (!strcmp(argv[at], "--idle"))
            idleSeconds = atof(argv[++at]);
        else if (!strcmp(argv[at], "--timeout"))
            timeoutMs = atof(argv[++at]);
        else if (!strcmp(argv[at], "--title"))
            gTitle = argv[++at];
        else if (!strcmp(argv[at], "--type"))
            type = argv[++at];
        else if (!strcmp(argv[at], "--min-size"))
            sscanf(argv[++at], "%dx%d", &gMinWidth, &gMinHeight);
        else if (!strcmp(argv[at], "--drag"))
            dragging = sscanf(argv[++at], "%d,%d,%d,%d", &drag[0], &drag[1], &drag[2], &drag[3]) == 4;
    }
    if (at >= argc - 1) {
        fprintf(stderr,
                "usage: %s [--quiet MS] [--idle S] [--timeout MS] [--title TEXT] [--min-size WxH] [--type TEXT] "
                "[--drag X,Y,X2,Y2] -- program args...\n",
                argv[0]);
        return 2;
    }
    Watcher w;
    w.d = XOpenDisplay(nullptr);
    if (!w.d) {
        fprintf(stderr, "table_watch: no X display\n");
        return 2;
    }
    Display *d = w.d;
    int damageError = 0, xtest = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(d, &w.damageEvent, &damageError)) {
        fprintf(stderr, "table_watch: the display has no DAMAGE extension\n");
        return 2;
    }
    if ((type || dragging) && !XTestQueryExtension(d, &xtest, &xtest, &major, &minor)) {
        fprintf(stderr, "table_watch: the display has no XTEST extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    w.root = DefaultRootWindow(d);
    XSelectInput(d, w.root, SubstructureNotifyMask);
    XSync(d, False);

    w.start = Now();
    w.child = fork();
    if (w.child == 0) {
        execvp(argv[at + 1], argv + at + 1);
        perror(argv[at + 1]);
        _exit(127);
    }
    const pid_t child = w.child;

    const bool wanted = gTitle || gMinWidth || gMinHeight;
    if (type) {
        w.UntilQuiet(quietMs, timeoutMs);
        if (w.Running())
            w.Type(type);
        w.UntilQuiet(quietMs, Now() - w.start + timeoutMs, wanted ? IsTable : nullptr);
    } else {
        w.UntilQuiet(quietMs, timeoutMs, wanted ? IsTable : nullptr);
    }

    const Window tableWindow = w.Table();
    const bool running = w.Running();
    std::string problem;
    if (!tableWindow) {
        problem = std::string("showed no window that stayed") + (running ? "" : " (it ended)");
    } else if (wanted && !IsTable(w)) {
        problem = "left no table: its largest window is \"" + Title(d, tableWindow) + "\" " +
                  std::to_string(w.windows[tableWindow].width) + "x" + std::to_string(w.windows[tableWindow].height);
    }
    // The start-up figures, before the input below changes the table.
    const Watched table = tableWindow ? w.windows[tableWindow] : Watched();
    long idle = -1, peak = -1, dragTicks = -1, dropTicks = -1, dropCopies = -1;
    if (running && problem.empty()) {
        long before = CpuTicks(child);
        usleep(static_cast<useconds_t>(idleSeconds * 1e6));
        long after = CpuTicks(child);
        if (before >= 0 && after >= 0)
            idle = after - before;
    }
    if (running && problem.empty() && dragging) {
        w.PointerTo(tableWindow, drag[0], drag[1]);
        w.PumpFor(200);
        const long pressed = CpuTicks(child);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XFlush(d);
        const int steps = 60;
        for (int i = 1; i <= steps; i++) {
            w.PumpFor(1000.0 / steps);
            w.PointerTo(tableWindow, drag[0] + (drag[2] - drag[0]) * i / steps,
                        drag[1] + (drag[3] - drag[1]) * i / steps);
        }
        w.PumpFor(1000.0 / steps);
        const long moved = CpuTicks(child);
        w.raw = XDamageCreate(d, tableWindow, XDamageReportRawRectangles);
        XSync(d, False);
        w.rawCount = 0;
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        const long dropped = CpuTicks(child);
        w.PumpFor(1000);
        const long settled = CpuTicks(child);
        XDamageDestroy(d, w.raw);
        w.raw = 0;
        if (pressed >= 0 && moved >= 0)
            dragTicks = moved - pressed;
        if (dropped >= 0 && settled >= 0)
            dropTicks = settled - dropped;
        dropCopies = w.rawCount;
    }
    if (running) {
        peak = PeakRssKiB(child);
        kill(child, SIGTERM);
        for (int i = 0; i < 200 && waitpid(child, nullptr, WNOHANG) == 0; i++)
            usleep(10000);
        if (waitpid(child, nullptr, WNOHANG) == 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    if (!problem.empty()) {
        fprintf(stderr, "table_watch: %s %s\n", argv[at + 1], problem.c_str());
        return 1;
    }
    printf("first_map_ms=%.1f table_map_ms=%.1f table_still_ms=%.1f table=%dx%d peak_rss_kib=%ld idle_ticks=%ld",
           w.firstMap, table.mapped, table.lastChange, table.width, table.height, peak, idle);
    if (dragging)
        printf(" drag_ticks=%ld drop_ticks=%ld drop_copies=%ld", dragTicks, dropTicks, dropCopies);
    printf("\n");
    XCloseDisplay(d);
    return 0;
}

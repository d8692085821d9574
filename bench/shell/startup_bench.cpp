// Start-up of the whole program on a display (run under xvfb-run with a
// 1600 x 1200 screen, so the table takes the largest size): time to the
// first complete table, split into its phases, peak memory, and the CPU the
// table costs while it sits idle for ten seconds. It starts through main's
// own start-up, sound included (SDL_AUDIODRIVER=dummy plays it nowhere);
// only the measuring is its own. One run per process: start-up happens once.
//
// Phases (milliseconds): toolkit (GTK's options, the utility library, the
// synthesiser's settings, the user's folders), resources (ZAV.txt), display
// (opening it), window (the table window, SDL, preferences, menus, offscreen
// views, sound, splash, icon, cursors, players), pictures (the first drawing
// of the offscreen views: background, faces, back, indentations),
// first_expose (showing the window until its first expose starts the deal),
// first_deal (the deal composed and copied to the window) and on_screen (the
// server has drawn it). before_main is the time from exec to the benchmark,
// in the kernel's 10 ms steps.
#include <benchmark/benchmark.h>

#include <gtk/gtk.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/CGame.h"
#include "engine/EngineGlobals.h"
#include "platform/StartupMarks.h"
#include "rendering/WindowSizes.h"
#include "shell/players/Players.h"
#include "shell/app/ProgramStart.h"
#include "shell/app/ZAVApp.h"
#include "shell/table/ZAVWindow.h"

namespace {

// Seconds since this process started, from /proc (10 ms steps).
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; i++)
        rest >> field;  // field 22: start time in clock ticks after boot
    double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream uptime("/proc/uptime");
    double now = 0;
    uptime >> now;
    return now - started;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Milliseconds from one start-up mark to the next; 0 when either is missing.
double Between(const char *from, const char *to) {
    gint64 a = -1, b = -1;
    for (int i = 0; i < StartupMarkCount(); i++) {
        if (!strcmp(StartupMarks()[i].phase, from))
            a = StartupMarks()[i].time;
        if (!strcmp(StartupMarks()[i].phase, to))
            b = StartupMarks()[i].time;
    }
    return a >= 0 && b >= 0 ? (b - a) / 1000.0 : 0;
}

gboolean Quit(gpointer) {
    gtk_main_quit();
    return FALSE;
}

void StartUpToTheFirstTable(benchmark::State &state) {
    if (!getenv("ZAV_DATA")) {
        char exe[PATH_MAX] = {};
        if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0) {
            std::string dir(exe);
            setenv("ZAV_DATA", (dir.substr(0, dir.rfind('/')) + "/../bin").c_str(), 1);
        }
    }
    // A home of its own, whose first start names its player at once instead of
    // waiting on the name question: the figures are those of the table.
    char home[] = "/tmp/zav-startup-bench.XXXXXX";
    if (!mkdtemp(home)) {
        state.SkipWithError("cannot make a home");
        return;
    }
    setenv("HOME", home, 1);
    gPlayerNameAnswerer = [](unsigned char) -> const char * { return "bench"; };
    for (auto _ : state) {
        state.counters["before_main_ms"] = SecondsSinceProcessStart() * 1000.0;
        gint64 begin = g_get_monotonic_time();
        MarkStartup("begin");
        int argc = 1;
        char name[] = "zav";
        char *args[] = {name, nullptr};
        char **argv = args;
        if (StartTheProgram(&argc, &argv) != 0) {
            state.SkipWithError("cannot start: needs an X display and SDL");
            return;
        }
        guint idle = g_timeout_add(50, GtkIdle, nullptr);
        while (!(gGame && gGameStarted == 1))
            gtk_main_iteration();
        while (gtk_events_pending())
            gtk_main_iteration();
        gdk_flush();
        MarkStartup("on screen");
        state.counters["startup_ms"] = (g_get_monotonic_time() - begin) / 1000.0;
        state.counters["toolkit_ms"] = Between("begin", "toolkit");
        state.counters["resources_ms"] = Between("toolkit", "resources");
        state.counters["display_ms"] = Between("resources", "display");
        state.counters["window_ms"] = Between("display", "window");
        state.counters["pictures_ms"] = Between("window", "pictures");
        state.counters["first_expose_ms"] = Between("pictures", "first expose");
        state.counters["first_deal_ms"] = Between("first expose", "first deal");
        state.counters["on_screen_ms"] = Between("first deal", "on screen");
        state.counters["since_process_start_ms"] = SecondsSinceProcessStart() * 1000.0;
        state.counters["window_size"] = gWindowSize;

        double cpu = CpuSeconds();
        g_timeout_add(10000, Quit, nullptr);
        gtk_main();
        state.counters["idle_cpu_ms_per_10s"] = (CpuSeconds() - cpu) * 1000.0;
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        state.counters["peak_rss_MiB"] = u.ru_maxrss / 1024.0;
        g_source_remove(idle);
    }
}

}  // namespace

BENCHMARK(StartUpToTheFirstTable)->Iterations(1)->Unit(benchmark::kMillisecond);

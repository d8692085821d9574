#include "shell/app/QuitSignals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <initializer_list>

bool gQuitRequested = false;

namespace {

// Until the program ends, every tick ends one main loop: a dialog opened
// after the signal came (during start-up, say) ends as well.
gboolean EndOneLoop(gpointer) {
    EndLoopsAfterQuitSignal();
    return G_SOURCE_CONTINUE;
}

gboolean QuitSignal(gpointer) {
    if (!gQuitRequested)
        g_timeout_add(50, EndOneLoop, nullptr);
    gQuitRequested = true;
    EndLoopsAfterQuitSignal();
    return G_SOURCE_CONTINUE;
}

}  // namespace

void InstallQuitSignals() {
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        g_unix_signal_add(signal, QuitSignal, nullptr);
}

void EndLoopsAfterQuitSignal() {
    if (gQuitRequested && gtk_main_level() > 0)
        gtk_main_quit();
}

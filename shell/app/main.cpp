// ZAV: a solitaire collection for X11. main starts the program, runs the GTK
// main loop with the 50 ms idle tick, and shuts down.
#include "platform/WEXResources.h"
#include "shell/app/ProgramStart.h"
#include "shell/app/QuitSignals.h"
#include "shell/app/StartUp.h"
#include "shell/app/ZAVApp.h"

#include <gtk/gtk.h>

int main(int argc, char **argv) {
    if (int status = StartTheProgram(&argc, &argv))
        return status;
    guint idle = g_timeout_add(50, GtkIdle, nullptr);
    if (!gQuitRequested)
        gtk_main();
    g_source_remove(idle);
    CleanupZAV();
    CloseDB();
    return 0;
}

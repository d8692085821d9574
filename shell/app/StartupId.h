// The launcher's startup notification id. GDK takes it out of the
// environment as it opens the display, by then beside other threads (a
// thread reading the environment while it changes may crash); the start-up
// takes it out itself while the program has one thread, and hands it to the
// table window, whose showing ends the launcher's busy feedback.
#pragma once

#include <gtk/gtk.h>

// Takes DESKTOP_STARTUP_ID out of the environment and keeps it.
void TakeStartupId();

// Hands the kept id to window, once, before it is shown.
void GiveStartupIdTo(GtkWidget *window);

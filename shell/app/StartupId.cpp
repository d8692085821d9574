/*
 * Holds the launcher's startup id, read once from the environment, until the table window takes
 * it; GiveStartupIdTo hands it over at most once and then clears it.
 */
#include "shell/app/StartupId.h"

#include <cstdlib>
#include <string>

namespace {
std::string sStartupId;
}  // namespace

void TakeStartupId() {
    if (const char *id = getenv("DESKTOP_STARTUP_ID")) {
        sStartupId = id;
        unsetenv("DESKTOP_STARTUP_ID");
    }
}

void GiveStartupIdTo(GtkWidget *window) {
    if (sStartupId.empty() || !window)
        return;
    // GDK too ignores an id that is not UTF-8.
    if (g_utf8_validate(sStartupId.c_str(), -1, nullptr))
        gtk_window_set_startup_id(GTK_WINDOW(window), sStartupId.c_str());
    sStartupId.clear();
}

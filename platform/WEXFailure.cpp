#include "platform/WEXFailure.h"

#include <glib.h>

#include <cstdlib>

namespace {

void FatalLogHandler(const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer) {
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL)) {
        g_printerr("%s%s%s\n", domain ? domain : "", domain ? ": " : "", message ? message : "");
        abort();
    }
    g_log_default_handler(domain, level, message, nullptr);
}

}  // namespace

void InstallFatalLogHandler() {
    g_log_set_default_handler(FatalLogHandler, nullptr);
    // GLib's own domains are handled by the default handler as well; these
    // keep their handler even when a library sets a default of its own.
    const GLogLevelFlags levels =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    static const char *const kDomains[] = {"GLib", "GLib-GObject", "Gtk", "Gdk", "GdkPixbuf", "Pango"};
    for (const char *domain : kDomains)
        g_log_set_handler(domain, levels, FatalLogHandler, nullptr);
    g_log_set_handler(nullptr, levels, FatalLogHandler, nullptr);
}

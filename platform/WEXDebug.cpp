/*
 * Keeps the first nonzero error code until it is cleared, and prints formatted diagnostics through
 * GLib when the switch is on.
 */
#include "platform/WEXDebug.h"

#include <glib.h>

#include <cstdarg>

int gErrorCode = 0;
short bDebugMessages = 0;

int SetErrorCode(int code) {
    if (gErrorCode == 0 && code != 0) {
        gErrorCode = code;
        // Only negative codes are printed, and positive ones are stored silently.
        if (code < 0)
            VDebugStr("ErrorCode %d set.", code);
    }
    return code;
}

void ClearErrorCode() { gErrorCode = 0; }

void VDebugStr(const char *format, ...) {
    if (bDebugMessages == 0)
        return;
    va_list args;
    va_start(args, format);
    gchar *text = g_strdup_vprintf(format, args);
    va_end(args);
    g_print("%s\n", text);
    g_free(text);
}

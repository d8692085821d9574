/*
 * Appends each phase name pointer and its g_get_monotonic_time reading to a fixed static array;
 * the name pointer is kept, not its characters.
 */
#include "platform/StartupMarks.h"

#include <glib.h>

namespace {
StartupMark sMarks[256];
int sCount = 0;
}  // namespace

void MarkStartup(const char *phase) {
    if (sCount < 256)
        sMarks[sCount++] = {phase, g_get_monotonic_time()};
}

int StartupMarkCount() { return sCount; }

const StartupMark *StartupMarks() { return sMarks; }

// Moments of the start-up, kept for the start-up benchmark: each mark holds
// the name of the phase that has just ended and the monotonic clock
// (microseconds) when it ended. A mark costs one clock read.
#pragma once

#include <cstdint>

struct StartupMark {
    const char *phase;
    int64_t time;
};

void MarkStartup(const char *phase);  // the first 256 marks are kept
int StartupMarkCount();
const StartupMark *StartupMarks();

// The process's peak resident memory, for tests that a large allocation
// must not happen; run them in a child of their own.
#pragma once

#include <fstream>
#include <string>

inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// In kB since the start or the last reset; -1 when unknown.
inline long PeakMemoryKB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The process's peak resident memory, for tests that a large allocation
// must not happen; run them in a child of their own.
#pragma once

#include <fstream>
#include <string>

inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The number after field (with its colon) in one of the process's files
// under /proc/self; -1 when there is none.
inline long ProcessFigure(const char *file, const std::string &field) {
    std::ifstream in(std::string("/proc/self/") + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    return -1;
}

// In kB since the start or the last reset; -1 when unknown.
inline long PeakMemoryKB() { return ProcessFigure("status", "VmHWM:"); }

// Runs the built program as a child and collects what it printed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // exit status, or 128 + signal
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs program with args in this process's environment changed by env:
// "NAME=value" sets a variable, a bare "NAME" removes it.
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::vector<std::string> &env = {});

// A child started and not yet waited for.
struct StartedProgram {
    pid_t pid = -1;
    int outFd = -1, errFd = -1;
};
StartedProgram StartProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::vector<std::string> &env = {});
// Waits for the child's end at most waitSeconds (then kills it: status -1)
// and collects what it printed.
ProgramRun FinishProgram(StartedProgram *started, double waitSeconds);

// Whether a top-level window of the X display now shown has a title that
// starts with prefix. The first call opens a connection that stays open:
// call it once before starting programs on the display.
bool TopWindowShown(const std::string &prefix);

// Runs the built program as a child and collects what it printed.
#pragma once

#include <sys/types.h>

#include <functional>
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
    bool ended = false;  // it ended by itself, with wstatus
    int wstatus = 0;
};
StartedProgram StartProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::vector<std::string> &env = {});
// Waits for the child's end at most waitSeconds (then kills it: status -1)
// and collects what it printed.
ProgramRun FinishProgram(StartedProgram *started, double waitSeconds);
// Whether the child has not ended yet.
bool StillRunning(StartedProgram *started);
// What the child has written so far to its standard output (which it holds
// back until its buffer fills) or to its standard error.
std::string OutputSoFar(const StartedProgram &started);
std::string ErrorSoFar(const StartedProgram &started);

// How long a test waits for what a program does before it calls it a fault:
// what is waited for comes far sooner, even under the sanitizers on a machine
// loaded many times over.
constexpr double kProgramWaitSeconds = 60;
// Polls done() until it holds or the seconds have passed; returns done().
bool WaitUntil(const std::function<bool()> &done, double seconds = kProgramWaitSeconds);

// The titles of the top-level windows of the X display now shown, of the
// process owner when given (the program's splash is titled "zav"). The first
// call opens a connection that stays open: call it once before starting
// programs on the display.
std::vector<std::string> ShownWindowTitles(pid_t owner = 0);
// Whether one of them starts with prefix.
bool TopWindowShown(const std::string &prefix, pid_t owner = 0);

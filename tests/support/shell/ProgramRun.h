// Runs the built program as a child and collects what it printed.
#pragma once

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

// The changes of the environment a test program (or the real program, with
// the watch preloaded) made, each with the number of threads it had then.
#pragma once

#include <string>
#include <vector>

struct EnvironmentChange {
    std::string call;  // setenv, unsetenv, putenv or clearenv
    std::string name;  // the variable's name
    int threads;       // the process's threads at the change
};

std::vector<EnvironmentChange> EnvironmentChanges();

// A line for each change made while the process had other threads; empty
// when there was none.
std::string ChangesBesideOtherThreads(const std::vector<EnvironmentChange> &changes);

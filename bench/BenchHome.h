// A benchmark's own HOME, new and empty, with the program's per-user paths
// set up in it, as a player's first start has them.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

// The new HOME's path; the folder's name begins with prefix.
inline std::string StartInFreshHome(const char *prefix) {
    const char *tmp = std::getenv("TMPDIR");
    const std::string pattern = std::string(tmp ? tmp : "/tmp") + "/" + prefix + ".XXXXXX";
    std::vector<char> home(pattern.begin(), pattern.end());
    home.push_back(0);
    if (!mkdtemp(home.data()))
        std::abort();
    setenv("HOME", home.data(), 1);
    vantu_setgamename("ZAV");
    vantu_initpaths("zav");
    return home.data();
}

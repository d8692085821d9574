// What the X benchmarks start from: GTK, the data directory (ZAV_DATA, else
// the test fixtures), the resource database, the colours and one built-in
// background pattern.
#pragma once

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"
#include "rendering/CBackgroundManager.h"
#include "rendering/CardDrawing.h"
#include "rendering/ZAVServices.h"

// False without a display.
inline bool StartBenchData(const char *program) {
    int argc = 0;
    if (!gtk_init_check(&argc, nullptr))
        return false;
    const std::string file = __FILE__;  // .../bench/BenchData.h
    static std::string data =
        getenv("ZAV_DATA") ? getenv("ZAV_DATA") : file.substr(0, file.rfind("/bench/")) + "/tests/fixtures/rendering";
    setenv("ZAV_DATA", data.c_str(), 1);
    vantu_setgamename("ZAV");
    static std::string name = program;
    vantu_initpaths(name.c_str());
    InitializeDB((data + "/ZAV.txt").c_str());
    SetUpColors();
    static BGInfo pattern{-1, 6001, "Built-in", 3};
    gBGManager.fLists[400] = &pattern;
    gBGManager.fPatternCount = 1;
    *gServices().PlayerBackgroundType() = kPatternBackground;
    return true;
}

// Sound data for the sound tests: the built data directory, or a small one
// made in the test's home with a missing and a damaged sound file.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

namespace sound_data {

constexpr short kMissing = 5000, kDamaged = 5001, kFifo = 5002, kZeroLink = 5003;

inline void UseDataDirectory(const std::string &dir) {
    vantu_setgamename("ZAV");
    setenv("ZAV_DATA", dir.c_str(), 1);
    vantu_initpaths("sound_test");
    InitializeDB((dir + "/ZAV.txt").c_str());
}

inline void UseBuiltData() { UseDataDirectory(ZAV_BUILT_DATA); }

// Sound 5000 names a file that is not there, 5001 one that is no WAV, 5002
// a FIFO and 5003 a link to /dev/zero.
inline void UseBrokenData() {
    const std::string dir = std::string(getenv("HOME")) + "/broken-data";
    std::string command = "mkdir -p '" + dir + "/sounds'";
    if (system(command.c_str()) != 0)
        return;
    if (FILE *f = fopen((dir + "/ZAV.txt").c_str(), "w")) {
        fputs(
            "5000 SOUND \"missing.wav\"\n5001 SOUND \"damaged.wav\"\n"
            "5002 SOUND \"fifo.wav\"\n5003 SOUND \"zero.wav\"\n",
            f);
        fclose(f);
    }
    if (FILE *f = fopen((dir + "/sounds/damaged.wav").c_str(), "w")) {
        fputs("RIFF....WAVE but no sound follows", f);
        fclose(f);
    }
    mkfifo((dir + "/sounds/fifo.wav").c_str(), 0600);
    (void)!symlink("/dev/zero", (dir + "/sounds/zero.wav").c_str());
    UseDataDirectory(dir);
}

// The tests with SDL's audio started, as the program has it.
inline int RunWithAudio(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (SDL_Init(SDL_INIT_AUDIO) < 0)
        return 1;
    const int result = RUN_ALL_TESTS();
    SDL_Quit();
    return result;
}

}  // namespace sound_data

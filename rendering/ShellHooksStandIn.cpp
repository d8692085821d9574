// Stand-in until the shell's window sizes, sound cache, score box and players exist: the least that keeps the table drawn.
#include "rendering/ShellHooks.h"

#include "shell/WindowSizes.h"

short gDepth = 8;
unsigned char gLeftHanded = 0;
unsigned char gCrazyWeaselEasterEggOn = 0;

namespace {
short sBackgroundType = 1;
char sBackgroundName[256] = "";
short sAltCardFaces = 0;
}  // namespace

void FixTableSizes() {
    static const short kSizes[7][4] = {{508, 302, 38, 53},  {636, 340, 48, 68},   {636, 400, 48, 68},
                                       {800, 500, 56, 80},  {1000, 625, 72, 100}, {1210, 740, 90, 125},
                                       {1460, 850, 108, 150}};
    if (gWindowSize < 1 || gWindowSize > 7)
        return;
    const short *s = kSizes[gWindowSize - 1];
    gWindowWidth = s[0];
    gWindowHeight = s[1];
    gCardWidth = s[2];
    gCardHeight = s[3];
}

void CleanUpSoundCache() {}

void ReallyDrawScore(CGame *, short) {}

short *PlayerBackgroundType() { return &sBackgroundType; }
char *PlayerBackgroundName() { return sBackgroundName; }
short *PlayerAltCardFaces() { return &sAltCardFaces; }

bool CheckForCardBackEasterEgg(short *) { return false; }

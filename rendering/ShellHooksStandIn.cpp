// Stand-in until the shell's sound cache, score box and players exist: the least that keeps the table drawn.
#include "rendering/ShellHooks.h"

short gDepth = 8;
unsigned char gLeftHanded = 0;
unsigned char gCrazyWeaselEasterEggOn = 0;

namespace {
short sBackgroundType = 1;
char sBackgroundName[256] = "";
short sAltCardFaces = 0;
}  // namespace

void CleanUpSoundCache() {}

void ReallyDrawScore(CGame *, short) {}

short *PlayerBackgroundType() { return &sBackgroundType; }
char *PlayerBackgroundName() { return sBackgroundName; }
short *PlayerAltCardFaces() { return &sAltCardFaces; }

bool CheckForCardBackEasterEgg(short *) { return false; }

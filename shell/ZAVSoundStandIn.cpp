// Stand-in until the sound effects exist: the mixer stays closed and nothing plays.
#include "shell/ZAVSound.h"

unsigned char gSDLMixerEnabled = 0;

void ZAVPlaySound(short) {}
void CleanUpSoundCache() {}
void ZAVInitSound() {}
void ZAVExitSound() {}

// Sound effects: the mixer and the samples played by number.
#pragma once

void ZAVPlaySound(short soundId);
void CleanUpSoundCache();  // frees the cached samples

extern unsigned char gSDLMixerEnabled;  // the mixer's audio is open
void ZAVInitSound();  // opens the mixer unless sound is off
void ZAVExitSound();

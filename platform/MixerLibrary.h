// The sound mixer's calls, through one table. The dynamic program loads the
// mixer library on a thread of its own while the table is being set up: it
// brings in dozens of libraries (its MIDI and codec back ends) that would
// otherwise be loaded before main starts. The static program links the mixer
// in and fills the table with the functions themselves.
#pragma once

#include <SDL_mixer.h>

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    Mix_Chunk *(*LoadWAV_RW)(SDL_RWops *source, int freeSource);
    void (*FreeChunk)(Mix_Chunk *chunk);
    int (*PlayChannelTimed)(int channel, Mix_Chunk *chunk, int loops, int ticks);
    int (*HaltChannel)(int channel);
    int (*Playing)(int channel);
    Mix_Chunk *(*GetChunk)(int channel);
    Mix_Music *(*LoadMUS)(const char *file);
    void (*FreeMusic)(Mix_Music *music);
    int (*PlayMusic)(Mix_Music *music, int loops);
    int (*HaltMusic)();
    void (*PauseMusic)();
    void (*ResumeMusic)();
    int (*PlayingMusic)();
    int (*VolumeMusic)(int volume);
    int (*SetMusicCMD)(const char *command);
    // The built-in synthesiser's instrument search path (exported, not declared).
    void (*AddToPathList)(char *folder);
};

// Starts loading the library without waiting for it.
void StartLoadingMixer();

// The table, once the library is loaded (waiting for a load started above);
// NULL when it cannot be loaded, with the reason in MixerLoadError().
const MixerLibrary *Mixer();
const char *MixerLoadError();

// For tests: the library file that a load not yet begun opens.
void UseMixerLibraryNamed(const char *name);

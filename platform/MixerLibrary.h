// The sound mixer's calls and those of the SDL it runs on, through one
// table. The dynamic program loads both libraries on a thread of its own,
// started as main begins: they bring in dozens of libraries (sound servers,
// MIDI and codec back ends) that would otherwise be loaded before main. The
// static program links them in and fills the table with the functions
// themselves.
#pragma once

#include <SDL_mixer.h>

struct MixerLibrary {
    int (*SdlInit)(Uint32 flags);
    void (*SdlQuit)();
    char *(*GetError)();
    void (*SetError)(const char *format, ...);
    SDL_RWops *(*RWFromFile)(const char *file, const char *mode);
    int (*CDNumDrives)();
    const char *(*CDName)(int drive);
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

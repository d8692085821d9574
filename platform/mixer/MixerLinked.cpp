// The static program's mixer and SDL: linked in, so the table holds their functions.
#include <SDL.h>

#include "platform/MixerLibrary.h"

// The built-in synthesiser exports this without declaring it.
extern "C" void add_to_pathlist(char *s);

namespace {

const MixerLibrary kLinked = {
    SDL_Init,        SDL_Quit,       SDL_GetError,    SDL_SetError,     SDL_RWFromFile,  SDL_CDNumDrives,
    SDL_CDName,      Mix_OpenAudio,  Mix_CloseAudio,  Mix_LoadWAV_RW,   Mix_FreeChunk,   Mix_PlayChannelTimed,
    Mix_HaltChannel, Mix_Playing,    Mix_GetChunk,    Mix_LoadMUS,      Mix_FreeMusic,   Mix_PlayMusic,
    Mix_HaltMusic,   Mix_PauseMusic, Mix_ResumeMusic, Mix_PlayingMusic, Mix_VolumeMusic, Mix_SetMusicCMD,
    add_to_pathlist,
};

}  // namespace

void StartLoadingMixer() {}

const MixerLibrary *Mixer() { return &kLinked; }

const char *MixerLoadError() { return ""; }

void UseMixerLibraryNamed(const char *) {}

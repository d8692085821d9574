// The dynamic programs' mixer and SDL: the shared mixer library opened with
// dlopen (SDL comes with it), on a thread started early, or on the first call
// when none was started.
#include <dlfcn.h>

#include <string>
#include <thread>

#include "platform/MixerLibrary.h"

namespace {

const char *sLibraryName = "libSDL_mixer-1.2.so.0";

struct Loading {
    MixerLibrary table{};
    bool loaded = false;
    bool tried = false;
    std::string error;
    std::thread thread;
    // A program that ends before sound was needed waits for the load here.
    ~Loading() {
        if (thread.joinable())
            thread.join();
    }
};

Loading &TheLoading() {
    static Loading loading;
    return loading;
}

template <typename Function>
bool Find(void *library, const char *name, Function *function, std::string *error) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    if (!*function && error->empty())
        *error = std::string(sLibraryName) + " has no " + name;
    return *function != nullptr;
}

void Load(Loading *loading) {
    void *library = dlopen(sLibraryName, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char *reason = dlerror();
        loading->error = reason ? reason : sLibraryName;
        return;
    }
    MixerLibrary &t = loading->table;
    std::string &e = loading->error;
    // SDL's own calls are found among the mixer's dependencies.
    bool ok = Find(library, "SDL_Init", &t.SdlInit, &e);
    ok &= Find(library, "SDL_Quit", &t.SdlQuit, &e);
    ok &= Find(library, "SDL_GetError", &t.GetError, &e);
    ok &= Find(library, "SDL_SetError", &t.SetError, &e);
    ok &= Find(library, "SDL_RWFromFile", &t.RWFromFile, &e);
    ok &= Find(library, "SDL_CDNumDrives", &t.CDNumDrives, &e);
    ok &= Find(library, "SDL_CDName", &t.CDName, &e);
    ok &= Find(library, "Mix_OpenAudio", &t.OpenAudio, &e);
    ok &= Find(library, "Mix_CloseAudio", &t.CloseAudio, &e);
    ok &= Find(library, "Mix_LoadWAV_RW", &t.LoadWAV_RW, &e);
    ok &= Find(library, "Mix_FreeChunk", &t.FreeChunk, &e);
    ok &= Find(library, "Mix_PlayChannelTimed", &t.PlayChannelTimed, &e);
    ok &= Find(library, "Mix_HaltChannel", &t.HaltChannel, &e);
    ok &= Find(library, "Mix_Playing", &t.Playing, &e);
    ok &= Find(library, "Mix_GetChunk", &t.GetChunk, &e);
    ok &= Find(library, "Mix_LoadMUS", &t.LoadMUS, &e);
    ok &= Find(library, "Mix_FreeMusic", &t.FreeMusic, &e);
    ok &= Find(library, "Mix_PlayMusic", &t.PlayMusic, &e);
    ok &= Find(library, "Mix_HaltMusic", &t.HaltMusic, &e);
    ok &= Find(library, "Mix_PauseMusic", &t.PauseMusic, &e);
    ok &= Find(library, "Mix_ResumeMusic", &t.ResumeMusic, &e);
    ok &= Find(library, "Mix_PlayingMusic", &t.PlayingMusic, &e);
    ok &= Find(library, "Mix_VolumeMusic", &t.VolumeMusic, &e);
    ok &= Find(library, "Mix_SetMusicCMD", &t.SetMusicCMD, &e);
    ok &= Find(library, "add_to_pathlist", &t.AddToPathList, &e);
    // The library stays loaded for the program's life, as a linked one would.
    loading->loaded = ok;
}

}  // namespace

void StartLoadingMixer() {
    Loading &loading = TheLoading();
    if (loading.tried || loading.thread.joinable())
        return;
    loading.thread = std::thread(Load, &loading);
}

const MixerLibrary *Mixer() {
    Loading &loading = TheLoading();
    if (loading.thread.joinable())
        loading.thread.join();
    else if (!loading.tried)
        Load(&loading);
    loading.tried = true;
    return loading.loaded ? &loading.table : nullptr;
}

const char *MixerLoadError() {
    Mixer();
    return TheLoading().error.c_str();
}

void UseMixerLibraryNamed(const char *name) { sLibraryName = name; }

#include "platform/WEXSound.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MixerLibrary.h"
#include "platform/RegularFile.h"
#include "platform/WEXDebug.h"
#include "platform/WEXResources.h"
#include "platform/vantu/vantu_config.h"
#include "platform/vantu/vantu_paths.h"

int gSDLMixerEnabled = 0;

namespace {

constexpr int kFileNotFound = -43;

// The sound folder of the disc when one is set, else of the data directory.
std::string SoundPath(const char *name) {
    std::string relative = std::string("sounds/") + name;
    char path[2048];
    if (vantu_hascdrompath())
        return vantu_getcdromfile(relative.c_str(), path, sizeof path);
    return vantu_getdatafile(relative.c_str(), path, sizeof path);
}

}  // namespace

namespace {
// The instruments' folder, handed to the synthesiser when the mixer opens.
std::string sTimidityFolder;
}  // namespace

void UseBuiltInSynthesiser(const char *dataPath) {
    gchar *timidity = g_strdup_printf("%s/timidity", dataPath);
    if (!timidity)
        g_error("Failed to allocate pathing memory.");
    sTimidityFolder = timidity;
    // The mixer reads its configuration from here; one the player set stays.
    // The environment is changed only where it differs from what is wanted,
    // so a second call (the tests start the program after setting it up)
    // changes nothing.
    if (!getenv("TIMIDITY_CFG")) {
        gchar *config = g_strdup_printf("%s/timidity.cfg", timidity);
        setenv("TIMIDITY_CFG", config, 0);
        g_free(config);
    }
    // FluidSynth takes any soundfont the mixer knows of, and the packaged
    // mixer knows the system's default one unless it is made to ask the
    // environment only; with none named there, songs go to TiMidity.
    if (getenv("SDL_SOUNDFONTS"))
        unsetenv("SDL_SOUNDFONTS");
    const char *force = getenv("SDL_FORCE_SOUNDFONTS");
    if (!force || strcmp(force, "1") != 0)
        setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
    g_free(timidity);
}

void InitSound(short) {
    if (vantu_getconfig_bool("nosound"))
        return;
    const MixerLibrary *mixer = Mixer();
    if (!mixer) {
        fprintf(stderr, "Couldn't open SDL mixer: %s\n", MixerLoadError());
        return;
    }
    if (!sTimidityFolder.empty()) {
        mixer->AddToPathList(sTimidityFolder.data());  // copied there
        sTimidityFolder.clear();
    }
    if (mixer->OpenAudio(22050, AUDIO_S16LSB, 2, 1024) < 0) {
        fprintf(stderr, "Couldn't open SDL mixer: %s\n", mixer->GetError());
        return;
    }
    gSDLMixerEnabled = 1;
}

void ExitSound() {
    if (!gSDLMixerEnabled)
        return;
    // Cleared first: nothing may touch the channels once they are freed.
    gSDLMixerEnabled = 0;
    Mixer()->CloseAudio();
}

void StopAllSounds() {
    if (gSDLMixerEnabled)
        Mixer()->HaltMusic();
}

bool AreAllSoundsDone() { return !gSDLMixerEnabled || Mixer()->Playing(-1) == 0; }

WEXSound::WEXSound() {}

WEXSound::~WEXSound() {
    Stop();
    free(buffer);
    if (chunk)
        Mixer()->FreeChunk(chunk);
}

void WEXSound::Init(long id) {
    if (!gSDLMixerEnabled)
        return;
    Stop();
    if (chunk)
        Mixer()->FreeChunk(chunk);
    chunk = nullptr;
    char *name = nullptr;
    if (GetSoundResource(static_cast<short>(id), &name)) {
        // The mixer would wait on a FIFO, or read a device for ever.
        const std::string path = SoundPath(name);
        if (IsRegularFile(path.c_str(), kSoundFileLimit))
            chunk = Mixer()->LoadWAV_RW(Mixer()->RWFromFile(path.c_str(), "rb"), 1);
    }
    if (!chunk)
        SetErrorCode(kFileNotFound);
}

int WEXSound::Play(unsigned char loops) {
    if (!gSDLMixerEnabled)
        return -1;
    channel = chunk ? Mixer()->PlayChannelTimed(-1, chunk, loops, -1) : -1;
    return channel;
}

bool WEXSound::OwnsChannel() const {
    // Mix_HaltChannel(-1) would halt every channel, and a finished channel
    // may since play another sound.
    return gSDLMixerEnabled && channel >= 0 && chunk && Mixer()->GetChunk(channel) == chunk;
}

void WEXSound::Stop(long) {
    if (OwnsChannel())
        Mixer()->HaltChannel(channel);
}

bool WEXSound::IsDone(long) { return !OwnsChannel() || Mixer()->Playing(channel) == 0; }

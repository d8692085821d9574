// The audio mixer and one sound sample played on a free mixer channel. Every
// call is skipped while the mixer is closed, so the program runs silent then.
#pragma once

struct Mix_Chunk;

extern int gSDLMixerEnabled;  // the mixer's audio is open

// Makes the mixer play MIDI songs through its built-in TiMidity with the
// instruments of the data directory's timidity folder: sets the environment
// the mixer reads (before it is loaded) and keeps the folder for InitSound.
// Call it while the process has one thread: another thread reading the
// environment while it changes may crash (glibc moves the table it reads).
// Without this the packaged mixer picks FluidSynth with the system's default
// soundfont: several megabytes read and locked per song, and several times
// the CPU while a song plays.
void UseBuiltInSynthesiser(const char *dataPath);

// Opens the mixer unless the configuration says nosound; the argument is
// not used (the mixer keeps its own number of channels). Without the mixer's
// library, or without audio, it says why and sound stays off.
void InitSound(short channels);
void ExitSound();
void StopAllSounds();     // halts the music
bool AreAllSoundsDone();  // no channel is playing

class WEXSound {
public:
    WEXSound();
    virtual ~WEXSound();
    WEXSound(const WEXSound &) = delete;
    WEXSound &operator=(const WEXSound &) = delete;

    // Loads the file of sound resource id, replacing the old sample. A file
    // that cannot be read leaves no sample and records an error code.
    void Init(long id);
    void Load(short id) { Init(id); }
    // Plays the sample loops + 1 times on the first free channel; the channel,
    // or -1 when none was free, the sample is missing or the mixer is closed.
    int Play(unsigned char loops);
    // Halts the sound's channel while that channel still plays this sound.
    void Stop(long = 0);
    bool IsDone(long = 0);
    void SetVolume(unsigned short, long = 0) {}
    void SetVolumes(unsigned short, unsigned short, long = 0) {}

    void *buffer = nullptr;
    unsigned short leftVolume = 256;
    unsigned short rightVolume = 256;
    int channel = -1;
    Mix_Chunk *chunk = nullptr;

private:
    bool OwnsChannel() const;
};

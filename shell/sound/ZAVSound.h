// Sound effects and spoken comments, played by sound id. Each sample is read
// from disk on its first request and cached for the rest of the run.
#pragma once

#include "platform/WEXSound.h"
#include "shell/sound/SoundIds.h"

class ZAVSound {
public:
    void Init(short soundId, short second);
    int Play(unsigned char loops) { return fSample.Play(loops); }
    void Stop() { fSample.Stop(); }

    short fSoundId = 0;
    short fSecond = 0;  // kept for a track that plays the sound
    WEXSound fSample;
    int fUnused = 0;
};

class ZAVSoundCache {
public:
    static constexpr int kEntries = 100;

    ZAVSoundCache() {}
    ~ZAVSoundCache() { DeleteAll(); }
    ZAVSoundCache(const ZAVSoundCache &) = delete;
    ZAVSoundCache &operator=(const ZAVSoundCache &) = delete;

    // The cached sound of soundId, loaded on the first request; null when it
    // cannot be loaded or the cache is full.
    ZAVSound *CacheSound(short soundId);
    void CleanUp() {}
    // Stops and deletes every cached sound; the mixer must still be open.
    void DeleteAll();

    struct Entry {
        ZAVSound *sound;
        int uses;
    };
    Entry fEntries[kEntries] = {};
    short fCount = 0;
};

// A playing sound; nothing plays through the four tracks yet.
class ZAVTrack {
public:
    void Play(ZAVSound *sound, unsigned char loops);

    ZAVSound *fSound = nullptr;
    short fSecond = 0;
    int fChannel = -1;
};

extern ZAVSoundCache gSoundCache;
extern ZAVTrack gTracks[4];
extern short gLastSoundPlayed;  // -1 until a sound is played

void ZAVPlaySound(short soundId);  // -1 replays the last sound (voices only)
void CleanUpSoundCache();          // the cache's CleanUp, asked before the offscreens are made
// The sound of a card flight of a move kind: none, 5003 or 5004 (undo).
void PlayAppropriateFlyingSound(short moveKind);
void ZAVInitSound();
void ZAVExitSound();
void FreshenUpTheOlRandomSeed();  // a seed from the frame counter
// One of count sounds from base, at random.
short GetRandomSoundID(short base, short count);
short GetRandomSoundID(VoiceLines lines);
void SayHello();  // the greeting voice

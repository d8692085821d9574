/*
 * Plays sounds by id through a fixed-size cache. ZAVPlaySound asks CacheSound for the loaded
 * ZAVSound and plays it once, and CacheSound loads a sample only on its first request. Random
 * voice lines reseed from the frame counter before picking an id. ZAVInitSound opens the mixer,
 * and ZAVExitSound deletes every cached sample before closing it.
 */
#include "shell/sound/ZAVSound.h"

#include <new>

#include "engine/MoveAnimations.h"
#include "platform/WEXApp.h"
#include "platform/WEXDebug.h"
#include "rendering/TableState.h"
#include "shell/sound/SoundIds.h"

ZAVSoundCache gSoundCache;
ZAVTrack gTracks[4];
short gLastSoundPlayed = -1;

void ZAVSound::Init(short soundId, short second) {
    fSoundId = soundId;
    fSecond = second;
    fUnused = 0;
    fSample.Init(soundId);
}

void ZAVTrack::Play(ZAVSound *sound, unsigned char loops) {
    fSound = sound;
    // A null sound leaves the track with second 0 and channel -1.
    fSecond = sound ? sound->fSecond : 0;
    fChannel = sound ? sound->Play(loops) : -1;
}

namespace {

// A new sound with its sample loaded, or null when it cannot be made or the
// load left an error code.
ZAVSound *LoadSound(short soundId, bool report) {
    ZAVSound *sound = new (std::nothrow) ZAVSound;
    if (!sound) {
        VDebugStr("Couldn't create new ZAVSound");
        return nullptr;
    }
    // Every sound loaded here gets second 2. Init reports failure only through gErrorCode, which
    // is checked next and cleared on failure so later calls start with no pending error.
    sound->Init(soundId, 2);
    if (gErrorCode == 0)
        return sound;
    if (report)
        VDebugStr("Error Init'ing sound. Error #%d", gErrorCode);
    delete sound;
    ClearErrorCode();
    return nullptr;
}

}  // namespace

ZAVSound *ZAVSoundCache::CacheSound(short soundId) {
    // A linear search by id, where a hit only counts one more use, so each id is loaded once and
    // kept until DeleteAll.
    for (short i = 0; i < fCount; i++) {
        if (fEntries[i].sound->fSoundId == soundId) {
            fEntries[i].uses++;
            return fEntries[i].sound;
        }
    }
    // A full cache refuses a new id before trying any load, so once 100 ids are cached any other
    // id plays nothing.
    if (fCount >= kEntries)
        return nullptr;
    ZAVSound *sound = LoadSound(soundId, true);
    if (!sound) {
        // One more try after making room; a second failure is given up.
        CleanUp();
        sound = LoadSound(soundId, false);
        if (!sound) {
            CleanUp();
            return nullptr;
        }
    }
    fEntries[fCount] = {sound, 1};
    fCount++;
    return sound;
}

void ZAVSoundCache::DeleteAll() {
    for (short i = 0; i < fCount; i++) {
        delete fEntries[i].sound;  // stops its channel and frees its sample
        fEntries[i] = {nullptr, 0};
    }
    fCount = 0;
}

void ZAVPlaySound(short soundId) {
    if (!gSoundOn)
        return;
    // With -1 the last played id is replayed, but only when the voice option is on. Every other id
    // becomes the new last one, so a later replay repeats it.
    if (soundId == -1) {
        if (!gUseWeaselVoice)
            return;
        soundId = gLastSoundPlayed;
    } else {
        gLastSoundPlayed = soundId;
    }
    if (ZAVSound *sound = gSoundCache.CacheSound(soundId))
        sound->Play(0);
}

void PlayAppropriateFlyingSound(short moveKind) {
    switch (moveKind) {
    case kMoveNone:
    case kMoveDropped:
    case kMoveShortReturn: break;
    case kMoveUndo: ZAVPlaySound(sound_id::kCardFliesBack); break;
    default: ZAVPlaySound(sound_id::kCardFlies); break;
    }
}

void CleanUpSoundCache() { gSoundCache.CleanUp(); }

void ZAVInitSound() { InitSound(4); }

void ZAVExitSound() {
    // The samples go while the mixer still owns their channels.
    gSoundCache.DeleteAll();
    ExitSound();
}

void FreshenUpTheOlRandomSeed() { SetRandSeed(GetFrameCounter() & 0xFFFF); }

short GetRandomSoundID(short base, short count) {
    // The seed is the frame counter's low 16 bits; for kHello the id is 14001 plus GetRandom(6).
    FreshenUpTheOlRandomSeed();
    return static_cast<short>(base + GetRandom(static_cast<unsigned short>(count)));
}

short GetRandomSoundID(VoiceLines lines) { return GetRandomSoundID(lines.first, lines.count); }

void SayHello() {
    // Only a voice setting of exactly 1 greets.
    if (gUseWeaselVoice == 1)
        ZAVPlaySound(GetRandomSoundID(sound_id::kHello));
}

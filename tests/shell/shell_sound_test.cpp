// Sound effects by sound id: the cache, the flight sounds and the shutdown,
// through the real mixer on SDL's dummy audio driver.
// test-labels: audio
#include <gtest/gtest.h>

#include "engine/MoveAnimations.h"
#include "platform/WEXDebug.h"
#include "rendering/TableState.h"
#include "shell/sound/ZAVSound.h"
#include "tests/support/SoundData.h"

namespace {

// Each test starts from the built sound data with the real mixer open, sound on, the voice off and
// no last sound; TearDown closes the mixer, so tests share no cache.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        sound_data::UseBuiltData();
        ClearErrorCode();
        ZAVInitSound();
        ASSERT_EQ(gSDLMixerEnabled, 1);
        gSoundOn = 1;
        gUseWeaselVoice = 0;
        gLastSoundPlayed = -1;
    }
    void TearDown() override { ZAVExitSound(); }
    // Linear scan of the cache for the entry with this sound id; 0 when the sound is not cached.
    static int Uses(short id) {
        for (short i = 0; i < gSoundCache.fCount; i++)
            if (gSoundCache.fEntries[i].sound->fSoundId == id)
                return gSoundCache.fEntries[i].uses;
        return 0;
    }
};

TEST_F(Effects, ASoundIsLoadedOnceAndPlayedFromTheCache) {
    ZAVPlaySound(5001);
    ZAVSound *first = gSoundCache.CacheSound(5001);
    ZAVPlaySound(5001);
    EXPECT_EQ(gSoundCache.fCount, 1);
    EXPECT_EQ(gSoundCache.CacheSound(5001), first);
    // Two plays and two direct CacheSound calls make four uses of the one entry, so each
    // CacheSound call, through a play or not, counts as a use.
    EXPECT_EQ(Uses(5001), 4);
    EXPECT_NE(first->fSample.chunk, nullptr);
    EXPECT_EQ(first->fSecond, 2);
}

TEST_F(Effects, SoundOffPlaysAndLoadsNothing) {
    gSoundOn = 0;
    ZAVPlaySound(14000);
    EXPECT_EQ(gSoundCache.fCount, 0);
    EXPECT_EQ(gLastSoundPlayed, -1);
}

TEST_F(Effects, TheLastSoundIsPlayedAgainOnlyWithTheVoiceOn) {
    ZAVPlaySound(12100);
    // -1 means play the last sound again; with the voice off it does nothing, not even a cache
    // use.
    ZAVPlaySound(-1);
    EXPECT_EQ(Uses(12100), 1);
    gUseWeaselVoice = 1;
    ZAVPlaySound(-1);
    EXPECT_EQ(Uses(12100), 2);
    EXPECT_EQ(gLastSoundPlayed, 12100);
}

TEST_F(Effects, EachFlightKindHasItsSound) {
    const struct {
        short kind, sound;
    } cases[] = {{kMoveNone, -1},       {kMoveDropped, -1},  {kMoveShortReturn, -1},
                 {kMoveUndo, 5004},     {kMoveThrown, 5003}, {kMoveDoubleClick, 5003},
                 {kMoveAutoPlay, 5003}, {kMoveRedo, 5003},   {kMoveFromDeck, 5003},
                 {kMoveTurnOver, 5003}, {-2, 5003}};
    for (const auto &c : cases) {
        gLastSoundPlayed = -1;
        PlayAppropriateFlyingSound(c.kind);
        EXPECT_EQ(gLastSoundPlayed, c.sound) << "kind " << c.kind;
    }
}

TEST_F(Effects, AMissingOrDamagedSoundIsSkippedAndRetriedLater) {
    sound_data::UseBrokenData();
    for (short id : {sound_data::kMissing, sound_data::kDamaged}) {
        // A missing or damaged sound gives no entry and sets no error code; playing it leaves the
        // cache empty, so a later call tries to load it again.
        EXPECT_EQ(gSoundCache.CacheSound(id), nullptr) << id;
        EXPECT_EQ(gErrorCode, 0) << id;
        ZAVPlaySound(id);
    }
    EXPECT_EQ(gSoundCache.fCount, 0);
}

TEST_F(Effects, ShutdownEmptiesTheCacheBeforeTheMixerCloses) {
    ZAVPlaySound(5003);
    ZAVPlaySound(5004);
    ASSERT_EQ(gSoundCache.fCount, 2);
    ZAVExitSound();
    EXPECT_EQ(gSoundCache.fCount, 0);
    EXPECT_EQ(gSDLMixerEnabled, 0);
    ZAVPlaySound(5003);  // silent now, and loads nothing
    // After shutdown CacheSound still gives an entry, but with no loaded chunk.
    EXPECT_EQ(gSoundCache.CacheSound(5003)->fSample.chunk, nullptr);
}

// Runs without opening the mixer; DeleteAll on both sides keeps the cache empty for other tests.
TEST(EffectsWithoutMixer, AFullCacheTakesNoNewSoundButPlaysTheCachedOnes) {
    gSoundCache.DeleteAll();
    for (short id = 1; id <= ZAVSoundCache::kEntries; id++)
        ASSERT_NE(gSoundCache.CacheSound(id), nullptr) << id;
    // With all kEntries slots taken a new id gets nullptr, while an id already cached is still
    // returned.
    EXPECT_EQ(gSoundCache.CacheSound(ZAVSoundCache::kEntries + 1), nullptr);
    EXPECT_NE(gSoundCache.CacheSound(1), nullptr);
    gSoundCache.DeleteAll();
}

}  // namespace

int main(int argc, char **argv) { return sound_data::RunWithAudio(argc, argv); }

// Sound samples through the real mixer on SDL's dummy audio driver.
// test-labels: audio
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "platform/WEXDebug.h"
#include "platform/WEXSound.h"
#include "tests/support/SoundData.h"

namespace {

class Samples : public ::testing::Test {
protected:
    void SetUp() override {
        sound_data::UseBuiltData();
        ClearErrorCode();
        InitSound(4);
        ASSERT_EQ(gSDLMixerEnabled, 1) << "the dummy audio driver should open";
    }
    void TearDown() override {
        ExitSound();
        ClearErrorCode();
    }
};

// Every sound the catalogue names must load to a chunk and start on some channel, without setting
// the error code.
TEST_F(Samples, EverySoundOfTheCatalogueLoadsAndPlays) {
    int sounds = 0;
    // Walks every non-negative short id, since GetSoundResource takes a short, and skips ids that
    // have no sound entry.
    for (int id = 0; id <= 32767; id++) {
        char *name = nullptr;
        if (!GetSoundResource(static_cast<short>(id), &name))
            continue;
        sounds++;
        WEXSound sound;
        sound.Init(id);
        EXPECT_NE(sound.chunk, nullptr) << id << " " << name;
        EXPECT_GE(sound.Play(0), 0) << id << " " << name;
    }
    // Guards against a catalogue that loaded empty, which would let the loop pass without checking
    // anything.
    EXPECT_GT(sounds, 50);
    EXPECT_EQ(gErrorCode, 0);
}

TEST_F(Samples, StopHaltsOnlyItsOwnSound) {
    WEXSound first, second, never;
    first.Init(5000);
    second.Init(5001);
    // Channel numbers are compared below, so the first Play's channel is kept.
    const int channel = first.Play(0);
    ASSERT_GE(channel, 0);
    Mix_HaltChannel(channel);  // finished: the channel is free again
    const int reused = second.Play(0);
    ASSERT_EQ(reused, channel) << "the first free channel is taken again";
    // first last played on the channel that now belongs to second, so this Stop must leave it
    // alone; Mix_Playing and IsDone below show that it did.
    first.Stop();
    never.Stop();  // never played: no channel, and -1 would halt them all
    EXPECT_EQ(Mix_Playing(reused), 1);
    EXPECT_FALSE(second.IsDone());
    second.Stop();
    EXPECT_TRUE(second.IsDone());
}

TEST_F(Samples, ASecondInitReplacesTheSampleAndLoopsRepeat) {
    WEXSound sound;
    WEXSound other;
    other.Init(5001);
    sound.Init(5000);
    ASSERT_NE(sound.chunk, nullptr);
    // The sample length in bytes tells the two samples apart without comparing audio data.
    const Uint32 firstLength = sound.chunk->alen;
    sound.Init(5001);  // the first sample is freed (the sanitizers watch it)
    ASSERT_NE(sound.chunk, nullptr);
    EXPECT_NE(sound.chunk->alen, firstLength);
    EXPECT_EQ(sound.chunk->alen, other.chunk->alen);
    EXPECT_GE(sound.Play(2), 0);
}

TEST_F(Samples, AMissingDamagedOrSpecialFileLeavesNoSampleAndAnErrorCode) {
    sound_data::UseBrokenData();
    for (short id :
         {sound_data::kMissing, sound_data::kDamaged, sound_data::kFifo, sound_data::kZeroLink, short(4999)}) {
        WEXSound sound;
        sound.Init(id);
        EXPECT_EQ(sound.chunk, nullptr) << id;
        EXPECT_NE(gErrorCode, 0) << id;
        ClearErrorCode();
        // The error code is cleared first, so a failed Play would have to set it afresh.
        EXPECT_EQ(sound.Play(0), -1) << id;
    }
}

// With the nosound key set to yes, InitSound leaves the mixer off; the key is reset right after,
// so later tests open the mixer again, and every call below runs without a mixer.
TEST(SamplesWithoutMixer, NothingLoadsOrPlaysAndExitIsSafe) {
    sound_data::UseBuiltData();
    vantu_insertconfig("nosound", "yes");
    InitSound(4);
    EXPECT_EQ(gSDLMixerEnabled, 0);
    vantu_insertconfig("nosound", "no");
    WEXSound sound;
    sound.Init(5000);
    EXPECT_EQ(sound.chunk, nullptr);
    EXPECT_EQ(gErrorCode, 0);
    EXPECT_EQ(sound.Play(0), -1);
    EXPECT_TRUE(AreAllSoundsDone());
    ExitSound();
    sound.Stop();
}

// ExitSound turns gSDLMixerEnabled off while the sound still holds a channel number; Stop and
// IsDone must then not use the mixer's channel table.
TEST(SamplesWithoutMixer, ASoundPlayedBeforeExitIsStoppedSafelyAfterIt) {
    sound_data::UseBuiltData();
    InitSound(4);
    ASSERT_EQ(gSDLMixerEnabled, 1);
    WEXSound sound;
    sound.Init(5003);
    EXPECT_GE(sound.Play(0), 0);
    ExitSound();
    EXPECT_EQ(gSDLMixerEnabled, 0);
    sound.Stop();  // the channel table is gone: nothing may touch it
    EXPECT_TRUE(sound.IsDone());
}

}  // namespace

// TEST macros register at static initialisation, so the test defined below main is still run by
// RunWithAudio.
int main(int argc, char **argv) { return sound_data::RunWithAudio(argc, argv); }

// The packaged mixer would hand songs to FluidSynth with the system's default
// soundfont (megabytes loaded per song, much more CPU while one plays).
TEST(Songs, GoToTheBuiltInSynthesiserWithNoSoundfontAsked) {
    sound_data::UseBuiltData();
    // Called ahead of InitSound; the check below then expects the mixer to report no soundfont
    // path.
    UseBuiltInSynthesiser(ZAV_BUILT_DATA);
    InitSound(4);
    ASSERT_EQ(gSDLMixerEnabled, 1);
    EXPECT_EQ(Mix_GetSoundFonts(), nullptr);
    Mix_Music *song = Mix_LoadMUS(ZAV_BUILT_DATA "/Music/Minuet in G.mid");
    EXPECT_NE(song, nullptr) << Mix_GetError();
    // Freed only when loading succeeded; the EXPECT above has already printed the mixer's error
    // text otherwise.
    if (song)
        Mix_FreeMusic(song);
    ExitSound();
}

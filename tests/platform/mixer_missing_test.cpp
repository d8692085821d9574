// A system without the mixer library: sound and music stay off with the
// message an audio device that cannot open gives, and everything that would
// play is silent. Its own program: the library is loaded once a process.
// test-labels: audio
#include <gtest/gtest.h>

#include <string>

#include "platform/MixerLibrary.h"
#include "platform/WEXDebug.h"
#include "platform/WEXSound.h"
#include "tests/support/SoundData.h"

namespace {

TEST(MissingMixer, LeavesSoundOffWithTheMessageAndPlaysNothing) {
    sound_data::UseBuiltData();
    UseMixerLibraryNamed("libzav-no-such-mixer.so.0");
    StartLoadingMixer();  // as main does: the failure comes when sound is needed
    testing::internal::CaptureStderr();
    InitSound(4);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gSDLMixerEnabled, 0);
    EXPECT_EQ(said.rfind("Couldn't open SDL mixer: ", 0), 0u) << said;
    EXPECT_NE(said.find("libzav-no-such-mixer.so.0"), std::string::npos) << said;
    EXPECT_EQ(Mixer(), nullptr);

    WEXSound sound;
    sound.Init(5003);
    EXPECT_EQ(sound.chunk, nullptr);
    EXPECT_EQ(sound.Play(0), -1);
    EXPECT_TRUE(sound.IsDone());
    EXPECT_TRUE(AreAllSoundsDone());
    StopAllSounds();
    ExitSound();
    EXPECT_EQ(gErrorCode, 0);
}

}  // namespace

int main(int argc, char **argv) { return sound_data::RunWithAudio(argc, argv); }

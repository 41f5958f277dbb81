// The real output path: SDL_mixer on SDL's dummy audio driver (it opens like a device and mixes, but nothing
// is heard), so the conversion of clips to chunks, channel playing, volumes and halting are exercised.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Each test builds its own AudioSystem with real output requested and follows the voices that
// play() returns. Tests that need the device assert hasDevice() first, so a fall back to the null
// output stops them there instead of letting later checks run against it. The last test forces
// that fall back on purpose. The log belongs to the fixture, so it outlives the AudioSystem that
// is given its address.
class MixerOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The final 1 overwrites a value already in the environment, including the bad driver name
        // the last test leaves in this process.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Capture has to be on before an AudioSystem is built, because the messages checked later
        // are written while it opens.
        log.setCapture(true);
    }
    Log log{nullptr};
};

TEST_F(MixerOutputTest, OpensTheDeviceThroughTheMixerAndSaysSo)
{
    AudioSystem audio(&log, true);
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.backendName(), "SDL_mixer/dummy");
    EXPECT_TRUE(log.contains("Audio: SDL_mixer/dummy at 44100 Hz, 2 channels"));
    EXPECT_EQ(audio.backend().channelCount(), AudioSystem::kChannels);
}

TEST_F(MixerOutputTest, PlaysConvertedClipsOnChannelsWithTheirVolumes)
{
    AudioSystem audio(&log, true);
    ASSERT_TRUE(audio.hasDevice());
    ClipLibrary clips;
    ASSERT_TRUE(clips.loadText(R"({"clips": {
        "tone": {"layers": [{"wave": "sine", "freq": 440, "duration": 2.0}]},
        "pair": {"channels": 2, "layers": [{"wave": "saw", "freq": 220, "duration": 2.0, "pan": -0.5}]}}})",
                               "inline"));
    audio.prepare(clips);
    const auto mono = audio.play(*clips.find("tone"), 0.5f, false, false);
    const auto stereo = audio.play(*clips.find("pair"), 1.0f, true, true);
    ASSERT_TRUE(mono.valid());
    ASSERT_TRUE(stereo.valid());
    EXPECT_TRUE(audio.isPlaying(mono));
    EXPECT_TRUE(audio.isPlaying(stereo));
    // SDL_mixer keeps volumes as whole steps from 0 to 128, so a value read back may be off by up
    // to one step.
    EXPECT_NEAR(audio.channelVolume(mono.channel), 0.5f, 1.0f / 128);
    audio.setVoiceVolume(stereo, 0.25f);
    EXPECT_NEAR(audio.channelVolume(stereo.channel), 0.25f, 1.0f / 128);
    audio.setVolume(0.0f);
    EXPECT_NEAR(audio.backend().masterVolume(), 0.0f, 1e-6f);
    audio.setVolume(1.0f);
    EXPECT_NEAR(audio.backend().masterVolume(), 1.0f, 1e-6f);
    audio.stop(mono);
    EXPECT_FALSE(audio.isPlaying(mono));
    EXPECT_TRUE(audio.isPlaying(stereo));
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(stereo));
}

TEST_F(MixerOutputTest, AShortClipEndsByItselfOnTheDevice)
{
    AudioSystem audio(&log, true);
    ASSERT_TRUE(audio.hasDevice());
    AudioClip blip;
    blip.name = "blip";
    blip.samples.assign(441, 0.1f); // 10 ms
    const auto voice = audio.play(blip, 1.0f, false, false);
    ASSERT_TRUE(voice.valid());
    // The clip ends on the mixer's side, so the test polls: at most 200 waits of 5 ms, one second
    // for a 10 ms clip.
    for (int i = 0; i < 200 && audio.isPlaying(voice); ++i)
    {
        SDL_Delay(5);
    }
    EXPECT_FALSE(audio.isPlaying(voice));
}

TEST_F(MixerOutputTest, WithoutADriverTheNullOutputTakesOver)
{
    // This must come after SetUp(), which chose the dummy driver, and before the AudioSystem that
    // opens the output.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem audio(&log, true);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.backendName(), "null");
    EXPECT_TRUE(log.contains("Audio: no output device ("));
    AudioClip blip;
    blip.name = "blip";
    blip.samples.assign(441, 0.1f);
    EXPECT_TRUE(audio.isPlaying(audio.play(blip, 1.0f, false, false)));
}

} // namespace

// AudioSource and AudioSystem semantics, observed through the null output: what plays on which channel, for
// how long, at what volume.
#include "AudioFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using audiotest::AudioFixture;

namespace
{

// Each test gets its own scene, audio system and null output. Sources are configured before
// finishBuilding(), and time moves when the test calls frames() or advance(), so positions and
// play states can be checked exactly.
class AudioSourceTest : public ::testing::Test
{
protected:
    AudioFixture f;
};

TEST_F(AudioSourceTest, PlayRunsTheClipForItsLengthOnAReservedChannel)
{
    AudioSource* source = f.addSource("Music");
    source->clip = &f.hit;
    f.scene->finishBuilding();
    source->play();
    ASSERT_TRUE(source->isPlaying());
    ASSERT_EQ(f.audio->history().size(), 1u);
    EXPECT_EQ(f.audio->history()[0].clip, "hit");
    // Channels below kReservedChannels are the range for a source's own clip; one-shots use the
    // channels from there up.
    EXPECT_LT(f.audio->history()[0].channel, AudioSystem::kReservedChannels);
    f.frames(5); // 83 ms of a 100 ms clip
    EXPECT_TRUE(source->isPlaying());
    // Seven frames make 117 ms, past the end of the clip, so the source stops by itself and its
    // channel is free again.
    f.frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(f.playingCount(f.hit), 0);
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingUntilStopped)
{
    AudioSource* source = f.addSource("Music");
    source->clip = &f.music;
    source->loop = true;
    f.scene->finishBuilding();
    source->play();
    f.frames(150); // 2.5 loops
    EXPECT_TRUE(source->isPlaying());
    // 150 frames are 2.5 s of a 1 s clip, so the position has wrapped twice and stands at 0.5. The
    // tolerance takes up the rounding of the summed frame times.
    EXPECT_NEAR(f.output->position(f.audio->history()[0].channel), 0.5, 1e-6);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(f.playingCount(f.music), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginningEvenWithTheSameClip)
{
    AudioSource* source = f.addSource("Music");
    source->clip = &f.music;
    source->loop = true;
    f.scene->finishBuilding();
    source->play();
    f.frames(30);
    source->play();
    EXPECT_EQ(f.playingCount(f.music), 1) << "the first play gave way";
    // The last history entry belongs to the second play. After 30 frames the first one stood at
    // 0.5 s, so a position of exactly 0 proves a restart, and no time has passed since that could
    // blur the comparison.
    const int channel = f.audio->history().back().channel;
    EXPECT_EQ(f.output->position(channel), 0.0);
    EXPECT_EQ(f.audio->history().size(), 2u);
    // Assigning another clip is followed by play(), which is what ends the music and starts the
    // bell in its place.
    source->clip = &f.bell;
    source->play();
    EXPECT_EQ(f.playingCount(f.music), 0);
    EXPECT_EQ(f.playingCount(f.bell), 1);
}

TEST_F(AudioSourceTest, OneShotsInTheSameFrameOverlapEachOtherAndTheSourceClip)
{
    AudioSource* effects = f.addSource("Effects");
    effects->clip = &f.music;
    effects->loop = true;
    f.scene->finishBuilding();
    effects->play();
    effects->playOneShot(&f.hit);
    effects->playOneShot(&f.hit);
    effects->playOneShot(&f.bell);
    EXPECT_EQ(f.playingCount(f.hit), 2);
    EXPECT_EQ(f.playingCount(f.bell), 1);
    EXPECT_EQ(f.playingCount(f.music), 1);
    // The history keeps a record for each sound started, with its clip name and channel. The music
    // is left out because it is the source's own clip and belongs in the reserved range.
    for (const auto& record : f.audio->history())
    {
        if (record.clip != "music")
        {
            EXPECT_GE(record.channel, AudioSystem::kReservedChannels)
                << "one-shots keep off the sources' range";
        }
    }
    f.frames(10); // the hits (100 ms) are over, the bell (300 ms) is not
    EXPECT_EQ(f.playingCount(f.hit), 0);
    EXPECT_EQ(f.playingCount(f.bell), 1);
}

TEST_F(AudioSourceTest, OneShotsDoNotCountAsPlayingButStopEndsThemToo)
{
    AudioSource* effects = f.addSource("Effects");
    f.scene->finishBuilding();
    effects->playOneShot(&f.bell);
    // isPlaying() answers for the source's own clip alone, so the output has to be asked whether
    // the bell is heard.
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(f.playingCount(f.bell), 1);
    effects->stop();
    EXPECT_EQ(f.playingCount(f.bell), 0);
}

TEST_F(AudioSourceTest, VolumeScalesWhatPlaysAndReachesPlayingSoundsNextFrame)
{
    AudioSource* source = f.addSource("Music");
    source->clip = &f.music;
    source->loop = true;
    source->volume = 0.5f;
    f.scene->finishBuilding();
    source->play();
    source->playOneShot(&f.bell, 0.5f);
    const int musicChannel = f.audio->history()[0].channel;
    const int bellChannel = f.audio->history()[1].channel;
    EXPECT_FLOAT_EQ(f.audio->channelVolume(musicChannel), 0.5f);
    // The one-shot's own scale multiplies the source's volume: 0.5 times 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(f.audio->channelVolume(bellChannel), 0.25f);
    source->volume = 0.0f; // the debug panel's music switch
    // A new volume is passed on when the scene steps, so one frame is needed before checking. The
    // bell lasts 300 ms and is still playing after this frame of about 17 ms.
    f.frames(1);
    EXPECT_FLOAT_EQ(f.audio->channelVolume(musicChannel), 0.0f);
    EXPECT_FLOAT_EQ(f.audio->channelVolume(bellChannel), 0.0f);
    source->volume = 7.0f;
    f.frames(1);
    EXPECT_FLOAT_EQ(f.audio->channelVolume(musicChannel), 1.0f) << "volumes are clamped to 0..1";
}

TEST_F(AudioSourceTest, GlobalVolumeIsTheOutputsMasterVolume)
{
    EXPECT_FLOAT_EQ(f.audio->volume(), 1.0f);
    f.audio->setVolume(0.0f);
    EXPECT_FLOAT_EQ(f.output->masterVolume(), 0.0f);
    f.audio->setVolume(1.0f);
    EXPECT_FLOAT_EQ(f.output->masterVolume(), 1.0f);
    // A negative volume is clamped to 0, and the getter returns the clamped value, not the one
    // passed in.
    f.audio->setVolume(-3.0f);
    EXPECT_FLOAT_EQ(f.audio->volume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops)
{
    AudioSource* source = f.addSource("Music");
    source->clip = &f.music;
    source->loop = true;
    // Setting the flag has no effect until finishBuilding() enables the source, so the clip and
    // loop settings can be filled in any order before that.
    source->playOnAwake = true;
    EXPECT_FALSE(source->isPlaying()) << "nothing plays while the scene is being built";
    f.scene->finishBuilding();
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    source->playOneShot(&f.hit);
    EXPECT_EQ(f.playingCount(f.music) + f.playingCount(f.hit), 0) << "an inactive source plays nothing";
    // Enabling the object again starts the clip with no further call to play(), so playOnAwake
    // works on a later enabling as well as on the first.
    source->gameObject()->setActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingHappensWithoutAClipOrAnAudioSystem)
{
    AudioSource* source = f.addSource("Empty");
    f.scene->finishBuilding();
    source->play();
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(f.audio->history().empty());

    // A default Platform carries no audio system, so this source has a clip but nowhere to play
    // it; both calls must return quietly.
    Scene bare(Platform{}, "NoAudio");
    auto* lonely = bare.createObject("Lonely")->addComponent<AudioSource>();
    lonely->clip = &f.hit;
    bare.finishBuilding();
    lonely->play();
    lonely->playOneShot(&f.hit);
    EXPECT_FALSE(lonely->isPlaying());
}

TEST_F(AudioSourceTest, ASourceThatGoesAwayStopsItsSounds)
{
    AudioSource* source = f.addSource("Music");
    source->clip = &f.music;
    source->loop = true;
    f.scene->finishBuilding();
    source->play();
    source->playOneShot(&f.bell);
    // Only the scene is destroyed here. The audio system and its output belong to the fixture and
    // live on, so they can still be asked what is playing. The fixture declares the scene last for
    // the same order at its own end: sources go while the audio system still exists.
    f.scene.reset();
    EXPECT_EQ(f.playingCount(f.music), 0);
    EXPECT_EQ(f.playingCount(f.bell), 0);
}

TEST_F(AudioSourceTest, ACopiedSourceTakesTheSettingsButNotTheSound)
{
    AudioSource* source = f.addSource("Template");
    source->clip = &f.music;
    source->loop = true;
    source->volume = 0.3f;
    f.scene->finishBuilding();
    source->play();
    // The source is playing when it is copied. The copy gets the clip, loop and volume but no hold
    // on the running sound, which is why its stop() cannot reach the original.
    GameObject* copy = f.scene->instantiate(*source->gameObject());
    auto* twin = copy->getComponent<AudioSource>();
    EXPECT_EQ(twin->clip, &f.music);
    EXPECT_TRUE(twin->loop);
    EXPECT_FLOAT_EQ(twin->volume, 0.3f);
    EXPECT_FALSE(twin->isPlaying());
    twin->stop();
    EXPECT_TRUE(source->isPlaying()) << "stopping the copy leaves the original's sound alone";
}

TEST(AudioSystemTest, AFullRangeGivesTheOldestSoundsChannelAndItsStaleVoiceNoLongerReachesIt)
{
    AudioFixture f;
    std::vector<AudioSystem::Voice> voices;
    const int oneShotChannels = AudioSystem::kChannels - AudioSystem::kReservedChannels;
    // Fills every one-shot channel. The millisecond after each start gives the sounds distinct
    // ages, so the first voice is clearly the oldest, and it is far too short for the 300 ms bells
    // to run out and free a channel by themselves.
    for (int i = 0; i < oneShotChannels; ++i)
    {
        voices.push_back(f.audio->play(f.bell, 1.0f, false, false));
        f.audio->advance(0.001);
    }
    const AudioSystem::Voice newest = f.audio->play(f.hit, 1.0f, false, false);
    ASSERT_TRUE(newest.valid());
    EXPECT_EQ(newest.channel, voices.front().channel) << "the oldest gave way";
    EXPECT_FALSE(f.audio->isPlaying(voices.front()));
    // Both voices name the same channel by now, so a voice must identify the particular sound and
    // not just the channel, or this call would cut off the newer one.
    f.audio->stop(voices.front());
    EXPECT_TRUE(f.audio->isPlaying(newest)) << "a stale voice does not stop the newer sound";
    EXPECT_TRUE(f.audio->isPlaying(voices[1]));
    for (int c = 0; c < AudioSystem::kReservedChannels; ++c)
    {
        EXPECT_FALSE(f.output->playing(c)) << "the sources' range stays free for music";
    }
}

TEST(AudioSystemTest, AnEmptyClipIsNotPlayed)
{
    AudioFixture f;
    AudioClip empty;
    // A default clip has no samples. The refusal shows up as an invalid voice, and no history
    // record is made, so the history lists only sounds that really started.
    EXPECT_FALSE(f.audio->play(empty, 1.0f, false, false).valid());
    EXPECT_TRUE(f.audio->history().empty());
}

TEST(AudioSystemTest, HeadlessModeUsesTheNullOutputAndSaysSo)
{
    Log log(nullptr);
    log.setCapture(true);
    AudioSystem audio(&log, false);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.backendName(), "null");
    EXPECT_TRUE(log.contains("null output"));
    // Exactly one entry means that the fallback is reported once and that nothing else is logged
    // on the way.
    EXPECT_EQ(log.entries().size(), 1u);
}

} // namespace

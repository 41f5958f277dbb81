// Sound: the music restarts from the beginning on every change, one-shots overlap, and mute silences
// everything through the global volume and shows on every mute control.
#include "PresentationFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/presentation/Audio_Manager.h"

namespace
{

// The tests tell clips apart by name and address, so constant samples are enough.
engine::AudioClip makeClip(const char* p_Name)
{
    engine::AudioClip clip;
    clip.name = p_Name;
    clip.channels = 1;
    clip.samples.assign(44100, 0.25f);
    return clip;
}

// A real AudioSystem runs on a backend without sound output, so the tests can read starts,
// channels and volume from the system itself.
class AudioTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        system_ = std::make_unique<engine::AudioSystem>(
            std::make_unique<engine::NullAudioBackend>(engine::AudioSystem::kChannels));
        // The platform only gets a plain pointer; the fixture's system_ owns the audio system.
        scene_->platform().audio = system_.get();
        audio_ = scene().createObject("Audio")->addComponent<Audio_Manager>();
        audio_->m_BgmSource = scene().createObject("Music")->addComponent<engine::AudioSource>();
        audio_->m_BgmSource->loop = true;
        audio_->m_OneShotSource = scene().createObject("Effects")->addComponent<engine::AudioSource>();
        for (int i = 0; i < 2; ++i)
        {
            auto* image = scene().createObject("Mute" + std::to_string(i))->addComponent<engine::Image>();
            // The starting sprite differs from both icons, so a control that was never updated
            // cannot pass for a muted or unmuted one.
            image->sprite = "authored";
            audio_->m_MuteButton.push_back(image);
        }
        audio_->m_MuteSprite = "icon_sound_off";
        audio_->m_UnmuteSprite = "icon_sound_on";
        scene().finishBuilding();
    }

    // Members of this class are destroyed before those of its base, so without this reset the
    // scene would outlive the audio system it points to.
    void TearDown() override { scene_.reset(); }

    std::unique_ptr<engine::AudioSystem> system_;
    Audio_Manager* audio_ = nullptr;
    engine::AudioClip normal_ = makeClip("bgm_normal");
    engine::AudioClip fever_ = makeClip("bgm_fever");
    engine::AudioClip hit_ = makeClip("hit");
};

TEST_F(AudioTest, ChangingTheMusicRestartsItEvenWithTheSameClip)
{
    audio_->f_ChangeBgm(&normal_);
    // Moving the clock on gives the second start a time of 0.5, which tells a real restart from
    // music that merely kept playing.
    system_->advance(0.5);
    audio_->f_ChangeBgm(&normal_);
    const auto& history = system_->history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].clip, "bgm_normal");
    EXPECT_DOUBLE_EQ(history[1].time, 0.5);
    EXPECT_TRUE(history[1].loop);
    EXPECT_TRUE(audio_->m_BgmSource->isPlaying());
    audio_->f_ChangeBgm(&fever_);
    EXPECT_EQ(audio_->m_BgmSource->clip, &fever_);
}

TEST_F(AudioTest, TwoOneShotsInOneFramePlayTogetherOverTheMusic)
{
    audio_->f_ChangeBgm(&normal_);
    audio_->f_PlayOneShot(&hit_);
    audio_->f_PlayOneShot(&hit_);
    const auto& history = system_->history();
    ASSERT_EQ(history.size(), 3u);
    // Entry 0 is the music and entries 1 and 2 are the hits; different channels mean that the
    // second hit did not cut off the first.
    EXPECT_NE(history[1].channel, history[2].channel);
    EXPECT_TRUE(audio_->m_BgmSource->isPlaying());
}

// The global volume goes from 1 to 0 and back to 1, and each control shows the current state: the
// off icon while muted, the on icon after.
TEST_F(AudioTest, MuteTwiceRestoresVolumeAndTheUnmuteSprite)
{
    EXPECT_FALSE(audio_->m_OnMute);
    audio_->f_ToggleMute();
    EXPECT_TRUE(audio_->m_OnMute);
    EXPECT_FLOAT_EQ(system_->volume(), 0.0f);
    for (const engine::Image* image : audio_->m_MuteButton)
    {
        EXPECT_EQ(image->sprite, "icon_sound_off");
    }
    audio_->f_ToggleMute();
    EXPECT_FALSE(audio_->m_OnMute);
    EXPECT_FLOAT_EQ(system_->volume(), 1.0f);
    for (const engine::Image* image : audio_->m_MuteButton)
    {
        EXPECT_EQ(image->sprite, "icon_sound_on");
    }
}

} // namespace

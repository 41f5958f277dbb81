#pragma once
// A sound player on a scene object. play() starts `clip` from its beginning (a second play() restarts it),
// looping when `loop` is set; stop() ends it and any one-shots of this source; playOneShot() mixes a clip
// once over whatever plays, as often as it is called. `volume` scales everything the source plays and may be
// changed at any time (it reaches playing sounds in the next frame step). With playOnAwake the clip starts
// whenever the source becomes enabled; a disabled source stops and plays nothing. The sound goes through the
// scene's platform().audio; without one (bare tests) the calls do nothing.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <array>

namespace engine
{

class AudioClip;

class AudioSource : public Behaviour<AudioSource>
{
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    AudioSource() = default;
    // A copy takes the settings, not the sounds the original is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void play();
    void stop();
    // Whether the source's own clip is playing (one-shots do not count).
    bool isPlaying() const;
    void playOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    static constexpr std::size_t kOneShots = 16;

    struct OneShot
    {
        AudioSystem::Voice voice;
        float scale = 1.0f;
    };

    AudioSystem* system();
    float clampedVolume() const;
    // Brings playing sounds to the current volume.
    void syncVolume();

    AudioSystem* system_ = nullptr; // remembered so that the destructor can stop what still plays
    AudioSystem::Voice main_;
    std::array<OneShot, kOneShots> oneShots_{};
    std::size_t nextOneShot_ = 0;
    float appliedVolume_ = 1.0f;
};

} // namespace engine

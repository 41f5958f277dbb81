/*
 * Plays one main clip and a ring of one-shots through the AudioSystem, keeping the voices it was
 * given so that it can stop them or change their volume later. play() and playOneShot() look the
 * system up; stop() and syncVolume() use only the remembered pointer and do nothing without one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Platform.h"

#include <algorithm>

namespace engine
{

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), clip(other.clip), loop(other.loop), volume(other.volume),
      playOnAwake(other.playOnAwake)
{
}

AudioSource::~AudioSource()
{
    stop();
}

// Retried on each call until the source has an object whose platform offers audio, then kept.
AudioSystem* AudioSource::system()
{
    if (system_ == nullptr && gameObject() != nullptr)
    {
        system_ = platform().audio;
    }
    return system_;
}

float AudioSource::clampedVolume() const
{
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::play()
{
    AudioSystem* audio = system();
    if (audio == nullptr || !isActiveAndEnabled())
    {
        return;
    }
    // Comes first because the new voice starts at appliedVolume_, which may lag behind volume
    // until the next update().
    syncVolume();
    audio->stop(main_);
    main_ = {};
    if (clip == nullptr)
    {
        return;
    }
    main_ = audio->play(*clip, appliedVolume_, loop, true);
}

void AudioSource::stop()
{
    if (system_ == nullptr)
    {
        return;
    }
    system_->stop(main_);
    main_ = {};
    for (auto& shot : oneShots_)
    {
        system_->stop(shot.voice);
        shot = {};
    }
}

bool AudioSource::isPlaying() const
{
    return system_ != nullptr && system_->isPlaying(main_);
}

void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale)
{
    AudioSystem* audio = system();
    if (audio == nullptr || oneShot == nullptr || !isActiveAndEnabled())
    {
        return;
    }
    syncVolume();
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Remembered in a small ring only so that stop() and volume changes reach them; an older one-shot that
    // falls out of the ring plays on to its end.
    oneShots_[nextOneShot_] = {audio->play(*oneShot, appliedVolume_ * scale, false, false), scale};
    // Wraps from 15 to 0, replacing the oldest entry.
    nextOneShot_ = (nextOneShot_ + 1) % kOneShots;
}

void AudioSource::onEnable()
{
    if (playOnAwake)
    {
        play();
    }
}

void AudioSource::onDisable()
{
    stop();
}

void AudioSource::update()
{
    syncVolume();
}

void AudioSource::syncVolume()
{
    const float v = clampedVolume();
    // Without a system the new volume is not recorded, so it still counts as a change later.
    if (v == appliedVolume_ || system_ == nullptr)
    {
        return;
    }
    appliedVolume_ = v;
    system_->setVoiceVolume(main_, v);
    for (const auto& shot : oneShots_)
    {
        // Each one-shot keeps its own scale: volume 0.5 and scale 0.5 give 0.25.
        system_->setVoiceVolume(shot.voice, v * shot.scale);
    }
}

} // namespace engine

/*
 * Plays clips on a fixed set of backend channels and hands out voices that pair a channel with a
 * serial number. A play picks a channel, starts the backend there, stamps the channel with the
 * next serial and adds a history record. Later calls act on a voice only while its serial still
 * matches the channel's stamp, so a voice whose channel was taken over is ignored. One volume goes
 * to the whole output, and another is set for each play.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine
{

namespace
{

std::unique_ptr<AudioBackend> openBackend(Log* log, bool useDevice, bool& hasDevice)
{
    hasDevice = false;
    if (!useDevice)
    {
        if (log != nullptr)
        {
            log->info("Audio: no device in this mode; sound goes to the silent null output");
        }
        return std::make_unique<NullAudioBackend>(AudioSystem::kChannels);
    }
    std::string error;
    if (auto mixer = MixerAudioBackend::open(AudioSystem::kChannels, error))
    {
        hasDevice = true;
        if (log != nullptr)
        {
            log->info("Audio: " + std::string(mixer->name()) + " at " +
                      std::to_string(mixer->deviceFrequency()) + " Hz, " +
                      std::to_string(mixer->deviceChannels()) + " channels");
        }
        return mixer;
    }
    if (log != nullptr)
    {
        log->info("Audio: no output device (" + error + "); sound goes to the silent null output");
    }
    return std::make_unique<NullAudioBackend>(AudioSystem::kChannels);
}

} // namespace

AudioSystem::AudioSystem(Log* log, bool useDevice)
{
    backend_ = openBackend(log, useDevice, hasDevice_);
    // Serials given to voices start at 1, so 0 marks a channel that has not been used.
    serials_.assign(static_cast<std::size_t>(backend_->channelCount()), 0);
    history_.reserve(kHistoryLimit);
    backend_->setMasterVolume(volume_);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend))
{
    serials_.assign(static_cast<std::size_t>(backend_->channelCount()), 0);
    history_.reserve(kHistoryLimit);
    backend_->setMasterVolume(volume_);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::prepare(const ClipLibrary& clips)
{
    for (const auto& name : clips.names())
    {
        // A tune still rendering is converted at its first play instead of being waited for here.
        if (clips.ready(name))
        {
            backend_->prepare(*clips.find(name));
        }
    }
}

void AudioSystem::setVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMasterVolume(volume_);
}

int AudioSystem::pickChannel(bool reserved) const
{
    const int count = backend_->channelCount();
    // With 32 channels, 0 to 7 are reserved and 8 to 31 take one-shots. The half limit leaves room
    // for one-shots on a small backend: 4 channels split 2 and 2.
    const int reservedCount = std::min(kReservedChannels, count / 2);
    const int first = reserved ? 0 : reservedCount;
    const int last = reserved ? reservedCount : count;
    int oldest = -1;
    for (int c = first; c < last; ++c)
    {
        if (!backend_->playing(c))
        {
            return c;
        }
        // Serials only grow, so the smallest one in the range belongs to the sound that started
        // first.
        if (oldest < 0 || serials_[c] < serials_[oldest])
        {
            oldest = c;
        }
    }
    return oldest;
}

AudioSystem::Voice AudioSystem::play(const AudioClip& clip, float volume, bool loop, bool reserved)
{
    if (clip.samples.empty())
    {
        return {};
    }
    const int channel = pickChannel(reserved);
    if (channel < 0 || !backend_->start(channel, clip, loop, std::clamp(volume, 0.0f, 1.0f)))
    {
        return {};
    }
    // The serial is taken only after the backend has accepted the clip, so a refused play changes
    // neither the channel's stamp nor the history.
    const Voice voice{channel, nextSerial_++};
    serials_[channel] = voice.serial;
    // At 256 records the oldest 128 go at once, so the remaining ones are shifted down once per
    // 128 plays and not on every play.
    if (history_.size() == kHistoryLimit)
    {
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    }
    history_.push_back({clip.name, time_, channel, loop, volume});
    return voice;
}

bool AudioSystem::current(Voice voice) const
{
    return voice.valid() && voice.channel < static_cast<int>(serials_.size()) &&
           serials_[voice.channel] == voice.serial;
}

void AudioSystem::stop(Voice voice)
{
    if (current(voice))
    {
        backend_->halt(voice.channel);
    }
}

bool AudioSystem::isPlaying(Voice voice) const
{
    // The serial of a finished clip still matches until its channel is reused, so the backend has
    // to be asked as well.
    return current(voice) && backend_->playing(voice.channel);
}

void AudioSystem::setVoiceVolume(Voice voice, float volume)
{
    if (isPlaying(voice))
    {
        backend_->setChannelVolume(voice.channel, std::clamp(volume, 0.0f, 1.0f));
    }
}

void AudioSystem::stopAll()
{
    for (int c = 0; c < backend_->channelCount(); ++c)
    {
        backend_->halt(c);
    }
}

void AudioSystem::advance(double seconds)
{
    time_ += seconds;
    backend_->advance(seconds);
}

} // namespace engine

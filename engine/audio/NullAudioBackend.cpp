/*
 * Simulates playback with plain per-channel records. start() fills a record, advance() moves its
 * position and clears the clip when it ends, and the queries read it back. Time passes only
 * through advance().
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine
{

NullAudioBackend::NullAudioBackend(int channels) : channels_(static_cast<std::size_t>(channels)) {}

bool NullAudioBackend::start(int channel, const AudioClip& clip, bool loop, float volume)
{
    if (!valid(channel))
    {
        return false;
    }
    // Only the clip's address is kept, and advance() reads its length, so the clip must live as
    // long as a channel holds it. The volume is stored unclamped.
    channels_[channel] = {&clip, loop, volume, 0.0};
    return true;
}

void NullAudioBackend::halt(int channel)
{
    if (valid(channel))
    {
        channels_[channel].clip = nullptr;
        channels_[channel].position = 0.0;
    }
}

bool NullAudioBackend::playing(int channel) const
{
    return valid(channel) && channels_[channel].clip != nullptr;
}

void NullAudioBackend::setChannelVolume(int channel, float volume)
{
    if (valid(channel))
    {
        channels_[channel].volume = volume;
    }
}

float NullAudioBackend::channelVolume(int channel) const
{
    return valid(channel) ? channels_[channel].volume : 0.0f;
}

void NullAudioBackend::advance(double seconds)
{
    for (auto& c : channels_)
    {
        if (c.clip == nullptr)
        {
            continue;
        }
        c.position += seconds;
        const double length = c.clip->length();
        if (c.position < length)
        {
            continue;
        }
        if (c.loop && length > 0.0)
        {
            // A loop keeps the overshoot: 1.9 s plus 0.5 s in a 2 s clip lands at 0.4 s. The
            // length check above avoids fmod by zero, which gives NaN.
            c.position = std::fmod(c.position, length);
        }
        else
        {
            c.clip = nullptr;
            c.position = 0.0;
        }
    }
}

const AudioClip* NullAudioBackend::clipOn(int channel) const
{
    return valid(channel) ? channels_[channel].clip : nullptr;
}

double NullAudioBackend::position(int channel) const
{
    return valid(channel) ? channels_[channel].position : 0.0;
}

} // namespace engine

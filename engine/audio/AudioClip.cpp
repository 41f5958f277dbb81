/*
 * Derives a clip's measures from its samples: 88,200 stereo samples are 44,100 frames, one second
 * at 44,100 Hz, and a zero channel count or rate gives 0.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine
{

std::size_t AudioClip::frames() const
{
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

double AudioClip::length() const
{
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
}

float AudioClip::peak() const
{
    float p = 0.0f;
    for (float s : samples)
    {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

} // namespace engine

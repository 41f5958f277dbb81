#pragma once
// The amplitude of one sound over time, sample by sample: a linear attack, then an ADSR (decay to the sustain
// level, held until the note ends, linear release) or an exponential fall of 60 dB over the decay time.
// next() is defined in this header: it runs once per sample.
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cstddef>

namespace engine
{

class Envelope
{
public:
    // releaseAt: the sample at which an ADSR's release begins (ignored by the exponential shape).
    Envelope(const SoundRecipe::Envelope& spec, float sampleRate, std::size_t releaseAt);

    float next();

private:
    SoundRecipe::Envelope spec_;
    std::size_t attackSamples_;
    std::size_t decaySamples_;
    std::size_t releaseAt_;
    float releaseStep_;
    float expFactor_;
    float level_ = 0.0f;
    float releaseLevel_ = 0.0f;
    std::size_t n_ = 0;
};

inline float Envelope::next()
{
    const std::size_t n = n_++;
    if (n < attackSamples_)
    {
        return level_ = static_cast<float>(n + 1) / static_cast<float>(attackSamples_ + 1);
    }
    if (spec_.exponential)
    {
        level_ = n == attackSamples_ ? 1.0f : level_ * expFactor_;
        return level_;
    }
    if (n >= releaseAt_)
    {
        if (n == releaseAt_)
        {
            releaseLevel_ = level_;
        }
        level_ = std::max(0.0f, level_ - releaseLevel_ * releaseStep_);
        return level_;
    }
    const std::size_t intoDecay = n - attackSamples_;
    if (intoDecay < decaySamples_)
    {
        const float d = static_cast<float>(intoDecay) / static_cast<float>(decaySamples_);
        return level_ = 1.0f + (spec_.sustain - 1.0f) * d;
    }
    return level_ = spec_.sustain;
}

} // namespace engine

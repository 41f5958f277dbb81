/*
 * Converts envelope times from seconds into the sample counts and per-sample steps that next()
 * uses.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// The exponential factor multiplies up to 0.001 over the decay: 0.5 s at 44100 Hz spreads that
// over 22050 samples.
Envelope::Envelope(const SoundRecipe::Envelope& spec, float sampleRate, std::size_t releaseAt)
    : spec_(spec), attackSamples_(static_cast<std::size_t>(spec.attack * sampleRate)),
      decaySamples_(std::max<std::size_t>(1, static_cast<std::size_t>(spec.decay * sampleRate))),
      releaseAt_(releaseAt), releaseStep_(1.0f / std::max(1.0f, spec.release * sampleRate)),
      expFactor_(static_cast<float>(std::pow(10.0, -3.0 / (spec.decay * sampleRate))))
{
}

} // namespace engine

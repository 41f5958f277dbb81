#pragma once
// Renders one sounding of a recipe layer — an effect's layer, or one note of an instrument layer — and adds
// it into a clip's sample buffer: oscillator with pitch sweep, vibrato and phase modulation, envelope, series
// filters, a parallel formant bank, saturation, bit crushing, gain and pan.
#include "engine/audio/SoundRecipe.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

class LayerVoice
{
public:
    struct Params
    {
        float freq = 0.0f; // Hz the oscillator starts at
        float velocity = 1.0f;
        double noteSeconds = 0.0; // how long a note is held; 0 for an effect layer
        std::uint32_t seed = 1;
        float gain = 1.0f;
        float pan = 0.0f;
    };

    LayerVoice(const SoundRecipe::Layer& layer, const Params& params, int sampleRate);

    // Total frames this sounding lasts.
    std::size_t frames() const { return frames_; }
    // Adds the sound into the interleaved buffer (channels 1 or 2) starting at frame `at`; what falls past
    // the buffer's end is dropped.
    void addInto(std::vector<float>& buffer, int channels, std::size_t at) const;

private:
    const SoundRecipe::Layer& layer_;
    Params params_;
    int sampleRate_;
    std::size_t frames_;
    std::size_t releaseAt_;
};

} // namespace engine

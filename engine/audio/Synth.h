#pragma once
// Turns a SoundRecipe into an AudioClip: every layer and every note is rendered and mixed, then the echo, the
// loop fold (for tunes: the part that rings past the last bar is added onto the first, so the end joins the
// start sample for sample), the mix saturation, normalisation to the recipe's peak level and the fades.
// The result depends on nothing but the recipe: noise is seeded.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine
{

class Synth
{
public:
    explicit Synth(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    AudioClip render(const SoundRecipe& recipe) const;

    int sampleRate() const { return sampleRate_; }

private:
    int sampleRate_;
};

} // namespace engine

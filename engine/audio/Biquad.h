#pragma once
// A second-order filter (low-, high- or band-pass, the usual cookbook designs) or a gentle one-pole low- or
// high-pass in the same shape. set() may be called while running to sweep the frequency.
#include "engine/audio/SoundRecipe.h"

namespace engine
{

class Biquad
{
public:
    void set(SoundRecipe::Filter::Type type, float freq, float q, float sampleRate);
    float process(float x)
    {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

} // namespace engine

/*
 * Turns a filter type, cutoff and Q into the coefficients that process() runs on each sample. The
 * delay state is left alone, so set() can be called in mid-sound without restarting the filter.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Biquad::set(SoundRecipe::Filter::Type type, float freq, float q, float sampleRate)
{
    using Type = SoundRecipe::Filter::Type;
    // At 44100 Hz the cutoff is held between 10 and 19845 Hz, below half the sample rate.
    const double f = std::clamp<double>(freq, 10.0, 0.45 * sampleRate);
    if (type == Type::OnePoleLow || type == Type::OnePoleHigh)
    {
        // Low-pass output moves the fraction a of the way to the input on each sample. The
        // high-pass works on input differences, so a constant input dies away.
        const double a = 1.0 - std::exp(-2.0 * M_PI * f / sampleRate);
        if (type == Type::OnePoleLow)
        {
            b0_ = static_cast<float>(a);
            b1_ = 0.0f;
        }
        else
        {
            b0_ = static_cast<float>(1.0 - a);
            b1_ = static_cast<float>(-(1.0 - a));
        }
        b2_ = 0.0f;
        a1_ = static_cast<float>(-(1.0 - a));
        a2_ = 0.0f;
        return;
    }
    const double w = 2.0 * M_PI * f / sampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (type)
    {
    case Type::Lowpass:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = b0;
        break;
    case Type::Highpass:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = b0;
        break;
    default: // band-pass with 0 dB peak gain
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing by a0 here spares process() that division.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2.0 * cw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

} // namespace engine

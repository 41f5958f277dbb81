#pragma once
// A band-limited-enough oscillator for effects and music: sine from a table, saw and square with PolyBLEP
// edges (no harsh aliasing on leads), triangle, and seeded white noise so that every render is identical.
// The per-sample calls are defined in this header: they are the synthesiser's innermost loop.
#include "engine/audio/SoundRecipe.h"

#include <cstdint>

namespace engine
{

class Oscillator
{
public:
    Oscillator(SoundRecipe::Wave wave, float duty, std::uint32_t seed);

    // One sample. increment = frequency / sample rate (cycles per sample); offset shifts the phase by that
    // many cycles (phase modulation).
    float next(float increment, float offset = 0.0f);

    // sin(2 pi cycles) from a table, for any real number of cycles.
    static float sine(float cycles);

private:
    static constexpr int kTableSize = 2048;
    static const float* table();
    // The fractional part, for any sign; a truncating cast is much cheaper than floor() here.
    static float wrap(float x);
    // Smooths the jump of a saw or square at phase 0 over one sample on either side.
    static float polyBlep(float t, float dt);
    float noise();

    SoundRecipe::Wave wave_;
    float duty_;
    float phase_ = 0.0f;
    std::uint32_t state_;
    const float* table_;
};

inline float Oscillator::wrap(float x)
{
    x -= static_cast<float>(static_cast<long long>(x));
    return x < 0.0f ? x + 1.0f : x;
}

inline float Oscillator::sine(float cycles)
{
    static const float* const t = table();
    const float pos = wrap(cycles) * kTableSize;
    const int i = static_cast<int>(pos);
    const float frac = pos - static_cast<float>(i);
    return t[i] + (t[i + 1] - t[i]) * frac;
}

inline float Oscillator::polyBlep(float t, float dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Oscillator::noise()
{
    // xorshift32: fast, and the same sequence for the same seed everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
}

inline float Oscillator::next(float increment, float offset)
{
    if (wave_ == SoundRecipe::Wave::Noise)
    {
        return noise();
    }
    const float t = offset == 0.0f ? phase_ : wrap(phase_ + offset);
    float out = 0.0f;
    switch (wave_)
    {
    case SoundRecipe::Wave::Sine:
    {
        const float pos = t * kTableSize;
        const int i = static_cast<int>(pos);
        out = table_[i] + (table_[i + 1] - table_[i]) * (pos - static_cast<float>(i));
        break;
    }
    case SoundRecipe::Wave::Saw:
        out = 2.0f * t - 1.0f - polyBlep(t, increment);
        break;
    case SoundRecipe::Wave::Square:
        out =
            (t < duty_ ? 1.0f : -1.0f) + polyBlep(t, increment) - polyBlep(wrap(t - duty_ + 1.0f), increment);
        break;
    case SoundRecipe::Wave::Triangle:
        out = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
        break;
    case SoundRecipe::Wave::Noise:
        break;
    }
    phase_ += increment;
    if (phase_ >= 1.0f)
    {
        phase_ = wrap(phase_);
    }
    return out;
}

} // namespace engine

/*
 * Works out how long one sounding lasts, then synthesises it frame by frame and mixes it into a
 * buffer. Each frame goes through pitch, oscillator and envelope, series filters, formant bank,
 * drive, crush, end fade and pan, in that order. The constructor fixes the length and the release
 * point, and addInto() keeps all running state in locals, so each call starts the sound afresh.
 */
#include "engine/audio/LayerVoice.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// Filters recompute their coefficients this often while they sweep.
constexpr std::size_t kSweepBlock = 32;
// Every sounding ends with this short fade so that a cut never clicks.
constexpr float kEndFadeSeconds = 0.002f;

// Pairs a filter's settings, which stay in the layer, with the running state of this one sounding.
struct RunningFilter
{
    const SoundRecipe::Filter* spec;
    Biquad biquad;
};

// The sweep moves by equal ratios, as pitch is heard: from 400 to 1600 Hz over 1 s it is at 800 Hz
// after 0.5 s, and it stays at 1600 once the time is up. Without a target or a time the frequency
// is fixed.
float sweptFrequency(const SoundRecipe::Filter& f, float seconds)
{
    if (f.to <= 0.0f || f.time <= 0.0f)
    {
        return f.freq;
    }
    const float k = std::min(1.0f, seconds / f.time);
    return f.freq * std::pow(f.to / f.freq, k);
}

} // namespace

// The layer is held by reference and must outlive this object. A duration in the layer wins over
// the computed length. Otherwise an ADSR note held for 0.5 s with a 0.2 s release lasts 0.7 s, and
// its release starts at 0.5 s.
LayerVoice::LayerVoice(const SoundRecipe::Layer& layer, const Params& params, int sampleRate)
    : layer_(layer), params_(params), sampleRate_(sampleRate)
{
    const auto& env = layer.envelope;
    double seconds = layer.duration;
    double releaseStart = 0.0;
    if (env.exponential)
    {
        if (seconds <= 0.0)
        {
            seconds = env.attack + env.decay;
        }
        releaseStart = seconds;
    }
    else
    {
        if (seconds <= 0.0)
        {
            const double held = params.noteSeconds > 0.0 ? params.noteSeconds : env.attack + env.decay;
            seconds = held + env.release;
        }
        releaseStart = std::max(0.0, seconds - env.release);
    }
    frames_ = static_cast<std::size_t>(seconds * sampleRate);
    releaseAt_ = static_cast<std::size_t>(releaseStart * sampleRate);
}

void LayerVoice::addInto(std::vector<float>& buffer, int channels, std::size_t at) const
{
    const std::size_t bufferFrames = buffer.size() / static_cast<std::size_t>(channels);
    // Returning here also keeps the unsigned subtraction below from wrapping round.
    if (at >= bufferFrames)
    {
        return;
    }
    const std::size_t count = std::min(frames_, bufferFrames - at);
    const float sr = static_cast<float>(sampleRate_);
    const auto& l = layer_;

    Oscillator osc(l.wave, l.duty, params_.seed);
    Oscillator modulator(SoundRecipe::Wave::Sine, 0.5f, 1);
    Envelope env(l.envelope, sr, releaseAt_);

    std::vector<RunningFilter> series;
    for (const auto& f : l.filters)
    {
        series.push_back({&f, {}});
        series.back().biquad.set(f.type, f.freq, f.q, sr);
    }
    std::vector<RunningFilter> bank;
    for (const auto& f : l.formants)
    {
        bank.push_back({&f, {}});
        bank.back().biquad.set(SoundRecipe::Filter::Type::Bandpass, f.freq, f.q, sr);
    }
    auto sweeps = [](const std::vector<RunningFilter>& fs)
    { return std::any_of(fs.begin(), fs.end(), [](const RunningFilter& f) { return f.spec->to > 0.0f; }); };
    const bool filtersSweep = sweeps(series) || sweeps(bank);

    const float f0 = params_.freq;
    const float f1 = f0 * l.sweepRatio;
    const float sweepFrames = l.sweepTime * sr;
    const bool sweeping = l.sweepRatio != 1.0f && sweepFrames > 0.0f;
    // The glide advances by a constant step (linear) or factor (exponential) per sample until it arrives.
    const auto sweepEnd = static_cast<std::size_t>(sweepFrames);
    // A glide from 200 Hz with ratio 0.5 over 0.1 s takes 4410 samples at 44100 Hz. The linear
    // step is then -100/4410 Hz, and the exponential factor is the 4410th root of 0.5.
    const float linearStep = sweeping ? (f1 - f0) / sweepFrames : 0.0f;
    const float ratioStep = sweeping ? std::pow(l.sweepRatio, 1.0f / sweepFrames) : 1.0f;
    float sweptFreq = f0;
    // The modulation index falls to a thousandth of its start over fmDecay seconds.
    const float fmDecayFactor = l.fmDecay > 0.0f ? std::pow(10.0f, -3.0f / (l.fmDecay * sr)) : 1.0f;
    float fmIndex = l.fmIndex;
    const float vibratoIncrement = l.vibratoRate / sr;
    float vibratoPhase = 0.0f;
    // Scales the tanh curve so that an input of 1 still comes out as 1, whatever the drive.
    const float driveNorm = l.drive > 0.0f ? 1.0f / std::tanh(l.drive) : 1.0f;
    // A crush rate of 11025 Hz at 44100 Hz holds each value for 4 frames; 1 means no holding.
    const std::size_t holdFrames =
        l.crushRate > 0.0f ? std::max<std::size_t>(1, static_cast<std::size_t>(sr / l.crushRate)) : 1;
    // With 8 bits there are 128 steps between 0 and 1. Zero turns the rounding off.
    const float crushSteps = l.crushBits > 0 ? std::exp2(static_cast<float>(l.crushBits - 1)) : 0.0f;
    float held = 0.0f;
    // At 44100 Hz this is 89 frames, or the whole sounding if that is shorter.
    const std::size_t fadeFrames = std::min(frames_, static_cast<std::size_t>(kEndFadeSeconds * sr) + 1);

    const float amp = params_.velocity * params_.gain * l.gain;
    // Pan -1 to 1 becomes an angle from 0 to a quarter circle. In the centre both sides get about
    // 0.707, so the power stays equal as a sound moves across. Mono ignores pan.
    const float angle = (std::clamp(params_.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * static_cast<float>(M_PI);
    const float leftGain = channels == 2 ? amp * std::cos(angle) : amp;
    const float rightGain = amp * std::sin(angle);

    // Everything the loop reads is copied to locals first: the compiler cannot keep fields of the layer in
    // registers across the stores into the float buffer (they might alias).
    const float invSr = 1.0f / sr;
    const bool linear = l.sweepLinear;
    // Semitones become octaves for exp2(), so a depth of 12 reaches a full octave.
    const float vibratoDepth = l.vibratoDepth / 12.0f;
    const bool fm = l.fmRatio > 0.0f;
    const float fmRatio = l.fmRatio;
    const float drive = l.drive;
    const bool crush = holdFrames > 1 || crushSteps > 0.0f;
    const std::size_t total = frames_;
    const float fadeScale = 1.0f / static_cast<float>(fadeFrames);
    const bool stereo = channels == 2;
    const bool hasBank = !bank.empty();
    constexpr float kInvTwoPi = 1.0f / (2.0f * static_cast<float>(M_PI));

    float* out = buffer.data() + at * static_cast<std::size_t>(channels);
    for (std::size_t n = 0; n < count; ++n)
    {
        // Frame 0 is skipped because the filters were set to their starting frequencies above.
        if (filtersSweep && n % kSweepBlock == 0 && n > 0)
        {
            const float t = static_cast<float>(n) * invSr;
            for (auto& f : series)
            {
                f.biquad.set(f.spec->type, sweptFrequency(*f.spec, t), f.spec->q, sr);
            }
            for (auto& f : bank)
            {
                f.biquad.set(SoundRecipe::Filter::Type::Bandpass, sweptFrequency(*f.spec, t), f.spec->q, sr);
            }
        }
        float freq = f0;
        if (sweeping)
        {
            if (n < sweepEnd)
            {
                sweptFreq = linear ? sweptFreq + linearStep : sweptFreq * ratioStep;
            }
            freq = sweptFreq;
        }
        // Vibrato changes only this frame's frequency, not sweptFreq, so the wobble does not build
        // up in the glide.
        if (vibratoDepth > 0.0f)
        {
            freq *= std::exp2(vibratoDepth * Oscillator::sine(vibratoPhase));
            vibratoPhase += vibratoIncrement;
        }
        const float increment = freq * invSr;
        float offset = 0.0f;
        if (fm)
        {
            // The modulator follows the swept and vibrated pitch, which keeps its ratio to the
            // carrier. The index is in radians and the oscillator's phase in cycles, hence the
            // division by two pi.
            offset = fmIndex * modulator.next(increment * fmRatio) * kInvTwoPi;
            fmIndex *= fmDecayFactor;
        }
        float s = osc.next(increment, offset) * env.next();
        for (auto& f : series)
        {
            s = f.biquad.process(s);
        }
        if (hasBank)
        {
            float sum = 0.0f;
            for (auto& f : bank)
            {
                // Every formant filter hears the same input, and their weighted sum replaces the
                // signal.
                sum += f.spec->gain * f.biquad.process(s);
            }
            s = sum;
        }
        if (drive > 0.0f)
        {
            s = std::tanh(s * drive) * driveNorm;
        }
        if (crush)
        {
            if (n % holdFrames == 0)
            {
                held = crushSteps > 0.0f ? std::round(s * crushSteps) / crushSteps : s;
            }
            s = held;
        }
        // The gain runs from 1 at the first faded frame down to 1/fadeFrames at the last, counted
        // from the sounding's own end.
        if (n + fadeFrames >= total)
        {
            s *= static_cast<float>(total - n) * fadeScale;
        }
        if (stereo)
        {
            // Samples are added, not assigned, so that layers and overlapping notes mix in one
            // buffer.
            out[2 * n] += s * leftGain;
            out[2 * n + 1] += s * rightGain;
        }
        else
        {
            out[n] += s * leftGain;
        }
    }
}

} // namespace engine

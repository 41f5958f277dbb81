/*
 * Renders a recipe into one buffer of interleaved float samples. Each recipe layer, and each
 * instrument layer of each frequency in a note, first becomes a LayerVoice with a start frame,
 * because a clip without a set length is sized from the voice that ends last. The voices are then
 * summed, and the mix goes through echo, loop fold, saturation, offset removal or fades, and peak
 * scaling. The order matters: the fold has to carry the echo's tail, and scaling comes last so
 * that no later step moves the peak.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/LayerVoice.h"
#include "engine/audio/Pitch.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// A voice waiting to be mixed; `at` counts frames, not interleaved samples.
struct Sounding
{
    LayerVoice voice;
    std::size_t at;
};

// Hashes the recipe's seed with a voice's running number, so the voices get differing seeds while
// the same recipe gives the same ones again. A zero result becomes 1.
std::uint32_t mixSeed(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t h = a ^ (b * 0x9e3779b9u);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h != 0 ? h : 1;
}

// A feedback delay per channel; the right channel's is a little longer so that repeats spread.
void applyEcho(std::vector<float>& buffer, int channels, const SoundRecipe::Echo& echo, int sampleRate)
{
    const std::size_t frames = buffer.size() / static_cast<std::size_t>(channels);
    for (int c = 0; c < channels; ++c)
    {
        const double delaySeconds = echo.delay * (c == 1 ? 1.07 : 1.0);
        // At least one frame, so that wet[n - d] below is a value already computed.
        const std::size_t d = std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * sampleRate));
        std::vector<float> wet(frames, 0.0f);
        // A unit impulse at frame 0 gives 1 at d, feedback at 2d and feedback squared at 3d. The
        // buffer stays dry until wet is complete, so mix scales each repeat once and is not fed
        // back.
        for (std::size_t n = d; n < frames; ++n)
        {
            wet[n] = buffer[(n - d) * channels + c] + echo.feedback * wet[n - d];
        }
        for (std::size_t n = 0; n < frames; ++n)
        {
            buffer[n * channels + c] += echo.mix * wet[n];
        }
    }
}

} // namespace

AudioClip Synth::render(const SoundRecipe& recipe) const
{
    const int channels = recipe.channels;
    const double sr = sampleRate_;
    const float transpose = Pitch::ratio(recipe.transpose);

    std::vector<Sounding> soundings;
    // Runs on through layers and tracks, so inserting a layer changes the seeds of all voices
    // after it.
    std::uint32_t index = 0;
    for (const auto& layer : recipe.layers)
    {
        LayerVoice::Params p;
        p.freq = layer.freq * transpose;
        p.seed = mixSeed(recipe.seed, ++index);
        p.pan = layer.pan;
        soundings.push_back({LayerVoice(layer, p, sampleRate_), static_cast<std::size_t>(layer.start * sr)});
    }
    // Without tracks bpm may still be 0, and stepSeconds() divides by it.
    const double stepSeconds = recipe.tracks.empty() ? 0.0 : recipe.stepSeconds();
    for (const auto& track : recipe.tracks)
    {
        for (const auto& note : track.notes)
        {
            for (float noteFreq : note.freqs)
            {
                for (const auto& layer : track.instrument)
                {
                    LayerVoice::Params p;
                    // A fixed layer frequency wins over the note: with freq 0 and ratio 2, a 440
                    // Hz note sounds at 880 Hz.
                    p.freq = (layer.freq > 0.0f ? layer.freq : noteFreq * layer.ratio) * transpose;
                    p.velocity = note.velocity;
                    // At 120 bpm and 4 steps per beat a step is 0.125 s, so a 2-step note with
                    // gate 0.9 is held for 0.225 s.
                    p.noteSeconds = note.length * stepSeconds * track.gate;
                    p.seed = mixSeed(recipe.seed, ++index);
                    p.gain = track.gain;
                    p.pan = std::clamp(track.pan + layer.pan, -1.0f, 1.0f);
                    // Steps land on the nearest sample of an exact grid, so the loop length is exact too.
                    const double start = std::round(note.step * stepSeconds * sr) + layer.start * sr;
                    soundings.push_back({LayerVoice(layer, p, sampleRate_), static_cast<std::size_t>(start)});
                }
            }
        }
    }

    std::size_t loopFrames = 0;
    std::size_t frames = 0;
    if (recipe.loop)
    {
        // Rounded once from the whole length, so step rounding does not add up: 64 steps of 0.125
        // s at 44100 Hz are 352800 frames.
        loopFrames = static_cast<std::size_t>(std::round(recipe.totalSteps() * stepSeconds * sr));
        frames = loopFrames + static_cast<std::size_t>(recipe.loopTail * sr);
    }
    else if (recipe.length > 0.0f)
    {
        frames = static_cast<std::size_t>(recipe.length * sr);
    }
    else
    {
        for (const auto& s : soundings)
        {
            frames = std::max(frames, s.at + s.voice.frames());
        }
        if (recipe.echo.delay > 0.0f)
        {
            // Room for the repeats to die away (to about -40 dB).
            const double repeats =
                recipe.echo.feedback > 0.0f ? std::log(0.01) / std::log(recipe.echo.feedback) : 1;
            // With feedback 0.5 the repeats come to about 6.6, so a 0.25 s delay adds about 1.66
            // s.
            frames += static_cast<std::size_t>(recipe.echo.delay * std::clamp(repeats, 1.0, 8.0) * sr);
        }
    }

    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = sampleRate_;
    clip.channels = channels;
    clip.loops = recipe.loop;
    clip.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    for (const auto& s : soundings)
    {
        s.voice.addInto(clip.samples, channels, s.at);
    }
    if (recipe.echo.delay > 0.0f)
    {
        applyEcho(clip.samples, channels, recipe.echo, sampleRate_);
    }

    if (recipe.loop)
    {
        // Fold everything past the loop end back onto the head (repeatedly if the tail is longer than the
        // loop), as it would sound when the tune repeats for ever.
        const std::size_t loopSamples = loopFrames * static_cast<std::size_t>(channels);
        // i walks the tail while j walks the head and wraps. Both start on a frame boundary, so
        // left stays on left.
        for (std::size_t i = loopSamples, j = 0; i < clip.samples.size(); ++i, ++j)
        {
            if (j == loopSamples)
            {
                j = 0;
            }
            clip.samples[j] += clip.samples[i];
        }
        clip.samples.resize(loopSamples);
    }

    if (recipe.drive > 0.0f)
    {
        // The loudest sample enters tanh as exactly the drive amount, so this factor brings it
        // back to 1.
        const float norm = 1.0f / std::tanh(recipe.drive);
        // Bringing the peak to 1 first makes the saturation independent of how many voices were
        // summed; the floor avoids dividing by zero on silence.
        const float in = 1.0f / std::max(1e-6f, clip.peak());
        for (float& s : clip.samples)
        {
            s = std::tanh(s * in * recipe.drive) * norm;
        }
    }

    if (recipe.loop)
    {
        // Take out any offset (the saturation can add one) so the seam has no step.
        const std::size_t loopSamples = clip.samples.size();
        for (int c = 0; c < channels; ++c)
        {
            double sum = 0.0;
            for (std::size_t n = static_cast<std::size_t>(c); n < loopSamples; n += channels)
            {
                sum += clip.samples[n];
            }
            const float mean = static_cast<float>(sum / static_cast<double>(loopFrames));
            for (std::size_t n = static_cast<std::size_t>(c); n < loopSamples; n += channels)
            {
                clip.samples[n] -= mean;
            }
        }
    }

    // One-shots only, since a fade would make a loop dip at its seam.
    if (!recipe.loop && recipe.fade > 0.0f)
    {
        const std::size_t total = clip.frames();
        // Half the clip at most, so the two ramps never overlap.
        const std::size_t fadeFrames = std::min(total / 2, static_cast<std::size_t>(recipe.fade * sr));
        for (std::size_t n = 0; n < fadeFrames; ++n)
        {
            const float g = static_cast<float>(n) / static_cast<float>(fadeFrames);
            for (int c = 0; c < channels; ++c)
            {
                clip.samples[n * channels + c] *= g;
                clip.samples[(total - 1 - n) * channels + c] *= g;
            }
        }
    }

    // Measured after the fades, which may have lowered the loudest sample. Silence is left as it
    // is.
    const float peak = clip.peak();
    if (peak > 0.0f)
    {
        // Decibels to amplitude: -6 dB gives about 0.501.
        const float scale = std::pow(10.0f, recipe.peakDb / 20.0f) / peak;
        for (float& s : clip.samples)
        {
            s *= scale;
        }
    }
    return clip;
}

} // namespace engine

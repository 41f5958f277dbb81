#pragma once
// One sound described as data, as read from content/sounds.json: either layers (each an oscillator or noise
// with an envelope, a pitch sweep, filters, distortion) mixed into a one-shot effect, or tracks of notes on a
// tempo (each note played by an instrument made of layers), optionally looping on whole bars. parse() checks
// every key and value and names the offending one in its error, so a typo in the content is caught at load.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A recipe that cannot be used; the message names the clip and the key.
class RecipeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SoundRecipe
{
public:
    enum class Wave
    {
        Sine,
        Square,
        Saw,
        Triangle,
        Noise
    };

    // Attack ramps up, then either an ADSR (linear decay to the sustain level, held, linear release at the
    // end) or an exponential fall that loses 60 dB over `decay` seconds.
    struct Envelope
    {
        bool exponential = false;
        float attack = 0.002f;
        float decay = 0.1f;
        float sustain = 0.0f;
        float release = 0.02f;
    };

    struct Filter
    {
        enum class Type
        {
            Lowpass,
            Highpass,
            Bandpass,
            OnePoleLow,
            OnePoleHigh
        };
        Type type = Type::Lowpass;
        float freq = 1000.0f;
        float to = 0.0f; // sweep target in Hz over `time`; 0 keeps freq
        float time = 0.0f;
        float q = 0.707f;
        float gain = 1.0f; // weight of a formant band
    };

    struct Layer
    {
        Wave wave = Wave::Sine;
        float freq = 0.0f;       // Hz; 0 = the note's frequency (instrument layers)
        float ratio = 1.0f;      // multiple of the note's frequency when freq is 0
        float duty = 0.5f;       // square waves
        float sweepRatio = 1.0f; // the pitch glides to freq * sweepRatio over sweepTime
        float sweepTime = 0.0f;
        bool sweepLinear = false;
        float vibratoRate = 0.0f;
        float vibratoDepth = 0.0f; // semitones
        float fmRatio = 0.0f;      // phase modulation by a sine at freq * fmRatio; 0 = off
        float fmIndex = 0.0f;
        float fmDecay = 0.0f;  // seconds for the index to fall 60 dB; 0 = constant
        float start = 0.0f;    // seconds into the clip or note
        float duration = 0.0f; // total seconds; 0 = from the envelope (or the note's length)
        Envelope envelope;
        std::vector<Filter> filters;  // in series
        std::vector<Filter> formants; // band-passes in parallel, after the series filters
        float drive = 0.0f;           // tanh saturation amount
        int crushBits = 0;
        float crushRate = 0.0f; // Hz of sample-and-hold; 0 = off
        float gain = 1.0f;
        float pan = 0.0f; // -1 left .. 1 right (stereo clips)
    };

    struct Note
    {
        int step = 0;
        int length = 1; // steps
        std::vector<float> freqs;
        float velocity = 0.8f;
    };

    struct Track
    {
        std::vector<Layer> instrument;
        std::vector<Note> notes; // already repeated over the whole sequence
        float gate = 0.9f;       // share of the note's steps before the release
        float gain = 1.0f;
        float pan = 0.0f;
    };

    struct Echo
    {
        float delay = 0.0f; // seconds; 0 = off
        float feedback = 0.0f;
        float mix = 0.0f;
    };

    std::string name;
    int channels = 1;
    float peakDb = -6.0f;   // the clip is scaled so its peak sits here
    float fade = 0.003f;    // fade in and out of one-shots
    float length = 0.0f;    // seconds; 0 = until the last sound ends
    float transpose = 0.0f; // semitones applied to every oscillator
    std::uint32_t seed = 0; // noise; every clip is deterministic
    float drive = 0.0f;     // saturation of the whole mix
    Echo echo;
    std::vector<Layer> layers;

    float bpm = 0.0f;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    int bars = 0;
    bool loop = false;     // the clip is exactly `bars` long and joins its start
    float loopTail = 2.0f; // seconds rendered past the loop end and folded onto the head
    std::vector<Track> tracks;

    // Reads one clip's recipe; throws RecipeError.
    static SoundRecipe parse(std::string_view name, const nlohmann::json& recipe);

    int totalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
    double stepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
};

} // namespace engine

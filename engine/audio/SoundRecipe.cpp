/*
 * Turns a JSON recipe into a SoundRecipe, or throws RecipeError with the path of the offending
 * member. SoundRecipe::parse() reads the top level and hands nested objects to the parse helpers,
 * each of which wraps its object in its own ObjectReader. The reader remembers the keys it was
 * asked for, and finish() refuses the rest, so a new key must be read before finish() is called.
 * Tracks go one stage further: their pattern text becomes tokens, and the tokens are repeated over
 * the sequence and merged into notes.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/Pitch.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace engine
{

namespace
{

using nlohmann::json;

// Reads the members of one JSON object, refusing unknown keys and values of the wrong kind or range.
class ObjectReader
{
public:
    // Holds a reference to the object, so the JSON must outlive the reader. The path is the prefix
    // of the error messages, such as "name.layers[0]".
    ObjectReader(const json& object, std::string path) : object_(object), path_(std::move(path))
    {
        if (!object_.is_object())
        {
            fail("must be an object");
        }
    }

    // Being noreturn, it lets callers use a pointer straight after a failed null check, as
    // parseTrack() does with the instrument.
    [[noreturn]] void fail(const std::string& what) const { throw RecipeError(path_ + ": " + what); }
    std::string pathOf(std::string_view key) const { return path_ + "." + std::string(key); }

    const json* get(std::string_view key)
    {
        // The key is recorded even when it is absent, because finish() compares against what was
        // asked for, not what was found. A member that is present but null comes back as a
        // non-null pointer, so the typed readers refuse it instead of using their fallback.
        seen_.insert(std::string(key));
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // The fallback is returned as it is, without the range check, so a caller can pass a value
    // outside the range to mean "not given".
    float number(std::string_view key, float fallback, float lo, float hi)
    {
        const json* v = get(key);
        if (v == nullptr)
        {
            return fallback;
        }
        if (!v->is_number())
        {
            throw RecipeError(pathOf(key) + ": must be a number");
        }
        const double d = v->get<double>();
        // Every comparison with NaN is false, so the range test alone would let it through. The
        // check is made on the double, before narrowing to float.
        if (!std::isfinite(d) || d < lo || d > hi)
        {
            throw RecipeError(pathOf(key) + ": must be between " + trim(lo) + " and " + trim(hi));
        }
        return static_cast<float>(d);
    }

    bool flag(std::string_view key, bool fallback)
    {
        const json* v = get(key);
        if (v == nullptr)
        {
            return fallback;
        }
        if (!v->is_boolean())
        {
            throw RecipeError(pathOf(key) + ": must be true or false");
        }
        return v->get<bool>();
    }

    std::string text(std::string_view key, std::string fallback)
    {
        const json* v = get(key);
        if (v == nullptr)
        {
            return fallback;
        }
        if (!v->is_string())
        {
            throw RecipeError(pathOf(key) + ": must be a string");
        }
        return v->get<std::string>();
    }

    // A frequency given in Hz or as a note name.
    float frequency(std::string_view key, float fallback)
    {
        // A written 0 is refused, so callers can pass a fallback of 0 and read it back as "no
        // frequency given".
        const json* v = get(key);
        if (v == nullptr)
        {
            return fallback;
        }
        if (v->is_string())
        {
            auto hz = Pitch::parseNote(v->get<std::string>());
            if (!hz)
            {
                throw RecipeError(pathOf(key) + ": '" + v->get<std::string>() + "' is not a note name");
            }
            return *hz;
        }
        // The type test comes first, because get<double>() throws the JSON library's own exception
        // on a value such as an array.
        if (!v->is_number() || v->get<double>() <= 0.0 || v->get<double>() > 22000.0)
        {
            throw RecipeError(pathOf(key) + ": must be a note name or a frequency in Hz (0..22000]");
        }
        return v->get<float>();
    }

    // Call last: every member must have been asked for.
    void finish() const
    {
        // Covers this object's own keys only; nested objects need a reader and a finish() of their
        // own. A misspelt "atack" is reported here instead of silently leaving the default.
        for (const auto& [key, value] : object_.items())
        {
            if (!seen_.count(key))
            {
                throw RecipeError(pathOf(key) + ": unknown key");
            }
        }
    }

    const std::string& path() const { return path_; }

private:
    static std::string trim(float v)
    {
        // std::to_string writes six decimals: "0.500000" becomes "0.5", and "22000.000000" becomes
        // "22000." and then "22000". The zeros before the point survive because the search stops
        // at the point.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
        {
            s.pop_back();
        }
        return s;
    }

    const json& object_;
    std::string path_;
    // Keys requested through get(), whether or not the object has them.
    std::set<std::string> seen_;
};

// The fallbacks are the struct's own initial values, so an empty object gives the default
// envelope. All four numbers are accepted with either shape.
SoundRecipe::Envelope parseEnvelope(const json& j, const std::string& path)
{
    ObjectReader r(j, path);
    SoundRecipe::Envelope e;
    const std::string shape = r.text("shape", "adsr");
    if (shape != "adsr" && shape != "exp")
    {
        r.fail("shape must be \"adsr\" or \"exp\"");
    }
    e.exponential = shape == "exp";
    e.attack = r.number("attack", e.attack, 0.0f, 10.0f);
    e.decay = r.number("decay", e.decay, 0.0005f, 30.0f);
    e.sustain = r.number("sustain", e.sustain, 0.0f, 1.0f);
    e.release = r.number("release", e.release, 0.0f, 10.0f);
    r.finish();
    return e;
}

// A filter without a type is a lowpass. Leaving out "to" or "time" stores 0, the same as writing
// 0.
SoundRecipe::Filter parseFilter(const json& j, const std::string& path)
{
    ObjectReader r(j, path);
    SoundRecipe::Filter f;
    const std::string type = r.text("type", "lowpass");
    using Type = SoundRecipe::Filter::Type;
    if (type == "lowpass")
    {
        f.type = Type::Lowpass;
    }
    else if (type == "highpass")
    {
        f.type = Type::Highpass;
    }
    else if (type == "bandpass")
    {
        f.type = Type::Bandpass;
    }
    else if (type == "onepole-low")
    {
        f.type = Type::OnePoleLow;
    }
    else if (type == "onepole-high")
    {
        f.type = Type::OnePoleHigh;
    }
    else
    {
        r.fail("type must be lowpass, highpass, bandpass, onepole-low or onepole-high");
    }
    f.freq = r.number("freq", f.freq, 10.0f, 20000.0f);
    f.to = r.number("to", 0.0f, 0.0f, 20000.0f);
    f.time = r.number("time", 0.0f, 0.0f, 30.0f);
    f.q = r.number("q", f.q, 0.1f, 50.0f);
    f.gain = r.number("gain", f.gain, 0.0f, 10.0f);
    r.finish();
    return f;
}

// Accepts nothing, one object or a list, and returns a list in each case. An empty list is allowed
// here, unlike in parseLayers(). Error paths count entries from zero, as in "filter[1]".
std::vector<SoundRecipe::Filter> parseFilters(const json* j, const std::string& path)
{
    std::vector<SoundRecipe::Filter> filters;
    if (j == nullptr)
    {
        return filters;
    }
    if (j->is_object())
    {
        filters.push_back(parseFilter(*j, path));
        return filters;
    }
    if (!j->is_array())
    {
        throw RecipeError(path + ": must be a filter object or a list of them");
    }
    for (std::size_t i = 0; i < j->size(); ++i)
    {
        filters.push_back(parseFilter((*j)[i], path + "[" + std::to_string(i) + "]"));
    }
    return filters;
}

// Reads one layer, for an effect or for a track's instrument. Whether a missing frequency is
// acceptable depends on which, so the callers check that and not this function.
SoundRecipe::Layer parseLayer(const json& j, const std::string& path)
{
    ObjectReader r(j, path);
    SoundRecipe::Layer l;
    const std::string wave = r.text("wave", "sine");
    using Wave = SoundRecipe::Wave;
    if (wave == "sine")
    {
        l.wave = Wave::Sine;
    }
    else if (wave == "square")
    {
        l.wave = Wave::Square;
    }
    else if (wave == "saw")
    {
        l.wave = Wave::Saw;
    }
    else if (wave == "triangle")
    {
        l.wave = Wave::Triangle;
    }
    else if (wave == "noise")
    {
        l.wave = Wave::Noise;
    }
    else
    {
        r.fail("wave must be sine, square, saw, triangle or noise");
    }
    // 0 marks a layer without its own frequency. It must be read before the sweep, which divides
    // by it.
    l.freq = r.frequency("freq", 0.0f);
    l.ratio = r.number("ratio", 1.0f, 0.01f, 64.0f);
    l.duty = r.number("duty", l.duty, 0.01f, 0.99f);
    if (const json* sweep = r.get("sweep"))
    {
        ObjectReader s(*sweep, r.pathOf("sweep"));
        const bool hasTo = s.get("to") != nullptr;
        const bool hasBy = s.get("by") != nullptr;
        // The two flags are equal when both or neither are given, and both cases are refused.
        // Asking for the keys above also marks them as known for finish().
        if (hasTo == hasBy)
        {
            s.fail("give either \"to\" (a frequency, with the layer's freq) or \"by\" (semitones)");
        }
        if (hasTo)
        {
            if (l.freq <= 0.0f)
            {
                s.fail("\"to\" needs the layer's own freq; use \"by\" on note-driven layers");
            }
            // The sweep is stored as a ratio in both forms: from 440 to 880 Hz gives 2, just as
            // "by": 12 does below. The check above keeps the divisor positive.
            l.sweepRatio = s.frequency("to", 0.0f) / l.freq;
        }
        else
        {
            // The fallback of 0 is never used, since "by" is known to be present here. Negative
            // values sweep down: -12 gives 0.5.
            l.sweepRatio = Pitch::ratio(s.number("by", 0.0f, -96.0f, 96.0f));
        }
        l.sweepTime = s.number("time", 0.05f, 0.0005f, 30.0f);
        const std::string curve = s.text("curve", "exp");
        if (curve != "exp" && curve != "linear")
        {
            s.fail("curve must be \"exp\" or \"linear\"");
        }
        l.sweepLinear = curve == "linear";
        s.finish();
    }
    if (const json* vib = r.get("vibrato"))
    {
        ObjectReader v(*vib, r.pathOf("vibrato"));
        // These fallbacks apply only when a vibrato object is present; without one the layer keeps
        // the struct's initial values. The same holds for fm and crush below.
        l.vibratoRate = v.number("rate", 5.0f, 0.0f, 100.0f);
        l.vibratoDepth = v.number("depth", 0.3f, 0.0f, 12.0f);
        v.finish();
    }
    if (const json* fm = r.get("fm"))
    {
        ObjectReader f(*fm, r.pathOf("fm"));
        l.fmRatio = f.number("ratio", 1.0f, 0.01f, 32.0f);
        l.fmIndex = f.number("index", 1.0f, 0.0f, 50.0f);
        l.fmDecay = f.number("decay", 0.0f, 0.0f, 30.0f);
        f.finish();
    }
    l.start = r.number("start", 0.0f, 0.0f, 60.0f);
    l.duration = r.number("duration", 0.0f, 0.0f, 60.0f);
    if (const json* env = r.get("envelope"))
    {
        l.envelope = parseEnvelope(*env, r.pathOf("envelope"));
    }
    // Both members take the same filter syntax but are kept in separate lists.
    l.filters = parseFilters(r.get("filter"), r.pathOf("filter"));
    l.formants = parseFilters(r.get("formants"), r.pathOf("formants"));
    l.drive = r.number("drive", 0.0f, 0.0f, 50.0f);
    if (const json* crush = r.get("crush"))
    {
        ObjectReader c(*crush, r.pathOf("crush"));
        // The cast drops the fraction, so 7.9 bits becomes 7.
        l.crushBits = static_cast<int>(c.number("bits", 0.0f, 0.0f, 16.0f));
        l.crushRate = c.number("rate", 0.0f, 0.0f, 44100.0f);
        c.finish();
    }
    l.gain = r.number("gain", 1.0f, 0.0f, 10.0f);
    l.pan = r.number("pan", 0.0f, -1.0f, 1.0f);
    r.finish();
    return l;
}

// Serves both an effect's "layers" and a track's "instrument". An empty list is refused, so the
// result holds at least one layer.
std::vector<SoundRecipe::Layer> parseLayers(const json& j, const std::string& path)
{
    std::vector<SoundRecipe::Layer> layers;
    if (j.is_object())
    {
        layers.push_back(parseLayer(j, path));
        return layers;
    }
    if (!j.is_array() || j.empty())
    {
        throw RecipeError(path + ": must be a layer object or a non-empty list of them");
    }
    for (std::size_t i = 0; i < j.size(); ++i)
    {
        layers.push_back(parseLayer(j[i], path + "[" + std::to_string(i) + "]"));
    }
    return layers;
}

// One step of a pattern: "." rest, "-" holds the previous note, "x"/"X" a hit at the track's pitch
// (X accented), or notes such as "D4", "D4!" (accented), "D4+F4+A4" (a chord).
struct Token
{
    enum class Kind
    {
        Rest,
        Tie,
        Hit
    } kind = Kind::Rest;
    // One frequency per note of a chord. An x hit holds the track's pitch, which is 0 when the
    // track gives none.
    std::vector<float> freqs;
    bool accent = false;
};

// The token must not be empty, because back() is called on it; parsePattern() passes only runs of
// at least one character. Note names are case-sensitive, so "d4" is refused.
Token parseToken(std::string_view token, float pitch, const std::string& path)
{
    Token t;
    if (token == ".")
    {
        return t;
    }
    if (token == "-")
    {
        t.kind = Token::Kind::Tie;
        return t;
    }
    t.kind = Token::Kind::Hit;
    if (token == "x" || token == "X")
    {
        t.accent = token == "X";
        // The pitch is not checked here, since only parseTrack() knows whether the instrument's
        // layers need it.
        t.freqs.push_back(pitch);
        return t;
    }
    // The mark is removed before the chord is split, so "D4+F4!" accents both notes.
    if (token.back() == '!')
    {
        t.accent = true;
        token.remove_suffix(1);
    }
    while (!token.empty())
    {
        // For "D4+F4+A4" the first pass takes "D4" and leaves "F4+A4"; the last finds no plus, so
        // substr() takes all that remains and the loop ends.
        const std::size_t plus = token.find('+');
        const std::string_view part = token.substr(0, plus);
        auto hz = Pitch::parseNote(part);
        if (!hz)
        {
            throw RecipeError(path + ": '" + std::string(part) + "' is not a note, x, X, . or -");
        }
        t.freqs.push_back(*hz);
        token = plus == std::string_view::npos ? std::string_view{} : token.substr(plus + 1);
    }
    return t;
}

std::vector<Token> parsePattern(const json& j, float pitch, const std::string& path)
{
    std::string text;
    if (j.is_string())
    {
        text = j.get<std::string>();
    }
    else if (j.is_array())
    {
        for (const auto& part : j)
        {
            if (!part.is_string())
            {
                throw RecipeError(path + ": every part must be a string");
            }
            // The added space keeps the last step of one part from joining the first step of the
            // next.
            text += part.get<std::string>() + " ";
        }
    }
    else
    {
        throw RecipeError(path + ": must be a string of steps or a list of them");
    }
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size())
    {
        // Bar lines count as blanks, so ". D4 | -" is three steps and bars may be drawn anywhere
        // between steps.
        const std::size_t begin = text.find_first_not_of(" \t\n|", at);
        if (begin == std::string::npos)
        {
            break;
        }
        // The last step has no separator after it; the search then returns npos, and min() turns
        // that into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\n|", begin), text.size());
        // Steps are numbered from 1 in messages. The view into text is safe to pass because the
        // token keeps only numbers.
        tokens.push_back(parseToken(std::string_view(text).substr(begin, end - begin), pitch,
                                    path + " step " + std::to_string(tokens.size() + 1)));
        at = end;
    }
    if (tokens.empty())
    {
        throw RecipeError(path + ": has no steps");
    }
    return tokens;
}

// Reads one track and lays its pattern out over totalSteps. The pitch must be read before the
// pattern, because x hits take their frequency from it while the text is parsed.
SoundRecipe::Track parseTrack(const json& j, const std::string& path, int totalSteps)
{
    ObjectReader r(j, path);
    SoundRecipe::Track t;
    const json* instrument = r.get("instrument");
    if (instrument == nullptr)
    {
        r.fail("needs an instrument");
    }
    t.instrument = parseLayers(*instrument, r.pathOf("instrument"));
    const float pitch = r.frequency("pitch", 0.0f);
    t.gate = r.number("gate", t.gate, 0.05f, 1.0f);
    t.gain = r.number("gain", 1.0f, 0.0f, 10.0f);
    t.pan = r.number("pan", 0.0f, -1.0f, 1.0f);
    const json* pattern = r.get("pattern");
    if (pattern == nullptr)
    {
        r.fail("needs a pattern");
    }
    const std::vector<Token> tokens = parsePattern(*pattern, pitch, r.pathOf("pattern"));
    r.finish();
    // The pattern has to fit a whole number of times: 16 steps fit into 64, while 12 leave 4 over
    // and are refused. parsePattern() never returns an empty list, so the divisor is not zero.
    if (totalSteps % static_cast<int>(tokens.size()) != 0)
    {
        r.fail("the pattern has " + std::to_string(tokens.size()) + " steps, which does not divide the " +
               std::to_string(totalSteps) + " steps of the sequence");
    }
    for (int step = 0; step < totalSteps; ++step)
    {
        const Token& token = tokens[static_cast<std::size_t>(step) % tokens.size()];
        // A tie lengthens the last note only if that note reaches exactly to this step. "D4 - - ."
        // gives a note at step 0 with length 3. A tie after a rest, or at the very start, adds
        // nothing. As the steps run on across repeats, a pattern that opens with a tie can extend
        // the last note of the previous pass.
        if (token.kind == Token::Kind::Tie && !t.notes.empty() &&
            t.notes.back().step + t.notes.back().length == step)
        {
            ++t.notes.back().length;
        }
        else if (token.kind == Token::Kind::Hit)
        {
            for (float f : token.freqs)
            {
                // Only an x hit on a track without a pitch carries 0. It is still fine if each
                // instrument layer has its own frequency or is noise.
                const bool needsPitch = f <= 0.0f;
                for (const auto& layer : t.instrument)
                {
                    if (needsPitch && layer.freq <= 0.0f && layer.wave != SoundRecipe::Wave::Noise)
                    {
                        r.fail("x hits need a \"pitch\" or layers with their own freq");
                    }
                }
            }
            // A hit starts one step long and grows through the ties that follow. Accented hits get
            // 1.0, the others 0.8.
            t.notes.push_back({step, 1, token.freqs, token.accent ? 1.0f : 0.8f});
        }
    }
    return t;
}

std::uint32_t hashName(std::string_view name)
{
    // Mixes in one byte at a time, and the unsigned arithmetic wraps at 32 bits. The cast to
    // unsigned char gives bytes above 127 the same hash whether or not char is signed.
    std::uint32_t h = 2166136261u;
    for (char c : name)
    {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

} // namespace

// Reads the whole recipe, then checks the rules that span several members. The name serves as the
// root of the error paths and also feeds the seed.
SoundRecipe SoundRecipe::parse(std::string_view name, const json& recipe)
{
    ObjectReader r(recipe, std::string(name));
    SoundRecipe s;
    s.name = std::string(name);
    // Whole-number settings are read as floats and truncated, so 1.5 channels becomes 1; the
    // steps, beats and bars below behave the same way.
    s.channels = static_cast<int>(r.number("channels", 1.0f, 1.0f, 2.0f));
    s.peakDb = r.number("peak", s.peakDb, -40.0f, -0.5f);
    s.fade = r.number("fade", s.fade, 0.0f, 1.0f);
    s.length = r.number("length", 0.0f, 0.0f, 120.0f);
    s.transpose = r.number("transpose", 0.0f, -48.0f, 48.0f);
    // Mixing in the name gives recipes with the same seed number, or none, different seeds in
    // general. Renaming a recipe therefore changes its seed.
    s.seed = static_cast<std::uint32_t>(r.number("seed", 0.0f, 0.0f, 4.0e9f)) ^ hashName(name);
    s.drive = r.number("drive", 0.0f, 0.0f, 50.0f);
    if (const json* echo = r.get("echo"))
    {
        ObjectReader e(*echo, r.pathOf("echo"));
        s.echo.delay = e.number("delay", 0.2f, 0.001f, 2.0f);
        s.echo.feedback = e.number("feedback", 0.3f, 0.0f, 0.95f);
        s.echo.mix = e.number("mix", 0.25f, 0.0f, 1.0f);
        e.finish();
    }
    if (const json* layers = r.get("layers"))
    {
        s.layers = parseLayers(*layers, r.pathOf("layers"));
    }
    // The tempo members are read before the tracks, because the tracks are refused without bpm and
    // bars and parseTrack() needs the total step count.
    s.bpm = r.number("bpm", 0.0f, 0.0f, 400.0f);
    s.stepsPerBeat = static_cast<int>(r.number("stepsPerBeat", 4.0f, 1.0f, 16.0f));
    s.beatsPerBar = static_cast<int>(r.number("beatsPerBar", 4.0f, 1.0f, 16.0f));
    s.bars = static_cast<int>(r.number("bars", 0.0f, 0.0f, 64.0f));
    s.loop = r.flag("loop", false);
    s.loopTail = r.number("loopTail", s.loopTail, 0.0f, 10.0f);
    if (const json* tracks = r.get("tracks"))
    {
        if (s.bpm <= 0.0f || s.bars <= 0)
        {
            r.fail("tracks need \"bpm\" and \"bars\"");
        }
        if (!tracks->is_array() || tracks->empty())
        {
            throw RecipeError(r.pathOf("tracks") + ": must be a non-empty list");
        }
        for (std::size_t i = 0; i < tracks->size(); ++i)
        {
            s.tracks.push_back(
                parseTrack((*tracks)[i], r.pathOf("tracks") + "[" + std::to_string(i) + "]", s.totalSteps()));
        }
    }
    // Runs before the checks below, so a misspelt "layer" is reported as an unknown key and not as
    // missing layers.
    r.finish();
    if (s.layers.empty() && s.tracks.empty())
    {
        r.fail("needs \"layers\" or \"tracks\"");
    }
    if (s.loop && s.tracks.empty())
    {
        r.fail("a looping clip needs tracks on a tempo");
    }
    for (const auto& layer : s.layers)
    {
        // No note drives these layers, so each needs a frequency of its own unless it is noise.
        // Instrument layers are left out because their hits were checked in parseTrack().
        if (layer.freq <= 0.0f && layer.wave != Wave::Noise)
        {
            r.fail("every layer of an effect needs a freq");
        }
    }
    return s;
}

} // namespace engine

// The recipe language and the synthesiser: what a recipe means in samples, and how bad recipes are refused.
#include "engine/audio/Synth.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Pitch.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

namespace
{

// Recipes written as JSON are parsed into a SoundRecipe, rendered by Synth and judged by measuring
// the samples, with no stored reference audio. render() joins the two steps and lets a RecipeError
// pass through, so the refusal test calls the parser directly. zeroCrossings() serves as the
// measure of pitch and meanAbsDiff() as the measure of brightness. The ClipLibrary tests work one
// level higher: they load named clips from text and check that a bad clip becomes an error entry
// while the others stay usable.
AudioClip render(const json& recipe, const char* name = "test")
{
    return Synth().render(SoundRecipe::parse(name, recipe));
}

// Compares neighbouring samples in [from, to) and counts changes of sign. Zero counts as positive,
// so a sample lying exactly on zero does not add a second crossing. A sine crosses twice per
// cycle, so the count over half a second equals its frequency. The indexes are raw samples, which
// fits mono clips only, and "to" must not exceed the sample count.
int zeroCrossings(const AudioClip& clip, std::size_t from, std::size_t to)
{
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
    {
        count += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f) ? 1 : 0;
    }
    return count;
}

// Averages the size of the step between neighbouring samples. The result scales with loudness, so
// it only compares clips that have the same peak. The clip must hold at least one sample, because
// the sum is divided by the sample count.
float meanAbsDiff(const AudioClip& clip)
{
    double sum = 0.0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
    {
        sum += std::fabs(clip.samples[i] - clip.samples[i - 1]);
    }
    return static_cast<float>(sum / clip.samples.size());
}

TEST(PitchTest, NoteNames)
{
    // Equal temperament around A4 = 440 Hz: C4 lies nine semitones lower, 440 * 2^(-9/12) =
    // 261.626. C#4 and Db4 are two spellings of one pitch.
    const std::vector<std::pair<const char*, float>> cases{{"A4", 440.0f},    {"A5", 880.0f},
                                                           {"C4", 261.626f},  {"C#4", 277.183f},
                                                           {"Db4", 277.183f}, {"D2", 73.416f}};
    for (const auto& [name, hz] : cases)
    {
        // The ASSERT stops the test before the next line dereferences an empty optional.
        ASSERT_TRUE(Pitch::parseNote(name).has_value()) << name;
        EXPECT_NEAR(*Pitch::parseNote(name), hz, 0.01f) << name;
    }
    // The refused names cover an empty string, a letter outside A to G, a missing octave, a
    // lower-case letter, a two-digit octave, two accidentals and a reversed order.
    for (const char* bad : {"", "H4", "A", "A#", "a4", "A10", "C#b4", "4A"})
    {
        EXPECT_FALSE(Pitch::parseNote(bad).has_value()) << bad;
    }
}

TEST(SynthTest, ASineLayerSoundsAtItsPitchAndTransposeShiftsIt)
{
    const json tone = {{"layers",
                        {{{"wave", "sine"},
                          {"freq", "A4"},
                          {"duration", 1.0},
                          {"envelope", {{"attack", 0.0}, {"decay", 1.0}, {"sustain", 1.0}}}}}}};
    const AudioClip a4 = render(tone);
    EXPECT_NEAR(a4.length(), 1.0, 0.001);
    // The window runs from 0.1 s to 0.6 s, clear of the fades at the clip's ends. The tolerance of
    // 2 allows for where the window cuts the first and last cycle.
    EXPECT_NEAR(zeroCrossings(a4, 4410, 4410 + 44100 / 2), 440, 2); // half a second: 440 crossings
    json up = tone;
    // Transpose counts semitones, so 12 is one octave and doubles 440 Hz to 880 Hz.
    up["transpose"] = 12;
    EXPECT_NEAR(zeroCrossings(render(up), 4410, 4410 + 44100 / 2), 880, 2);
}

TEST(SynthTest, TheClipIsNormalisedToItsPeakAndFadedAtBothEnds)
{
    // With no attack and full sustain the envelope does not soften the start, so a first sample of
    // exactly zero has to come from the fade.
    const AudioClip clip = render({{"peak", -6},
                                   {"layers",
                                    {{{"wave", "square"},
                                      {"freq", 200},
                                      {"duration", 0.2},
                                      {"envelope", {{"attack", 0.0}, {"sustain", 1.0}}}}}}});
    // The peak is given in decibels below full scale: -6 dB is 10^(-6/20), about 0.501.
    EXPECT_NEAR(clip.peak(), std::pow(10.0f, -6.0f / 20.0f), 1e-4f);
    EXPECT_EQ(clip.samples.front(), 0.0f);
    EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
}

TEST(SynthTest, AnExponentialEnvelopeLoses60DecibelsOverItsDecay)
{
    // The fade is set to zero because it would lower the first window, which is the reference for
    // both ratios below.
    const AudioClip clip = render({{"layers",
                                    {{{"wave", "sine"},
                                      {"freq", 1000},
                                      {"duration", 0.6},
                                      {"envelope", {{"shape", "exp"}, {"attack", 0.0}, {"decay", 0.5}}}}}},
                                   {"fade", 0.0}});
    // Finds the largest level in the 10 ms that start at the given time. That spans ten cycles of
    // the 1000 Hz tone, so the result follows the envelope and not the phase. The latest window
    // ends at 0.51 s, inside the 0.6 s clip.
    auto peakAround = [&](double seconds)
    {
        float p = 0.0f;
        for (std::size_t i = 0; i < 441; ++i)
        {
            p = std::max(p, std::fabs(clip.samples[static_cast<std::size_t>(seconds * 44100) + i]));
        }
        return p;
    };
    // An exponential decay is a straight line in decibels, so half of the 0.5 s decay costs half
    // of the 60 dB. Using a ratio cancels the gain applied by normalising.
    EXPECT_NEAR(20.0f * std::log10(peakAround(0.25) / peakAround(0.0)), -30.0f, 1.0f);
    EXPECT_NEAR(20.0f * std::log10(peakAround(0.5) / peakAround(0.0)), -60.0f, 1.5f);
}

TEST(SynthTest, FiltersShapeTheSpectrum)
{
    // Noise carries energy across the whole spectrum, so the three clips differ only by what the
    // filter lets through.
    auto noiseThrough = [](const char* type, double freq)
    {
        return render({{"layers",
                        {{{"wave", "noise"},
                          {"duration", 0.3},
                          {"envelope", {{"attack", 0.0}, {"sustain", 1.0}}},
                          {"filter", {{"type", type}, {"freq", freq}}}}}}});
    };
    // Normalised to the same peak, a dull signal moves little from sample to sample, a bright one a lot.
    const float low = meanAbsDiff(noiseThrough("lowpass", 300));
    const float high = meanAbsDiff(noiseThrough("highpass", 6000));
    const float band = meanAbsDiff(noiseThrough("bandpass", 1500));
    // The factors 4 and 1.5 demand clear gaps between the filters, so a slight difference does not
    // pass.
    EXPECT_LT(low * 4, band);
    EXPECT_LT(band * 1.5f, high);
}

TEST(SynthTest, TheSameRecipeAlwaysGivesTheSameSamples)
{
    const json recipe = {{"layers", {{{"wave", "noise"}, {"duration", 0.1}}}}};
    // The comparison is exact, float by float, so the noise has to start from a fixed seed even
    // when the recipe names none.
    EXPECT_EQ(render(recipe).samples, render(recipe).samples);
    json reseeded = recipe;
    reseeded["seed"] = 5;
    // Without this check, a generator that ignored the seed would pass as well.
    EXPECT_NE(render(recipe).samples, render(reseeded).samples);
}

TEST(SynthTest, NotesFallOnTheStepGridAndTiesHoldThem)
{
    // 120 BPM, 4 steps a beat: a step is 125 ms. A hit on steps 0 and 2; the second is held for two steps.
    const json recipe = {
        {"bpm", 120},
        {"bars", 1},
        {"beatsPerBar", 1},
        {"fade", 0.0},
        {"tracks",
         {{{"instrument",
            {{"wave", "square"}, {"envelope", {{"attack", 0.0}, {"sustain", 1.0}, {"release", 0.001}}}}},
           {"gate", 1.0},
           {"pattern", "A4 . A4 -"}}}}};
    const AudioClip clip = render(recipe);
    // One sample is enough because a square wave stays at its positive or negative level; a sine
    // could be near zero at the probed moment.
    auto loudAt = [&](double seconds)
    { return std::fabs(clip.samples[static_cast<std::size_t>(seconds * 44100)]) > 0.1f; };
    // The probes fall near the middle of the four steps, which begin at 0, 0.125, 0.25 and 0.375
    // s. With a release of 1 ms, the first note is long silent by 0.19 s.
    EXPECT_TRUE(loudAt(0.06));
    EXPECT_FALSE(loudAt(0.19));
    EXPECT_TRUE(loudAt(0.31));
    EXPECT_TRUE(loudAt(0.44)) << "the tie holds the note into the fourth step";
}

TEST(SynthTest, ALoopFoldsWhatRingsPastItsEndOntoItsHead)
{
    // One bar of one beat at 60 BPM (1 s); a long note starts on the last step and rings on past the end.
    json recipe = {{"bpm", 60},
                   {"bars", 1},
                   {"beatsPerBar", 1},
                   {"loop", true},
                   {"channels", 2},
                   {"tracks",
                    {{{"instrument", {{"wave", "sine"}, {"envelope", {{"shape", "exp"}, {"decay", 1.5}}}}},
                      {"pattern", ". . . C4"}}}}};
    const AudioClip folded = render(recipe);
    // The ring-out must not lengthen the loop: one beat at 60 BPM stays exactly 44100 frames, or
    // repeats would drift off the beat.
    EXPECT_EQ(folded.frames(), 44100u);
    double head = 0.0;
    for (std::size_t i = 0; i < 4410; ++i)
    {
        // Stereo samples are interleaved, so index 2 * i reads the left channel of frame i. The
        // only note starts at 0.75 s, so sound in the first 0.1 s can only be the folded tail.
        head += std::fabs(folded.samples[2 * i]);
    }
    EXPECT_GT(head / 4410, 0.05) << "the ring-out is heard at the head";
    // The seam is the jump a looping player makes from the last left sample, at size() - 2, back
    // to the first.
    const float seam = std::fabs(folded.samples[0] - folded.samples[folded.samples.size() - 2]);

    // With no tail kept, the note is cut while still loud: a quarter second into a 1.5 s decay it
    // has lost only about 10 dB, while the head is silent.
    recipe["loopTail"] = 0.0;
    const AudioClip cut = render(recipe);
    const float cutSeam = std::fabs(cut.samples[0] - cut.samples[cut.samples.size() - 2]);
    EXPECT_LT(seam * 10, cutSeam) << "without the fold the seam clicks";
}

TEST(SynthTest, BadRecipesAreRefusedNamingTheKey)
{
    // Each recipe is paired with a fragment its error must contain. Positions differ in their
    // base: layers[0] is the first layer, but "step 2" is the second step of the pattern, counted
    // from one.
    const std::vector<std::pair<json, std::string>> cases{
        {{{"layers", {{{"wave", "sine"}, {"freq", 440}, {"frq", 2}}}}}, "layers[0].frq: unknown key"},
        {{{"layers", {{{"wave", "sinus"}, {"freq", 440}}}}}, "wave must be"},
        {{{"layers", {{{"wave", "sine"}, {"freq", "H4"}}}}}, "not a note name"},
        {{{"layers", {{{"wave", "sine"}, {"freq", -3}}}}}, "layers[0].freq"},
        {{{"layers", {{{"wave", "sine"}}}}}, "needs a freq"},
        {{{"peak", 3}, {"layers", {{{"wave", "noise"}}}}}, "peak: must be between"},
        {{{"layers", {{{"wave", "noise"}, {"filter", {{"type", "comb"}}}}}}}, "filter: type must be"},
        {{{"layers", {{{"wave", "sine"}, {"freq", 440}, {"sweep", {{"to", 200}, {"by", 3}}}}}}}, "either"},
        {json::object(), "needs \"layers\" or \"tracks\""},
        {{{"tracks", json::array()}}, "tracks need \"bpm\" and \"bars\""},
        {{{"bpm", 100},
          {"bars", 1},
          {"tracks", {{{"instrument", {{"wave", "sine"}}}, {"pattern", "A4 . ."}}}}},
         "does not divide"},
        {{{"bpm", 100},
          {"bars", 1},
          {"tracks", {{{"instrument", {{"wave", "sine"}}}, {"pattern", "A4 Q9 . ."}}}}},
         "step 2: 'Q9' is not a note"},
        {{{"bpm", 100},
          {"bars", 1},
          {"tracks", {{{"instrument", {{"wave", "sine"}}}, {"pattern", "x . . ."}}}}},
         "need a \"pitch\""},
        {{{"loop", true}, {"layers", {{{"wave", "noise"}}}}}, "looping clip needs tracks"},
        {{{"layers", "loud"}}, "layers: must be a layer object"},
    };
    for (const auto& [recipe, fragment] : cases)
    {
        try
        {
            SoundRecipe::parse("bad", recipe);
            // Reached only if parsing did not throw. ADD_FAILURE records the recipe and lets the
            // loop go on to the remaining cases.
            ADD_FAILURE() << "accepted: " << recipe.dump();
        }
        catch (const RecipeError& e)
        {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos)
                << "error \"" << e.what() << "\" lacks \"" << fragment << "\"";
            // rfind with start 0 can match only at the beginning, so this is a prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("bad", 0), 0u) << "the clip is named first";
        }
    }
}

TEST(ClipLibraryTest, TemplatesAreCopiedThenSetThenOverridden)
{
    ClipLibrary library;
    // The keys under "set" are JSON pointers into the clip's copy of the template: /layers/0/freq
    // is the freq of the first layer.
    const char* text = R"({
        "templates": {"beep": {"peak": -6, "layers": [{"wave": "sine", "freq": 440, "duration": 0.5}]}},
        "clips": {
            "low": {"template": "beep"},
            "high": {"template": "beep", "set": {"/layers/0/freq": 880}},
            "long": {"template": "beep", "set": {"/layers/0/duration": 1.0}, "peak": -12}
        }})";
    ASSERT_TRUE(library.loadText(text, "inline"));
    // Names come back in alphabetical order, not in the order of the text.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"high", "long", "low"}));
    EXPECT_NEAR(library.find("long")->length(), 1.0, 0.001);
    // The clip's own peak of -12 replaces the template's -6, giving about 0.251, while the
    // duration from "set" still holds.
    EXPECT_NEAR(library.find("long")->peak(), std::pow(10.0f, -12.0f / 20.0f), 1e-4f);
    const int lowCrossings = zeroCrossings(*library.find("low"), 0, 22050);
    // Both clips last 0.5 s, so the window covers them whole. The doubled count also shows that
    // the edit made for "high" did not reach "low", which shares its template.
    EXPECT_NEAR(zeroCrossings(*library.find("high"), 0, 22050), 2 * lowCrossings, 2);
    EXPECT_EQ(library.find("nothing"), nullptr);
    EXPECT_FALSE(library.has("nothing"));
}

TEST(ClipLibraryTest, ABadClipIsReportedAndSkippedWhileTheOthersLoad)
{
    Log log(nullptr);
    log.setCapture(true);
    ClipLibrary library(&log);
    // Three clips fail in different ways: a misspelt key, an unknown template, and a "set" path to
    // a fourth layer where the template has one.
    const char* text = R"({
        "templates": {"beep": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]}},
        "clips": {
            "good": {"template": "beep"},
            "typo": {"layers": [{"wave": "sine", "freq": 440, "gian": 1}]},
            "orphan": {"template": "boop"},
            "astray": {"template": "beep", "set": {"/layers/3/freq": 100}},
            "tune": {"bpm": 120, "bars": 1, "loop": true, "channels": 2,
                     "tracks": [{"instrument": {"wave": "triangle"}, "pattern": "C4 E4 G4 C5"}]}
        }})";
    // False means at least one clip failed, not that nothing was loaded; the checks below find the
    // good clips in place.
    EXPECT_FALSE(library.loadText(text, "inline"));
    EXPECT_TRUE(library.has("good"));
    EXPECT_TRUE(library.has("tune"));
    EXPECT_GT(library.find("tune")->peak(), 0.1f);
    EXPECT_FALSE(library.has("typo"));
    EXPECT_FALSE(library.has("orphan"));
    EXPECT_FALSE(library.has("astray"));
    ASSERT_EQ(library.errors().size(), 3u);
    EXPECT_TRUE(log.contains("typo.layers[0].gian: unknown key"));
    EXPECT_TRUE(log.contains("orphan.template: no template named \"boop\""));
    EXPECT_TRUE(log.contains("astray.set: /layers/3/freq"));
}

TEST(ClipLibraryTest, UnreadableFilesAreReportedNotThrown)
{
    ClipLibrary library;
    EXPECT_FALSE(library.load("/nonexistent/sounds.json"));
    EXPECT_FALSE(library.loadText("{\"clips\": ", "truncated"));
    EXPECT_FALSE(library.loadText("[1, 2]", "list"));
    EXPECT_FALSE(library.loadText(R"({"clips": {}, "extra": 1})", "extra"));
    // Errors add up over the four calls in call order, which the indexes below rely on. The ASSERT
    // keeps them within the list.
    ASSERT_EQ(library.errors().size(), 4u);
    EXPECT_NE(library.errors()[0].find("cannot read /nonexistent/sounds.json"), std::string::npos);
    EXPECT_NE(library.errors()[1].find("truncated is not valid JSON"), std::string::npos);
    EXPECT_NE(library.errors()[2].find("needs a \"clips\" object"), std::string::npos);
    EXPECT_NE(library.errors()[3].find("unknown key extra"), std::string::npos);
}

TEST(ClipLibraryTest, ATuneCanBeAskedForBeforeItIsDoneAndADuplicateIsRefused)
{
    ClipLibrary library;
    const char* text = R"({"clips": {"tune": {"bpm": 100, "bars": 4, "loop": true,
        "tracks": [{"instrument": {"wave": "saw"}, "pattern": "A3 C4 E4 A4"}]}}})";
    ASSERT_TRUE(library.loadText(text, "first"));
    EXPECT_TRUE(library.has("tune")) << "known at once, even while it renders";
    const AudioClip* tune = library.find("tune"); // waits
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(library.ready("tune"));
    // Four bars of four beats at 100 BPM, 0.6 s a beat, make 9.6 s; the four-note pattern repeats
    // to fill them.
    EXPECT_NEAR(tune->length(), 4 * 4 * 0.6, 0.001);
    EXPECT_GE(library.completeSeconds(), library.synthesisSeconds());
    EXPECT_FALSE(library.loadText(text, "second"));
    EXPECT_NE(library.errors().back().find("tune is defined twice"), std::string::npos);
    // Comparing pointers shows the clip was neither replaced nor moved, so a pointer obtained
    // before the refused load still holds.
    EXPECT_EQ(library.find("tune"), tune) << "the first stays";
}

} // namespace

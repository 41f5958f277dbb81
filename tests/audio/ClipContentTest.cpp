// The game's own sounds, as synthesised from content/sounds.json: every clip the game names exists, is heard,
// leaves headroom, has a sensible length and starts and ends without a click; the two tunes loop on whole
// bars with no click and no offset step at the seam.
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>

using namespace engine;

namespace
{

// Loads the library once for the whole suite, before its first test, and shares it through static
// members. The tests only read from it; a change made by one would be seen by those that run after
// it.
class ClipContentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        log = new Log(nullptr);
        log->setCapture(true);
        library = new ClipLibrary(log);
        loaded = library->load(ClipLibrary::defaultPath());
    }
    static void TearDownTestSuite()
    {
        // The library was given a pointer to the log, so it goes first.
        delete library;
        delete log;
    }
    static Log* log;
    static ClipLibrary* library;
    static bool loaded;
};
Log* ClipContentTest::log = nullptr;
ClipLibrary* ClipContentTest::library = nullptr;
bool ClipContentTest::loaded = false;

// Root mean square of the samples from "from" up to but not including "to". The indices count
// single samples, so in a stereo clip both channels are mixed. The caller keeps from <= to <=
// samples.size(). Samples 0.3 and -0.4 give the root of 0.25 / 2, about 0.354. An empty range
// gives 0, because the divisor is at least 1.
float rms(const AudioClip& clip, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
    {
        sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, to - from))));
}

bool isTune(const std::string& name)
{
    // The search may match only at position 0, so the name must begin with the prefix.
    return name.rfind("bgm_", 0) == 0;
}

TEST_F(ClipContentTest, TheRecipesLoadWithoutErrors)
{
    EXPECT_TRUE(loaded);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(library->errors().empty()) << library->errors().front();
}

TEST_F(ClipContentTest, EveryClipTheGameNamesExists)
{
    std::vector<std::string> wanted{"damage_default", "damage_crimson", "damage_android", "damage_master",
                                    "countdown_tick", "countdown_go",   "highscore",      "purchase",
                                    "equip",          "click",          "click_back",     "bgm_normal",
                                    "bgm_fever"};
    // With 13 fixed names, 6 strikes and 5 families of 4, the list comes to 39. The check goes one
    // way: further clips in the library do not fail it.
    for (int i = 1; i <= 6; ++i)
    {
        wanted.push_back("strike_" + std::to_string(i));
    }
    for (int i = 1; i <= 4; ++i)
    {
        for (const char* family : {"impact_", "android_hit_", "master_hit_", "crimson_hit_", "voice_idle_"})
        {
            wanted.push_back(family + std::to_string(i));
        }
    }
    for (const auto& name : wanted)
    {
        EXPECT_TRUE(library->has(name)) << name;
    }
}

TEST_F(ClipContentTest, EveryClipIsHeardLeavesHeadroomAndHasASensibleLength)
{
    for (const auto& name : library->names())
    {
        SCOPED_TRACE(name);
        const AudioClip& clip = *library->find(name);
        const float peak = clip.peak();
        EXPECT_LE(peak, 0.9f) << "nothing above -1 dBFS";
        EXPECT_GE(peak, 0.1f) << "not near silent";
        // The peak alone could come from a single spike in an otherwise silent clip; the level
        // over the whole clip rules that out.
        EXPECT_GT(rms(clip, 0, clip.samples.size()), 0.01f);
        EXPECT_EQ(clip.sampleRate, 44100);
        if (isTune(name))
        {
            EXPECT_GE(clip.length(), 8.0);
            EXPECT_LE(clip.length(), 30.0);
            EXPECT_EQ(clip.channels, 2);
            EXPECT_TRUE(clip.loops);
        }
        else
        {
            EXPECT_GE(clip.length(), 0.01);
            EXPECT_LE(clip.length(), 3.0);
            EXPECT_FALSE(clip.loops);
            // Fades in and out: the first and last samples are at zero.
            for (int c = 0; c < clip.channels; ++c)
            {
                EXPECT_LT(std::fabs(clip.samples[c]), 0.01f);
                // Samples are interleaved, so the last frame begins one channel count before the
                // end: with 1000 samples in stereo this reads 998 and 999. Tunes are not held to
                // this, as they loop and have their seam checked separately.
                EXPECT_LT(std::fabs(clip.samples[clip.samples.size() - clip.channels + c]), 0.01f);
            }
        }
    }
}

TEST_F(ClipContentTest, StrikesAreShortAndTheirVariantsDiffer)
{
    for (const char* family : {"strike_", "impact_", "android_hit_", "master_hit_", "crimson_hit_"})
    {
        for (int i = 1; i <= 4; ++i)
        {
            const std::string name = family + std::to_string(i);
            SCOPED_TRACE(name);
            const AudioClip& clip = *library->find(name);
            EXPECT_LE(clip.length(), 0.26) << "nothing sustained under a strike";
            // Pairs each variant with the next and wraps at the end: 1 with 2, 2 with 3, 3 with 4
            // and 4 with 1. The fifth and sixth strikes are not covered here.
            const AudioClip& other = *library->find(family + std::to_string(i % 4 + 1));
            EXPECT_NE(clip.samples, other.samples);
        }
    }
}

TEST_F(ClipContentTest, TheTunesLastWholeBars)
{
    std::ifstream in(ClipLibrary::defaultPath());
    const auto doc = nlohmann::json::parse(in);
    for (const char* name : {"bgm_normal", "bgm_fever"})
    {
        const auto& recipe = doc["clips"][name];
        // Bars times 4 beats times the seconds in a beat. For example, 8 bars at 120 bpm are 32
        // beats of 0.5 s, so 16 s or 705600 frames. Taking both numbers from the recipe lets a
        // tune change without a change here, but the frame count must match exactly.
        const double seconds = recipe["bars"].get<double>() * 4 * 60.0 / recipe["bpm"].get<double>();
        EXPECT_EQ(library->find(name)->frames(), static_cast<std::size_t>(std::lround(seconds * 44100)))
            << name;
    }
    EXPECT_LT(library->find("bgm_fever")->length(), library->find("bgm_normal")->length())
        << "fever is the faster tune";
}

TEST_F(ClipContentTest, TheTunesJoinTheirStartWithoutAClickOrAStep)
{
    for (const char* name : {"bgm_normal", "bgm_fever"})
    {
        SCOPED_TRACE(name);
        const AudioClip& clip = *library->find(name);
        const int ch = clip.channels;
        const std::size_t frames = clip.frames();
        for (int c = 0; c < ch; ++c)
        {
            // Reads one channel by frame and wraps past the end, so the tune can be read as the
            // loop it is.
            auto at = [&](std::size_t frame) { return clip.samples[(frame % frames) * ch + c]; };
            // The jump from the last sample to the first, and how far the first lies off the line the last
            // two draw, against the same measures everywhere inside the tune.
            std::vector<float> jumps;
            // A bend is the second difference of three neighbouring samples, which is 0 on a
            // straight line. For 0.1, 0.2, 0.4 the line leads to 0.3, so the bend is 0.1 while the
            // last jump is 0.2.
            std::vector<float> bends;
            // Starting at 1 and stopping before the last frame keeps the wrap out of these lists,
            // so the seam is not measured against itself.
            for (std::size_t n = 1; n + 1 < frames; ++n)
            {
                jumps.push_back(std::fabs(at(n + 1) - at(n)));
                bends.push_back(std::fabs(at(n + 1) - 2 * at(n) + at(n - 1)));
            }
            // Takes the vector by value because nth_element reorders it. The list must not be
            // empty and p must stay below 1, or the index would fall past the end: 0.99 of 1000
            // values picks index 990.
            auto percentile = [](std::vector<float> v, double p)
            {
                std::nth_element(v.begin(), v.begin() + static_cast<long>(p * v.size()), v.end());
                return v[static_cast<std::size_t>(p * v.size())];
            };
            // A fixed limit would not suit both tunes, so the seam is held to the tune's own
            // movement: it may not exceed the value found 99 percent of the way up the sorted
            // list.
            const float seamJump = std::fabs(at(0) - at(frames - 1));
            const float seamBend = std::fabs(at(0) - 2 * at(frames - 1) + at(frames - 2));
            EXPECT_LE(seamJump, percentile(jumps, 0.99)) << "channel " << c;
            EXPECT_LE(seamBend, percentile(bends, 0.99)) << "channel " << c;

            // No offset step: the level around the seam on either side agrees, and the whole tune is centred.
            const std::size_t window = 2205; // 50 ms
            // These are sums of signed samples, so the swings of the sound largely cancel out and
            // a constant offset remains. Dividing by the number of frames turns them into
            // averages.
            double before = 0.0;
            double after = 0.0;
            double all = 0.0;
            for (std::size_t n = 0; n < window; ++n)
            {
                before += at(frames - window + n);
                after += at(n);
            }
            for (std::size_t n = 0; n < frames; ++n)
            {
                all += at(n);
            }
            EXPECT_LT(std::fabs(before - after) / window, 0.01) << "channel " << c;
            EXPECT_LT(std::fabs(all) / frames, 1e-4) << "channel " << c;
        }
    }
}

TEST_F(ClipContentTest, TheTunesSitWellUnderTheEffects)
{
    for (const char* name : {"bgm_normal", "bgm_fever"})
    {
        // With strike_1 peaking at 0.8, for example, a tune would have to stay below 0.4.
        EXPECT_LT(library->find(name)->peak(), library->find("strike_1")->peak() * 0.5f) << name;
    }
}

} // namespace

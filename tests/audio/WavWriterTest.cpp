// Dumping clips to WAV for listening and for sox: every clip of the game is written and read back by SDL's
// own WAV reader. Set SIDESTRIKE_WAV_DIR to keep the files (e.g. `sox strike_1.wav -n stats`).
#include "engine/audio/WavWriter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"

#include <unistd.h>
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Each clip in the default library is written as 16-bit PCM, loaded again through SDL and compared
// by rate, channel count, format, size and one sample from the middle. The second test covers the
// failing path, where write() returns false.
TEST(WavWriterTest, EveryClipIsWrittenAsAWavThatReadsBackTheSame)
{
    const char* keep = std::getenv("SIDESTRIKE_WAV_DIR");
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const std::filesystem::path dir = keep != nullptr
                                          ? std::filesystem::path(keep)
                                          : std::filesystem::temp_directory_path() / ("sidestrike-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ClipLibrary library;
    ASSERT_TRUE(library.load(ClipLibrary::defaultPath()));
    for (const auto& name : library.names())
    {
        // Adds the clip's name to failures reported in this pass of the loop.
        SCOPED_TRACE(name);
        const AudioClip& clip = *library.find(name);
        const std::string path = (dir / (name + ".wav")).string();
        ASSERT_TRUE(WavWriter::write(clip, path));
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &data, &bytes), nullptr) << SDL_GetError();
        EXPECT_EQ(spec.freq, clip.sampleRate);
        EXPECT_EQ(spec.channels, clip.channels);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        // The sample vector already counts the values of all channels, so two bytes each is the
        // whole size.
        ASSERT_EQ(bytes, clip.samples.size() * 2);
        const std::size_t middle = clip.samples.size() / 2;
        const auto* pcm = reinterpret_cast<const Sint16*>(data);
        // Full scale is 32767, and the tolerance is one 16-bit step, which covers rounding.
        EXPECT_NEAR(pcm[middle] / 32767.0f, clip.samples[middle], 1.0f / 32767);
        // SDL allocated the buffer, so it goes back through SDL's own call on each pass.
        SDL_FreeWAV(data);
    }
    // A folder named by the user is kept; only the temporary one is removed.
    if (keep == nullptr)
    {
        std::filesystem::remove_all(dir);
    }
}

TEST(WavWriterTest, AnUnwritablePathIsReported)
{
    AudioClip clip;
    clip.samples.assign(10, 0.0f);
    EXPECT_FALSE(WavWriter::write(clip, "/nonexistent-dir/clip.wav"));
}

} // namespace

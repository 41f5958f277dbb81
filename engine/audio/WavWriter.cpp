/*
 * Writes a 44-byte RIFF header and then the clip's interleaved samples as 16-bit integers. The
 * sizes in the header are computed from the sample count beforehand, so the file is written in one
 * pass without seeking back.
 */
#include "engine/audio/WavWriter.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine
{

namespace
{

// Shifting the bytes out lowest first gives the little-endian order WAV needs on any host.
void put32(std::ofstream& out, std::uint32_t v)
{
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void put16(std::ofstream& out, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

} // namespace

bool WavWriter::write(const AudioClip& clip, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
    {
        return false;
    }
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    put32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : clip.samples)
    {
        // Clamping first keeps loud samples from wrapping round in 16 bits; 1.0 gives 32767 and
        // -1.0 gives -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(out);
}

} // namespace engine

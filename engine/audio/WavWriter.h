#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening to and inspecting synthesised sounds (sox, players).
#include <string>

namespace engine
{

class AudioClip;

class WavWriter
{
public:
    // False when the file cannot be written.
    static bool write(const AudioClip& clip, const std::string& path);
};

} // namespace engine

#pragma once
// A sound held in memory: interleaved float samples in -1..1 at a sample rate, mono or stereo. Clips are made
// by the synthesiser at start-up and owned by the ClipLibrary; everything else points at them.
#include <string>
#include <vector>

namespace engine
{

class AudioClip
{
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved frames
    bool loops = false;         // made to repeat: its end joins its start

    // Frames (one sample per channel) and seconds.
    std::size_t frames() const;
    double length() const;
    // The largest absolute sample value.
    float peak() const;
};

} // namespace engine

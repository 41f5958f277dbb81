#pragma once
// What the AudioSystem needs of an output: a fixed set of mixing channels, each playing one clip once or in a
// loop at its own volume, under a master volume. MixerAudioBackend drives SDL_mixer; NullAudioBackend keeps
// the same state without a device (headless runs, tests, machines without sound).
#include <string_view>

namespace engine
{

class AudioClip;

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    virtual int channelCount() const = 0;
    // Readies a clip for playing (format conversion); start() does it on first use otherwise.
    virtual void prepare(const AudioClip& clip) = 0;
    // Plays the clip from its start on the channel, replacing what played there.
    virtual bool start(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void halt(int channel) = 0;
    virtual bool playing(int channel) const = 0;
    virtual void setChannelVolume(int channel, float volume) = 0;
    virtual float channelVolume(int channel) const = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // Real time passing; a device keeps its own time, the null output ends finished clips here.
    virtual void advance(double seconds) = 0;
};

} // namespace engine

#pragma once
// The output when there is no audio device: nothing is heard, but every channel keeps what it plays, its
// volume and its position, and clips end when their length of advanced time has passed, so that the game and
// the tests see the same playing state as with a device.
#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine
{

class NullAudioBackend : public AudioBackend
{
public:
    explicit NullAudioBackend(int channels);

    std::string_view name() const override { return "null"; }
    int channelCount() const override { return static_cast<int>(channels_.size()); }
    void prepare(const AudioClip&) override {}
    bool start(int channel, const AudioClip& clip, bool loop, float volume) override;
    void halt(int channel) override;
    bool playing(int channel) const override;
    void setChannelVolume(int channel, float volume) override;
    float channelVolume(int channel) const override;
    void setMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }
    void advance(double seconds) override;

    // The clip on a channel (nullptr when silent) and how far into it the channel is, in seconds.
    const AudioClip* clipOn(int channel) const;
    double position(int channel) const;

private:
    struct Channel
    {
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1.0f;
        double position = 0.0;
    };
    bool valid(int channel) const { return channel >= 0 && channel < channelCount(); }

    std::vector<Channel> channels_;
    float master_ = 1.0f;
};

} // namespace engine

#pragma once
// The real output through SDL_mixer: the device opened at 44100 Hz stereo, one mixer channel per AudioSystem
// channel. Clips are converted once to the device's format and kept as chunks (the mixer only points at the
// converted bytes, which this backend owns). Volumes map 0..1 to the mixer's 0..128.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine
{

class MixerAudioBackend : public AudioBackend
{
public:
    // Opens the device; nullptr with the reason in error when there is none.
    static std::unique_ptr<MixerAudioBackend> open(int channels, std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view name() const override { return name_; }
    int channelCount() const override { return channels_; }
    void prepare(const AudioClip& clip) override;
    bool start(int channel, const AudioClip& clip, bool loop, float volume) override;
    void halt(int channel) override;
    bool playing(int channel) const override;
    void setChannelVolume(int channel, float volume) override;
    float channelVolume(int channel) const override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override;
    void advance(double) override {}

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return deviceChannels_; }

private:
    struct Converted
    {
        const float* source = nullptr; // the clip's samples when converted, to notice a changed clip
        std::size_t size = 0;
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const AudioClip& clip);
    bool valid(int channel) const { return channel >= 0 && channel < channels_; }

    std::string name_;
    int channels_ = 0;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int deviceChannels_ = 0;
    std::unordered_map<const AudioClip*, Converted> chunks_;
};

} // namespace engine

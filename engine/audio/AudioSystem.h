#pragma once
// The game's sound output. The application owns one and hands it to scenes through Platform::audio. It opens
// the device through SDL_mixer, or, headless or when no device opens, uses the null backend that keeps the
// same playing state silently (one information line in the log says which).
//
// Channels: the first kReservedChannels are for the sources' own clips (music and other looping or
// stoppable sounds), the rest take one-shots, so that a burst of effects never cuts the music. When a range
// is full the oldest sound in it gives way. A Voice names one play on one channel; it goes stale when the
// channel is reused, so stopping or asking about an old voice never touches the newer sound.
//
// The application calls advance() once per frame with the real frame time: it is the clock of the play
// record and ends finished clips on the null backend. Every AudioSource must be gone before the AudioSystem.
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AudioClip;
class ClipLibrary;
class Log;

class AudioSystem
{
public:
    static constexpr int kChannels = 32;
    static constexpr int kReservedChannels = 8;

    struct Voice
    {
        int channel = -1;
        std::uint64_t serial = 0;
        bool valid() const { return channel >= 0; }
    };

    // One play, for tests and the automation channel.
    struct PlayRecord
    {
        std::string clip;
        double time = 0.0; // advance() seconds when it started
        int channel = -1;
        bool loop = false;
        float volume = 1.0f;
    };

    // useDevice false: straight to the null backend (headless runs).
    AudioSystem(Log* log, bool useDevice);
    // With a given backend (tests).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const { return hasDevice_; }
    std::string_view backendName() const { return backend_->name(); }
    AudioBackend& backend() { return *backend_; }

    // Converts the library's clips for the device now rather than at their first play (all but tunes still
    // being synthesised, which are not waited for).
    void prepare(const ClipLibrary& clips);

    // Global output volume 0..1 over every channel (0 is mute).
    void setVolume(float volume);
    float volume() const { return volume_; }

    // Starts a clip from its beginning; reserved picks the sources' range. An invalid voice when the clip is
    // empty or the output refused it.
    Voice play(const AudioClip& clip, float volume, bool loop, bool reserved);
    void stop(Voice voice);
    bool isPlaying(Voice voice) const;
    void setVoiceVolume(Voice voice, float volume);
    void stopAll();

    void advance(double seconds);
    double time() const { return time_; }

    // Inspection: the volume the output holds for a channel, and the latest plays, oldest first.
    float channelVolume(int channel) const { return backend_->channelVolume(channel); }
    const std::vector<PlayRecord>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

private:
    static constexpr std::size_t kHistoryLimit = 256;

    bool current(Voice voice) const;
    int pickChannel(bool reserved) const;

    std::unique_ptr<AudioBackend> backend_;
    bool hasDevice_ = false;
    float volume_ = 1.0f;
    double time_ = 0.0;
    std::uint64_t nextSerial_ = 1;
    std::vector<std::uint64_t> serials_; // the serial of the latest play on each channel
    std::vector<PlayRecord> history_;
};

} // namespace engine

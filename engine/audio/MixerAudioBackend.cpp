/*
 * Plays clips through SDL_mixer channels. open() starts SDL audio, opens the device and records
 * the format it got; chunkFor() converts a clip to that format and caches the result in chunks_
 * under the clip's address. prepare() and start() share that cache, so a prepared, unchanged clip
 * starts without a conversion. Calls that take a channel check its index against the allocated
 * count before touching the mixer.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

namespace
{

// Clamps, then rounds to a whole step: 0.3 gives 38.4, so 38, which channelVolume() reads back as
// 0.296875.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int channels, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // chunkFor() converts to these queried values, not to the ones requested above.
    Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->deviceChannels_);
    backend->channels_ = Mix_AllocateChannels(channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->name_ = std::string("SDL_mixer/") + (driver != nullptr ? driver : "?");
    return backend;
}

MixerAudioBackend::~MixerAudioBackend()
{
    // Playback stops before the chunks go, and the chunks go while the mixer is still open. The
    // sample bytes outlive this body, since chunks_ is destroyed after it.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_)
    {
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const AudioClip& clip)
{
    // A hit needs the same address, data pointer and size; the sample values are not compared.
    // Failures return nullptr and are not cached, so a later call tries again.
    auto it = chunks_.find(&clip);
    if (it != chunks_.end())
    {
        if (it->second.source == clip.samples.data() && it->second.size == clip.samples.size())
        {
            return it->second.chunk;
        }
        // The clip was replaced since: no channel may still read the old bytes.
        for (int c = 0; c < channels_; ++c)
        {
            if (Mix_GetChunk(c) == it->second.chunk)
            {
                Mix_HaltChannel(c);
            }
        }
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    if (clip.samples.empty() || clip.channels < 1 || clip.channels > 2)
    {
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0)
    {
        return nullptr;
    }
    Converted converted;
    converted.source = clip.samples.data();
    converted.size = clip.samples.size();
    const std::size_t inBytes = clip.samples.size() * sizeof(float);
    // SDL converts in place, so the buffer needs len_mult times the input size for the
    // intermediate steps.
    converted.bytes.resize(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.bytes.data(), clip.samples.data(), inBytes);
    cvt.buf = converted.bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
    {
        return nullptr;
    }
    const std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : inBytes;
    converted.bytes.resize(outBytes);
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(outBytes));
    if (converted.chunk == nullptr)
    {
        return nullptr;
    }
    Mix_Chunk* chunk = converted.chunk;
    // Moving the vector keeps its heap buffer, so the chunk's pointer into the bytes stays valid.
    chunks_.emplace(&clip, std::move(converted));
    return chunk;
}

void MixerAudioBackend::prepare(const AudioClip& clip)
{
    chunkFor(clip);
}

bool MixerAudioBackend::start(int channel, const AudioClip& clip, bool loop, float volume)
{
    if (!valid(channel))
    {
        return false;
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr)
    {
        return false;
    }
    // Reached only with a usable chunk. The volume is set before playing so that the first samples
    // already have it.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, mixerVolume(volume));
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

void MixerAudioBackend::halt(int channel)
{
    if (valid(channel))
    {
        Mix_HaltChannel(channel);
    }
}

bool MixerAudioBackend::playing(int channel) const
{
    return valid(channel) && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::setChannelVolume(int channel, float volume)
{
    if (valid(channel))
    {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

float MixerAudioBackend::channelVolume(int channel) const
{
    // Passing -1 asks for the volume without changing it.
    return valid(channel) ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

void MixerAudioBackend::setMasterVolume(float volume)
{
    Mix_MasterVolume(mixerVolume(volume));
}

float MixerAudioBackend::masterVolume() const
{
    return static_cast<float>(Mix_MasterVolume(-1)) / MIX_MAX_VOLUME;
}

} // namespace engine

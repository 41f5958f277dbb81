#pragma once
// A bare scene whose platform has an AudioSystem on the silent null output, and a few tiny clips of known
// length, for driving AudioSource through what the output reports.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace audiotest
{

inline engine::AudioClip makeClip(std::string name, double seconds)
{
    engine::AudioClip clip;
    clip.name = std::move(name);
    clip.samples.assign(static_cast<std::size_t>(seconds * clip.sampleRate), 0.25f);
    return clip;
}

struct AudioFixture
{
    engine::Log log{nullptr};
    engine::AudioClip music = makeClip("music", 1.0);
    engine::AudioClip hit = makeClip("hit", 0.1);
    engine::AudioClip bell = makeClip("bell", 0.3);
    engine::NullAudioBackend* output = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::Scene> scene;

    AudioFixture()
    {
        log.setCapture(true);
        auto backend = std::make_unique<engine::NullAudioBackend>(engine::AudioSystem::kChannels);
        output = backend.get();
        audio = std::make_unique<engine::AudioSystem>(std::move(backend));
        engine::Platform platform;
        platform.log = &log;
        platform.audio = audio.get();
        scene = std::make_unique<engine::Scene>(platform, "AudioTest");
    }

    engine::AudioSource* addSource(const std::string& name)
    {
        return scene->createObject(name)->addComponent<engine::AudioSource>();
    }

    // One frame of the app: the scene steps, then real time reaches the audio output.
    void frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            scene->step(dt);
            audio->advance(dt);
        }
    }

    // Channels of the output that are playing the clip right now.
    int playingCount(const engine::AudioClip& clip) const
    {
        int count = 0;
        for (int c = 0; c < output->channelCount(); ++c)
        {
            count += output->clipOn(c) == &clip ? 1 : 0;
        }
        return count;
    }
};

} // namespace audiotest

#pragma once
// A bare scene for engine tests: a seeded random source, a captured log and a manual clock.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

#include <memory>

namespace enginetest
{

struct SceneFixture
{
    engine::Log log{nullptr};
    engine::Random random{1234};
    engine::ManualClock clock;
    std::unique_ptr<engine::Scene> scene;

    SceneFixture()
    {
        log.setCapture(true);
        engine::Platform platform;
        platform.log = &log;
        platform.random = &random;
        platform.clock = &clock;
        scene = std::make_unique<engine::Scene>(platform, "Test");
    }

    // Runs n frames of 1/60 s.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            scene->step(1.0f / 60.0f);
        }
    }
};

} // namespace enginetest

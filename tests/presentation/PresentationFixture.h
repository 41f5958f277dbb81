#pragma once
// A bare scene with the facilities the presentation components reach (log, seeded random numbers, input), and
// a way to run it for a stretch of game time in fixed frames.
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"

#include <gtest/gtest.h>
#include <memory>

class PresentationFixture : public ::testing::Test
{
protected:
    PresentationFixture() : random_(7)
    {
        log_.setCapture(true);
        log_.setEcho(false);
        engine::Platform platform;
        platform.log = &log_;
        platform.random = &random_;
        platform.input = &input_;
        scene_ = std::make_unique<engine::Scene>(platform, "test");
    }

    engine::Scene& scene() { return *scene_; }

    // Runs whole frames of 1/60 s until at least the given game time has passed.
    void run(double seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            frame();
        }
    }

    void frame()
    {
        input_.beginFrame();
        scene_->step(1.0f / 60.0f);
    }

    engine::Log log_;
    engine::Random random_;
    engine::Input input_;
    std::unique_ptr<engine::Scene> scene_;
};

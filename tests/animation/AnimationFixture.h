#pragma once
// A bare scene with a captured log and a controller library, for driving Animators frame by frame.
#include "engine/animation/Animator.h"
#include "engine/animation/ControllerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace animationtest
{

struct AnimationFixture
{
    engine::Log log{nullptr};
    engine::Random random{7};
    engine::ControllerLibrary library{&log};
    std::unique_ptr<engine::Scene> scene;

    AnimationFixture()
    {
        log.setCapture(true);
        log.setEcho(false);
        engine::Platform platform;
        platform.log = &log;
        platform.random = &random;
        platform.controllers = &library;
        scene = std::make_unique<engine::Scene>(platform, "AnimationTest");
    }

    const engine::AnimatorController* controller(const std::string& name, const std::string& json)
    {
        EXPECT_TRUE(library.addFromText(name, json))
            << (library.errors().empty() ? "" : library.errors().back());
        return library.find(name);
    }

    // An object with an Animator playing the controller, the scene built.
    engine::Animator* animated(const engine::AnimatorController* c, const std::string& name = "Actor")
    {
        engine::GameObject* object = scene->createObject(name);
        engine::Animator* animator = object->addComponent<engine::Animator>();
        animator->setController(c);
        return animator;
    }

    void build() { scene->finishBuilding(); }

    // n frames of 1/100 s, so that times in the tests are round numbers.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            scene->step(0.01f);
        }
    }
};

} // namespace animationtest

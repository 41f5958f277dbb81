/*
 * Plays user input into a UI scene so that tests exercise controls through event routing instead
 * of calling their handlers. Controls are placed under a canvas root in canvas units; the pointer
 * helpers convert those points to screen pixels with the letterbox fit, hand them to the input
 * object and run a frame. press() also finishes building the scene on first use, which the other
 * input helpers leave to it or to build().
 */
#pragma once
// A scene with real Input, a Canvas and UiEvents, plus helpers that build controls and feed the pointer the
// way a backend does (one beginFrame per frame, then events, then routing, then the frame step).
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/SceneFixture.h"

#include <memory>
#include <string>

namespace uitest
{

struct UiFixture : enginetest::SceneFixture
{
    engine::Input input;
    engine::GameObject* root = nullptr;
    std::unique_ptr<engine::UiEvents> events;

    // The scene must exist before the canvas root and UiEvents, which are both made from it. The
    // platform points at this fixture's own input.
    explicit UiFixture(int width = 720, int height = 1280)
    {
        engine::Platform platform;
        platform.log = &log;
        platform.random = &random;
        platform.clock = &clock;
        platform.input = &input;
        scene = std::make_unique<engine::Scene>(platform, "Ui");
        input.setScreenSize(width, height);
        root = scene->createObject("Canvas");
        root->addComponent<engine::Canvas>();
        events = std::make_unique<engine::UiEvents>(*scene);
    }

    // A UI object with a rect at a canvas position (centre origin, y up).
    engine::GameObject* widget(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               engine::GameObject* parent = nullptr)
    {
        // The position is local: under a parent it is an offset from that parent, not a canvas
        // point.
        engine::GameObject* object = scene->createObject(name, parent != nullptr ? parent : root);
        object->transform().setLocalPosition({at.x, at.y, 0.0f});
        object->addComponent<engine::UiRect>()->size = size;
        return object;
    }

    // The listener keeps the raw clicks pointer, so the counter must live as long as the button
    // can be clicked.
    engine::Button* button(const std::string& name, engine::Vec2 at, engine::Vec2 size, int* clicks,
                           engine::GameObject* parent = nullptr)
    {
        engine::GameObject* object = widget(name, at, size, parent);
        object->addComponent<engine::Image>();
        auto* b = object->addComponent<engine::Button>();
        b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }

    void build()
    {
        if (!scene->built())
        {
            scene->finishBuilding();
        }
    }

    // Screen pixel of a canvas point on the current window.
    engine::Vec2 screen(engine::Vec2 canvasPoint) const
    {
        // The fit is worked out per call, so a changed screen size takes effect at once.
        return engine::Letterbox::fit(input.screenWidth(), input.screenHeight()).canvasToScreen(canvasPoint);
    }

    void frame()
    {
        // Routing comes first, so this step already sees what the handlers changed.
        events->process();
        scene->step(1.0f / 60.0f);
    }

    void press(engine::Vec2 canvasPoint)
    {
        build();
        input.beginFrame();
        input.press(screen(canvasPoint));
        frame();
    }

    void moveTo(engine::Vec2 canvasPoint)
    {
        input.beginFrame();
        input.move(screen(canvasPoint));
        frame();
    }

    void release(engine::Vec2 canvasPoint)
    {
        input.beginFrame();
        input.release(screen(canvasPoint));
        frame();
    }

    void tap(engine::Vec2 canvasPoint)
    {
        press(canvasPoint);
        release(canvasPoint);
    }

    // Down and up fall in separate frames, as with tap().
    void key(const std::string& name)
    {
        input.beginFrame();
        input.pressKey(name);
        frame();
        input.beginFrame();
        input.releaseKey(name);
        frame();
    }

    void typeText(const std::string& text)
    {
        input.beginFrame();
        input.textInput(text);
        frame();
    }
};

} // namespace uitest

/*
 * The constructor prepares everything but the scene's contents: a test adds its objects, calls
 * draw(), and then reads pixels. Changes made after a draw show only once draw() runs again.
 */
#pragma once
// A headless scene with a world camera at rest, the render fixtures' sprite library and an off-screen
// software renderer; pixel() reads the last rendered frame.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/SceneFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>

namespace rendertest
{

inline const std::string kFixtures = SIDESTRIKE_SOURCE_DIR "/tests/render/fixtures";

struct Rgba
{
    int r, g, b, a;
};

struct RenderFixture : enginetest::SceneFixture
{
    // Both libraries are declared before the renderer that is created from them, so they are
    // destroyed after it.
    engine::SpriteLibrary sprites{&log};
    engine::FontLibrary fonts{&log};
    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* camera = nullptr;

    explicit RenderFixture(int width = 720, int height = 1280)
    {
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(sprites.load(kFixtures + "/sprites.json"));
        renderer = engine::Renderer::offscreen(width, height, sprites, fonts, &log);
        EXPECT_NE(renderer, nullptr);
        engine::GameObject* eye = scene->createObject("Camera");
        eye->transform().setPosition({0.0f, 0.0f, -45.0f});
        camera = eye->addComponent<engine::Camera>();
        camera->background = {0.0f, 0.0f, 0.0f, 1.0f};
    }

    // Building is finished on the first draw only, so tests can add objects right up to it.
    void draw()
    {
        if (!scene->built())
        {
            scene->finishBuilding();
        }
        renderer->render(*scene);
    }

    // Takes a new capture on each call and frees it before returning. x and y must lie inside the
    // frame. Rows are found by pitch, in bytes, because they may be padded.
    Rgba pixel(int x, int y) const
    {
        SDL_Surface* shot = renderer->capture();
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        // Read as 0xAARRGGBB: 0xffff8000 gives r 255, g 128, b 0, a 255.
        const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        SDL_FreeSurface(shot);
        return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff),
                static_cast<int>(v >> 24)};
    }

    // World point -> the pixel it lands on.
    Rgba pixelAtWorld(float x, float y) const
    {
        const engine::Vec2 p = camera->worldToScreen({x, y, 0.0f}, renderer->letterbox());
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

} // namespace rendertest

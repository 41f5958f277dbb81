// One frame of a scene with 200 world sprites (the game's own art, moving) and 50 labels on a canvas:
// the frame step alone (headless, no drawing), the drawing alone with the 720x1280 software renderer, and
// both. Heap allocations per frame once warm are counted with a replaced global operator new (C++ side)
// and SDL's memory hooks (SDL, SDL_image and SDL_ttf side), reported as counters.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

#include <SDL.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

namespace
{
// Both counters run from program start and are not reset; each benchmark takes a reading before
// its loop and reports the difference. They are atomic because allocations can come from several
// threads.
std::atomic<long long> g_newCalls{0};
std::atomic<long long> g_sdlCalls{0};

// SDL's own allocators, filled in by g_hooked; the counting wrappers forward to them.
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;

void* countedMalloc(size_t n)
{
    ++g_sdlCalls;
    return g_malloc(n);
}
void* countedCalloc(size_t n, size_t size)
{
    ++g_sdlCalls;
    return g_calloc(n, size);
}
void* countedRealloc(void* p, size_t n)
{
    ++g_sdlCalls;
    return g_realloc(p, n);
}

// Installed before anything of SDL allocates.
const bool g_hooked = []
{
    // The originals must be stored before the wrappers go in, because a wrapper called first would
    // jump through a null pointer. Frees are not counted, so SDL's own free is passed back as it
    // is.
    SDL_GetOriginalMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, g_free);
    return true;
}();
} // namespace

// Replaces the allocator of the whole binary, so the benchmark library's own allocations are
// counted as well. A size of 0 becomes 1 because malloc(0) may return null, which would be taken
// for running out of memory.
[[gnu::noinline]] void* operator new(std::size_t n)
{
    ++g_newCalls;
    if (void* p = std::malloc(n == 0 ? 1 : n))
    {
        return p;
    }
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once, there.
void* operator new[](std::size_t n)
{
    return operator new(n);
}
// All the delete forms hand the block to free, matching the malloc in operator new; the sized ones
// have no use for the size.
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

// Moves its sprite on a small circle, so every frame has fresh transforms to draw.
class Bob : public engine::Behaviour<Bob>
{
public:
    engine::Vec3 centre;
    float phase = 0.0f;

    void update() override
    {
        // The phase is an angle in radians added to the running time, so sprites with different
        // phases sit at different points of their circles of radius 0.1.
        const float t = static_cast<float>(time().time) + phase;
        gameObject()->transform().setPosition({centre.x + 0.1f * std::cos(t), centre.y + 0.1f * std::sin(t), 0.0f});
    }
};

// Member order matters: the log comes first because the libraries are given its address, and the
// renderer comes last so that it is destroyed before the libraries and the scene it was used with.
struct World
{
    engine::Log log{nullptr};
    engine::SpriteLibrary sprites{&log};
    engine::FontLibrary fonts{&log};
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::Renderer> renderer;

    World()
    {
        sprites.load(SIDESTRIKE_SOURCE_DIR "/content/sprites.json");
        scene = std::make_unique<engine::Scene>(engine::Platform{}, "Bench");
        engine::GameObject* eye = scene->createObject("Camera");
        eye->transform().setPosition({0.0f, 0.0f, -45.0f});
        eye->addComponent<engine::Camera>()->background = {0.2f, 0.2f, 0.3f, 1.0f};
        const std::vector<std::string> ids = sprites.ids();
        for (int i = 0; i < 200; ++i)
        {
            engine::GameObject* object = scene->createObject("Sprite" + std::to_string(i));
            auto* sprite = object->addComponent<engine::SpriteRenderer>();
            // Steps through the ids seven at a time: with 10 ids, sprite 3 takes entry 21 % 10 =
            // 1. The empty check also keeps the modulo from dividing by zero.
            sprite->sprite = ids.empty() ? "" : ids[static_cast<std::size_t>(i * 7) % ids.size()];
            sprite->order = i % 5;
            sprite->flipX = (i % 2) == 1;
            sprite->size = {0.8f, 0.8f};
            auto* bob = object->addComponent<Bob>();
            // A grid of 17 columns filled from the bottom row up: sprite 20 is in column 3 of row
            // 1, at x = -2.0 and y = -5.4.
            bob->centre = {-3.2f + 0.4f * static_cast<float>(i % 17), -6.0f + 0.6f * static_cast<float>(i / 17), 0.0f};
            bob->phase = static_cast<float>(i);
        }
        engine::GameObject* canvas = scene->createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        for (int i = 0; i < 50; ++i)
        {
            engine::GameObject* object = scene->createObject("Label" + std::to_string(i), canvas);
            // Four columns filled from the top down: label 5 is in column 1 of row 1, at x = -90
            // and y = 510. The 170 by 60 rectangles fit the 180 by 90 spacing without overlapping.
            object->transform().setLocalPosition(
                {-270.0f + 180.0f * static_cast<float>(i % 4), 600.0f - 90.0f * static_cast<float>(i / 4), 0.0f});
            object->addComponent<engine::UiRect>()->size = {170.0f, 60.0f};
            auto* label = object->addComponent<engine::Label>();
            // Each label gets its own text, from "1000 pt" to "2813 pt".
            label->text = std::to_string(1000 + i * 37) + " pt";
            label->fontSize = 28;
        }
        scene->finishBuilding();
        renderer = engine::Renderer::offscreen(720, 1280, sprites, fonts, &log);
        // Warm: every texture rasterised, every list at its size.
        for (int i = 0; i < 3; ++i)
        {
            scene->step(1.0f / 60.0f);
            renderer->render(*scene);
        }
    }
};

// Built on the first call and shared by the benchmarks, so the scene's time and positions carry on
// from one to the next.
World& world()
{
    static World w;
    return w;
}

// Turns totals into averages per iteration, one iteration being one frame: 1200 calls over 400
// iterations give 3. Call it after the loop, when the iteration count is complete.
void reportAllocations(benchmark::State& state, long long newCalls, long long sdlCalls)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["new/frame"] = static_cast<double>(newCalls) / frames;
    state.counters["sdl_alloc/frame"] = static_cast<double>(sdlCalls) / frames;
}

void BM_FrameStepHeadless(benchmark::State& state)
{
    World& w = world();
    // Read only after world() has returned; otherwise the first benchmark to run would count the
    // building and warming of the scene as its own.
    const long long news = g_newCalls;
    const long long sdls = g_sdlCalls;
    for (auto _ : state)
    {
        w.scene->step(1.0f / 60.0f);
    }
    reportAllocations(state, g_newCalls - news, g_sdlCalls - sdls);
}
BENCHMARK(BM_FrameStepHeadless);

// The scene is not stepped here, so every iteration draws the same positions.
void BM_DrawSoftware720x1280(benchmark::State& state)
{
    World& w = world();
    const long long news = g_newCalls;
    const long long sdls = g_sdlCalls;
    for (auto _ : state)
    {
        w.renderer->render(*w.scene);
    }
    reportAllocations(state, g_newCalls - news, g_sdlCalls - sdls);
    // Taken from the last frame drawn; it shows how much of the scene reached the renderer.
    state.counters["drawn"] = static_cast<double>(w.renderer->drawnItems().size());
}
BENCHMARK(BM_DrawSoftware720x1280)->Unit(benchmark::kMillisecond);

void BM_FrameStepAndDrawSoftware(benchmark::State& state)
{
    World& w = world();
    const long long news = g_newCalls;
    const long long sdls = g_sdlCalls;
    for (auto _ : state)
    {
        // Stepping first gives each drawing the positions Bob has just set, unlike the drawing
        // benchmark, which repeats one state.
        w.scene->step(1.0f / 60.0f);
        w.renderer->render(*w.scene);
    }
    reportAllocations(state, g_newCalls - news, g_sdlCalls - sdls);
}
BENCHMARK(BM_FrameStepAndDrawSoftware)->Unit(benchmark::kMillisecond);

} // namespace

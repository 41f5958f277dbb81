/*
 * Connects an SDL window to the application. open() must succeed before anything is drawn, as it
 * creates the renderer that draw() and screenshot() use. Each loopIteration() then empties the
 * event queue into Input, turns elapsed time into whole logic steps and draws once. resized()
 * keeps the stored size and Input's screen size equal, and handle() relies on that size to place
 * touches.
 */
#include "engine/app/WindowBackend.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <string>

namespace engine
{

namespace
{

// SDL's own spelling is used otherwise, such as "Return" or "Left"; a key without a name gives an
// empty string.
std::string keyName(SDL_Keycode key, SDL_Scancode scancode)
{
    // The system back key (phones) reads as Escape, the way desktop players expect it.
    if (scancode == SDL_SCANCODE_AC_BACK)
    {
        return "Escape";
    }
    return SDL_GetKeyName(key);
}

} // namespace

WindowBackend::WindowBackend(Application& app) : app_(app) {}

// Releases in reverse order of creation, because the Renderer draws through the SDL renderer,
// which belongs to the window. Each step is tested since open() may have stopped at any stage.
WindowBackend::~WindowBackend()
{
    renderer_.reset();
    if (sdlRenderer_ != nullptr)
    {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_ != nullptr)
    {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
}

bool WindowBackend::open(int width, int height, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // One missing dimension discards the other: 600 by 0 opens at the default size.
    if (width <= 0 || height <= 0)
    {
        width = kDefaultWidth;
        height = kDefaultHeight;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0)
        {
            // Keep the portrait shape, shrunk to leave room for the window's frame on a small screen.
            const float fit = std::min({1.0f, usable.h * 0.9f / height, usable.w * 0.9f / width});
            // With 700 usable pixels of height and ample width, fit is 700 * 0.9 / 800 = 0.7875,
            // so 450 becomes 354. A single factor for both sides keeps the shape.
            width = std::max(1, static_cast<int>(width * fit));
            height = std::max(1, static_cast<int>(height * fit));
        }
    }
    window_ = SDL_CreateWindow("Sidestrike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window_ == nullptr)
    {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Same 9:16 proportion as the default size.
    SDL_SetWindowMinimumSize(window_, 180, 320);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdlRenderer_ == nullptr)
    {
        // Logged before the second attempt, which could overwrite SDL's error text.
        app_.log().info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer_ == nullptr)
    {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // The platform's sprites and fonts are dereferenced here, so they must be set up before open()
    // is called.
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, *app_.platform().sprites, *app_.platform().fonts,
                                           &app_.log());
    // Called directly so that the size is known before the first event arrives.
    resized();
    // Taken last, so the time spent opening the window does not count as game time.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Mouse positions reach Input unscaled, which relies on output pixels and window units being the
// same; the window is created without SDL's high-DPI flag.
void WindowBackend::resized()
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    width_ = w;
    height_ = h;
    app_.input().setScreenSize(w, h);
}

bool WindowBackend::loopIteration()
{
    SDL_Event event;
    // Emptied before the steps, so they work with the newest input.
    while (SDL_PollEvent(&event) != 0)
    {
        handle(event);
    }
    if (closed_)
    {
        return false;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    accumulator_ += elapsed;
    int steps = 0;
    // On a 144 Hz display a pass adds about 6.9 ms, so many passes run no step and the remainder
    // carries over until 16.7 ms have gathered.
    while (accumulator_ >= Application::kFrameStep && steps < kMaxCatchUpSteps && !app_.quitRequested())
    {
        app_.frame(Application::kFrameStep);
        accumulator_ -= Application::kFrameStep;
        ++steps;
    }
    if (steps == kMaxCatchUpSteps)
    {
        // After a one-second stall five steps use up 83 ms and the other 917 ms are cut to a
        // single step.
        accumulator_ = std::min(accumulator_, static_cast<double>(Application::kFrameStep));
    }
    if (Scene* scene = app_.scene())
    {
        draw(*scene);
    }
    if (steps == 0)
    {
        // Without vsync (some drivers ignore it) do not spin between logic steps.
        SDL_Delay(1);
    }
    return !app_.quitRequested();
}

void WindowBackend::handle(const SDL_Event& event)
{
    Input& input = app_.input();
    switch (event.type)
    {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        // SDL sends this event for resizes by the user and by the program alike.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            resized();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; without the test a tap would
        // press twice, once here and once as a finger.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        {
            input.press({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        {
            input.release({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
        {
            input.move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        }
        break;
    case SDL_FINGERDOWN:
        // Finger positions run from 0 to 1 across the window: 0.5 at width 450 is 225.
        input.press({event.tfinger.x * width_, event.tfinger.y * height_});
        break;
    case SDL_FINGERUP:
        input.release({event.tfinger.x * width_, event.tfinger.y * height_});
        break;
    case SDL_FINGERMOTION:
        input.move({event.tfinger.x * width_, event.tfinger.y * height_});
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key is pressed once.
        if (event.key.repeat == 0)
        {
            input.pressKey(keyName(event.key.keysym.sym, event.key.keysym.scancode));
        }
        break;
    case SDL_KEYUP:
        // Goes through the same naming as the press, so the back key is released as Escape too.
        input.releaseKey(keyName(event.key.keysym.sym, event.key.keysym.scancode));
        break;
    case SDL_TEXTINPUT:
        input.textInput(event.text.text);
        break;
    default:
        break;
    }
}

void WindowBackend::draw(Scene& scene)
{
    renderer_->render(scene);
    renderer_->present();
}

bool WindowBackend::screenshot(Scene& scene, const std::string& path, std::string& error)
{
    renderer_->render(scene);
    // Saved before present(), after which SDL no longer guarantees the back buffer's contents. The
    // frame is shown even if saving fails.
    const bool saved = renderer_->savePng(path);
    renderer_->present();
    if (!saved)
    {
        error = "cannot write the screenshot " + path;
    }
    return saved;
}

} // namespace engine

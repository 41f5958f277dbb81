#pragma once
// The game in an SDL window: portrait, resizable, the reference canvas letterboxed into it, presented in
// step with the display (vsync). Mouse, touch and keyboard events go to Input. Game logic runs in fixed
// 1/60 s steps however fast the display refreshes; after a stall (a dragged window, a slow disk) at most
// kMaxCatchUpSteps steps run and the rest of the lost time is dropped, so the game slows down instead of
// spiralling. loopIteration() is one pass of events, steps and drawing, for a plain desktop while-loop (or a
// platform's own main-loop callback).
#include "engine/app/Backend.h"

#include <cstdint>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine
{

class Application;
class Renderer;

class WindowBackend : public Backend
{
public:
    static constexpr int kMaxCatchUpSteps = 5;
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;

    explicit WindowBackend(Application& app);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window at the given size (0: the default, shrunk to fit the screen).
    bool open(int width, int height, std::string& error);
    // One pass; false once the window was closed or the game asked to quit.
    bool loopIteration();

    int width() const override { return width_; }
    int height() const override { return height_; }
    void draw(Scene& scene) override;
    bool screenshot(Scene& scene, const std::string& path, std::string& error) override;

private:
    void handle(const SDL_Event& event);
    void resized();

    Application& app_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool sdlStarted_ = false;
    bool closed_ = false;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t lastCounter_ = 0;
    double accumulator_ = 0.0;
};

} // namespace engine

#pragma once
// Where frames are shown and where input comes from: a window (WindowBackend) or nothing at all
// (HeadlessBackend). The application drives the frames; a backend draws the current scene on request.
#include <string>

namespace engine
{

class Scene;

class Backend
{
public:
    virtual ~Backend() = default;

    // Output size in pixels (the window's drawable area, or the off-screen surface).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws the scene into the backend's target (and shows it, in a window).
    virtual void draw(Scene& scene) = 0;
    // Draws the scene and writes the picture as PNG; false with a message on failure.
    virtual bool screenshot(Scene& scene, const std::string& path, std::string& error) = 0;
};

} // namespace engine

#pragma once
// No window and no audio device: the application steps fixed 1/60 s frames as fast as it is asked to, and
// a frame is drawn into an off-screen software surface (by the same Renderer as the window) only when a
// screenshot asks for one.
#include "engine/app/Backend.h"

#include <memory>

namespace engine
{

class FontLibrary;
class Log;
class Renderer;
class SpriteLibrary;

class HeadlessBackend : public Backend
{
public:
    HeadlessBackend(int width, int height, const SpriteLibrary& sprites, FontLibrary& fonts, Log* log);
    ~HeadlessBackend() override;

    // False when the off-screen surface could not be made.
    bool valid() const { return renderer_ != nullptr; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void draw(Scene& scene) override;
    bool screenshot(Scene& scene, const std::string& path, std::string& error) override;
    Renderer* renderer() const { return renderer_.get(); }

private:
    int width_;
    int height_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine

/*
 * Draws a scene into an off-screen renderer on request, and turns a missing renderer or a failed
 * write into an error message.
 */
#include "engine/app/HeadlessBackend.h"

#include "engine/render/Renderer.h"

namespace engine
{

HeadlessBackend::HeadlessBackend(int width, int height, const SpriteLibrary& sprites, FontLibrary& fonts, Log* log)
    : width_(width), height_(height), renderer_(Renderer::offscreen(width, height, sprites, fonts, log))
{
}

// Defined here, where Renderer is a complete type, because the header only forward-declares it and
// unique_ptr must be able to delete it.
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::draw(Scene& scene)
{
    if (renderer_)
    {
        renderer_->render(scene);
    }
}

bool HeadlessBackend::screenshot(Scene& scene, const std::string& path, std::string& error)
{
    if (!renderer_)
    {
        error = "no off-screen surface to draw into";
        return false;
    }
    renderer_->render(scene);
    if (!renderer_->savePng(path))
    {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

} // namespace engine

/*
 * Converts points between window pixels and canvas coordinates, building the letterbox afresh from
 * the platform on each call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/render/Letterbox.h"

namespace engine
{

Vec2 Canvas::screenToCanvas(Vec2 screenPx) const
{
    return Letterbox::forPlatform(platform()).screenToCanvas(screenPx);
}

Vec2 Canvas::canvasToScreen(Vec2 canvasPoint) const
{
    return Letterbox::forPlatform(platform()).canvasToScreen(canvasPoint);
}

} // namespace engine

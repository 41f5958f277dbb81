/*
 * Derives an object's rectangle on the canvas from its placement, size and pivot, and from that
 * the one in the window.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/UiPlacement.h"

#include <cmath>

namespace engine
{

Rect UiRect::canvasRect() const
{
    const UiPlacement placement = UiPlacement::of(*gameObject());
    const float w = size.x * std::fabs(placement.scale.x);
    const float h = size.y * std::fabs(placement.scale.y);
    // Size 100 x 100, pivot 0.5 and position (200, 50) at scale 2 give w = 200 and the corner
    // (100, -50).
    return {placement.position.x - pivot.x * w, placement.position.y - pivot.y * h, w, h};
}

Rect UiRect::screenRect(const Letterbox& box) const
{
    const Rect r = canvasRect();
    const Vec2 topLeft = box.canvasToScreen({r.x, r.y + r.h});
    return {topLeft.x, topLeft.y, r.w * box.scale, r.h * box.scale};
}

} // namespace engine

#pragma once
// The root of a UI tree. Its children are laid out on the 720x1280 reference canvas: positions in reference
// pixels from the canvas centre, y up. The renderer draws canvases after the world, lower sortOrder first,
// and within a canvas in hierarchy order, so later siblings and children are on top.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine
{

class Canvas : public Behaviour<Canvas>
{
public:
    int sortOrder = 0;

    // Conversions for the window that the platform's input reports.
    Vec2 screenToCanvas(Vec2 screenPx) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
};

} // namespace engine

#pragma once
// The size of a UI object in reference pixels and the point of it that sits on the object's position
// (pivot as fractions of the size, y from the bottom). Hit tests use the scaled, unrotated rect.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/Rect.h"

namespace engine
{

struct Letterbox;

class UiRect : public Behaviour<UiRect>
{
public:
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};

    // The rect on the canvas (bottom-left corner, y up), after scale.
    Rect canvasRect() const;
    bool contains(Vec2 canvasPoint) const { return canvasRect().contains(canvasPoint); }
    // The rect in window pixels (top-left corner, y down).
    Rect screenRect(const Letterbox& box) const;
};

} // namespace engine

#pragma once
// An axis-aligned rectangle: x, y of its first corner and its extent. Screen rects have y down from the
// top-left; canvas rects have y up from the bottom-left. Either way the rect covers [x, x+w] x [y, y+h].
#include "engine/core/Vec.h"

namespace engine
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

} // namespace engine

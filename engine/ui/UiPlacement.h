#pragma once
// Where a UI object sits on its canvas: position in canvas pixels (centre origin, y up), rotation in
// degrees counter-clockwise, and scale, all relative to the Canvas object it descends from.
#include "engine/core/Vec.h"

namespace engine
{

class Canvas;
class GameObject;

struct UiPlacement
{
    const Canvas* canvas = nullptr; // nullptr when the object is on no canvas
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};

    static UiPlacement of(const GameObject& object);
};

} // namespace engine

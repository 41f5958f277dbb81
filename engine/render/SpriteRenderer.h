#pragma once
// Draws one sprite of the sprite library at its object's world position, rotation and scale, through the
// camera. The sprite's pivot sits on the object's position; a negative x scale mirrors like flipX does.
// Higher order draws later (on top); equal orders draw in creation order.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

#include <string>

namespace engine
{

class SpriteRenderer : public Behaviour<SpriteRenderer>
{
public:
    std::string sprite;
    bool flipX = false;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int order = 0;
    Vec2 size{0.0f, 0.0f}; // world units; zero uses the sprite's natural size
};

} // namespace engine

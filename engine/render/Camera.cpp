/*
 * Maps between world positions and window pixels. Both directions take the eye position, roll and
 * pixelsPerUnit() from the object's current transform at each call, so nothing is cached, and the
 * overloads without a letterbox fetch one for the platform first. They must mirror each other step
 * by step.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cmath>
#include <numbers>

namespace engine
{

namespace
{
// A camera sitting on the sprite plane would see an infinite zoom; keep it finite.
constexpr float kMinimumDistance = 0.001f;

// Counter-clockwise with y up: (1, 0) by 90 degrees gives (0, 1).
Vec2 rotate(Vec2 v, float degrees)
{
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

float Camera::zoom() const
{
    // The absolute value lets the camera stand on either side of the plane. With referenceDepth
    // 45, z = -90 gives zoom 0.5 and z = 0 gives 45000.
    const float distance = std::max(std::fabs(gameObject()->transform().position().z), kMinimumDistance);
    return referenceDepth / distance;
}

float Camera::roll() const
{
    return gameObject()->transform().eulerAngles().z;
}

float Camera::pixelsPerUnit(const Letterbox& box) const
{
    return kPixelsPerUnit * zoom() * box.scale;
}

Vec2 Camera::worldToScreen(Vec3 world) const
{
    return worldToScreen(world, Letterbox::forPlatform(platform()));
}

Vec3 Camera::screenToWorld(Vec2 screenPx) const
{
    return screenToWorld(screenPx, Letterbox::forPlatform(platform()));
}

Vec2 Camera::worldToScreen(Vec3 world, const Letterbox& box) const
{
    const Vec3 eye = gameObject()->transform().position();
    // The picture turns against the camera's roll.
    const Vec2 view = rotate({world.x - eye.x, world.y - eye.y}, -roll());
    const float k = pixelsPerUnit(box);
    const Vec2 centre{box.offsetX + box.canvasWidth() * 0.5f, box.offsetY + box.canvasHeight() * 0.5f};
    // Screen y grows downwards, hence the minus. With the eye at x = y = 0, no roll, 100 pixels
    // per unit and a 720 x 1280 canvas without offsets, world (1, 2) lands on (460, 440).
    return {centre.x + view.x * k, centre.y - view.y * k};
}

Vec3 Camera::screenToWorld(Vec2 screenPx, const Letterbox& box) const
{
    const Vec3 eye = gameObject()->transform().position();
    const float k = pixelsPerUnit(box);
    const Vec2 centre{box.offsetX + box.canvasWidth() * 0.5f, box.offsetY + box.canvasHeight() * 0.5f};
    const Vec2 view{(screenPx.x - centre.x) / k, (centre.y - screenPx.y) / k};
    // The steps of worldToScreen() are undone in reverse: scale first, then turn by +roll.
    const Vec2 world = rotate(view, roll());
    return {eye.x + world.x, eye.y + world.y, 0.0f};
}

} // namespace engine

#pragma once
// The world camera: it looks at the z = 0 plane from its own world position. Its distance to that plane sets
// the zoom (referenceDepth / distance, so the camera at z = -referenceDepth shows 7.2 x 12.8 units of world
// in the reference canvas rect), and its world euler z rolls the picture. The renderer draws the view of the
// first enabled camera of the scene, clearing to its background colour.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/Letterbox.h"

namespace engine
{

class Camera : public Behaviour<Camera>
{
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    float referenceDepth = 45.0f;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};

    float zoom() const;
    float roll() const;
    // Screen pixels per world unit on a window with this letterbox.
    float pixelsPerUnit(const Letterbox& box) const;

    // Conversions for the window that the platform's input reports.
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screenPx) const;
    // The same for an explicit window.
    Vec2 worldToScreen(Vec3 world, const Letterbox& box) const;
    Vec3 screenToWorld(Vec2 screenPx, const Letterbox& box) const;
};

} // namespace engine

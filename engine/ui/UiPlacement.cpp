/*
 * Walks up from an object, itself included, to the nearest one carrying a Canvas and expresses the
 * object's world transform relative to it; without a canvas the world values are returned
 * unchanged.
 */
#include "engine/ui/UiPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine
{

UiPlacement UiPlacement::of(const GameObject& object)
{
    UiPlacement placement;
    const GameObject* root = &object;
    while (root != nullptr && (placement.canvas = root->getComponent<Canvas>()) == nullptr)
    {
        root = root->parent();
    }
    const Transform& t = object.transform();
    if (root == nullptr)
    {
        const Vec3 p = t.position();
        const Vec3 s = t.lossyScale();
        placement.position = {p.x, p.y};
        placement.rotation = t.eulerAngles().z;
        placement.scale = {s.x, s.y};
        return placement;
    }
    const Transform& base = root->transform();
    const Vec3 p = base.inverseTransformPoint(t.position());
    const Vec3 s = t.lossyScale();
    const Vec3 bs = base.lossyScale();
    placement.position = {p.x, p.y};
    placement.rotation = t.eulerAngles().z - base.eulerAngles().z;
    // Scale is a ratio per axis: world scale 3 under a canvas scaled 1.5 gives 2. A canvas axis of
    // zero gives 0 instead of a division by zero.
    placement.scale = {bs.x != 0.0f ? s.x / bs.x : 0.0f, bs.y != 0.0f ? s.y / bs.y : 0.0f};
    return placement;
}

} // namespace engine

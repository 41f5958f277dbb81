/*
 * Converts between local and world placement by recursing through the parents. Only local values
 * are stored: world getters walk the chain on each call, and world setters convert to local first.
 * Moving a parent therefore moves its children without any update pass.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <numbers>

namespace engine
{

namespace
{
Vec3 rotateZ(Vec3 v, float degrees)
{
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

Transform::Transform(GameObject* owner) : owner_(owner) {}

const Transform* Transform::parentTransform() const
{
    GameObject* parent = owner_->parent();
    return parent ? &parent->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const
{
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    // The order is scale, rotate, translate. With scale 2, angle 90 and position (5, 0), the point
    // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vec3 inParent = rotateZ(scaled, localEuler_.z) + localPosition_;
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const
{
    const Transform* parent = parentTransform();
    // The inverse undoes the outermost parent first, then this level's steps in reverse order.
    Vec3 inParent = parent ? parent->inverseTransformPoint(world) : world;
    Vec3 unrotated = rotateZ(inParent - localPosition_, -localEuler_.z);
    // A zero scale flattens its axis and cannot be undone, so that coordinate becomes 0 instead of
    // infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::position() const
{
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world)
{
    const Transform* parent = parentTransform();
    localPosition_ = parent ? parent->inverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const
{
    const Transform* parent = parentTransform();
    // Angles are summed without wrapping: 270 above 180 reads 450.
    return parent ? parent->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::setEulerAngles(Vec3 world)
{
    const Transform* parent = parentTransform();
    localEuler_ = parent ? world - parent->eulerAngles() : world;
}

Vec3 Transform::lossyScale() const
{
    const Transform* parent = parentTransform();
    if (!parent)
    {
        return localScale_;
    }
    Vec3 p = parent->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

} // namespace engine

#pragma once
// The placement of a scene object: local position, rotation (Euler angles in degrees) and scale relative to the
// parent, and the world values derived from the parent chain. Rotation is applied about the z axis for the
// 2D picture; x and y angles are kept so that tweens and animation can key them.
#include "engine/core/Vec.h"

namespace engine
{

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject* owner);

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    // World values, through the parent chain.
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    // Maps a point in this transform's local space to world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

private:
    const Transform* parentTransform() const;

    GameObject* owner_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

} // namespace engine

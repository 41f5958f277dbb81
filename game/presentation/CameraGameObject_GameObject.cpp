/*
 * Tweens the camera rig to a strike pose or back to neutral, and shakes the camera itself with a
 * per-frame routine. Both rig movements share one tween name, so a new one first stops the old one
 * wherever it has got to.
 */
#include "game/presentation/CameraGameObject_GameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace
{
constexpr const char* kMoveCamera = "Move Camera";
constexpr float kMoveTime = 3.0f;
} // namespace

CameraGameObject_GameObject* CameraGameObject_GameObject::m_Instance = nullptr;

void CameraGameObject_GameObject::awake()
{
    m_Instance = this;
}

void CameraGameObject_GameObject::f_Move(bool p_Right, float p_Combo)
{
    tweens().stop(kMoveCamera);
    // Combo 0 gives k = 1, and combo 4 or more gives the full 5. With neutral depth -45 and combo
    // depth -30, those end at -42 and -30. Only the depth is graded; x and y take the combo
    // position at once.
    const float k = std::min(p_Combo + 1.0f, 5.0f);
    const engine::Vec3 c = p_Right ? m_HitRightComboPos : m_HitLeftComboPos;
    const engine::Vec3 d = m_DefaultPos;
    // The depth goes k fifths of the way from neutral towards the combo position.
    t_Vector = engine::Vec3(c.x, c.y, d.z + (d.z - c.z) * k / -5.0f);
    tweens().moveTo(m_Parent, t_Vector, kMoveTime, kMoveCamera);
    tweens().rotateTo(m_Parent, p_Right ? m_HitRightComboRot : m_HitLeftComboRot, kMoveTime, kMoveCamera);
}

void CameraGameObject_GameObject::f_Reset()
{
    tweens().stop(kMoveCamera);
    tweens().moveTo(m_Parent, m_DefaultPos, kMoveTime, kMoveCamera);
    tweens().rotateTo(m_Parent, engine::Vec3(0.0f, 0.0f, 0.0f), kMoveTime, kMoveCamera);
}

engine::Routine CameraGameObject_GameObject::ie_Shake(float p_Duration, float p_Magnitude)
{
    engine::Transform& camera = gameObject()->transform();
    // Captured once and restored at the end. A duration of zero or less skips the loop and leaves
    // the camera where it was.
    const engine::Vec3 p = camera.localPosition();
    float elapsed = 0.0f;
    while (elapsed < p_Duration)
    {
        // The offset replaces the local x rather than adding to it.
        const float r = platform().random->real(-0.1f, 0.1f);
        // A magnitude of 3 keeps x within 0.3 of zero.
        camera.setLocalPosition(engine::Vec3(r * p_Magnitude, p.y, p.z));
        elapsed += time().deltaTime;
        co_await engine::NextFrame{};
    }
    camera.setLocalPosition(p);
}

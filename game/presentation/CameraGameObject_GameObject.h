#pragma once
// Moves the match camera. The camera object carrying this component is a child of a rig (m_Parent): strikes
// swing the rig towards the struck side and pull it closer as the combo grows, a reset swings it back to
// neutral, and independently the camera itself can shake sideways. Shakes move the camera's local position
// and tweens move the rig, so the two never fight.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/routine/Routine.h"

namespace engine
{
class GameObject;
}

class CameraGameObject_GameObject : public engine::Behaviour<CameraGameObject_GameObject>
{
public:
    static CameraGameObject_GameObject* m_Instance;

    engine::GameObject* m_Parent = nullptr;
    engine::Vec3 m_HitLeftComboPos;
    engine::Vec3 m_HitRightComboPos;
    engine::Vec3 m_HitLeftComboRot;
    engine::Vec3 m_HitRightComboRot;
    engine::Vec3 m_DefaultPos{0.0f, 0.0f, -45.0f};
    engine::Vec3 t_Vector;

    void awake() override;

    void f_Move(bool p_Right, float p_Combo);
    void f_Reset();
    // The caller runs the returned routine: scheduler().start(camera->ie_Shake(0.2f, 3.0f)).
    engine::Routine ie_Shake(float p_Duration, float p_Magnitude);
};

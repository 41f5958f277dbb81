#pragma once
// A shadow copy of the hero that animations may show beside him: turned toward a position, it counts a kill
// for the hero without scoring or removing the enemy.
#include "engine/core/Component.h"

class ShadowPlayer_GameObject : public engine::Behaviour<ShadowPlayer_GameObject>
{
public:
    static ShadowPlayer_GameObject* m_Instance;

    void awake() override;

    void f_Attack(float p_EnemyTransformX);
    void f_CheckTiming();
    void f_SetActive();
};

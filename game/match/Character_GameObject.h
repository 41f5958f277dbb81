#pragma once
// Base of the hero and the enemies: the actor's animator, its health pair and two overridable operations,
// facing (f_Flip) and stepping (f_Move). Subclasses supply clone() themselves.
#include "engine/core/Component.h"

namespace engine
{
class Animator;
}

class Character_GameObject : public engine::Component
{
public:
    engine::Animator* m_Animator = nullptr;

    // Mirrors the actor through the sign of its horizontal scale; facing right is a positive scale.
    virtual void f_Flip(bool p_Right);
    virtual void f_Move() {}

    float f_GetCurrentHealth() const { return m_CurrentHealthPoint; }
    float f_GetMaxHealth() const { return m_HealthPoint; }
    void f_SetMaxHealth(float p_HealthPoint) { m_HealthPoint = p_HealthPoint; }
    void f_TakeDamage(float p_Damage) { m_CurrentHealthPoint -= p_Damage; }
    float f_GetAttack() const { return m_Attack; }
    void f_SetAttack(float p_Attack) { m_Attack = p_Attack; }

protected:
    float m_HealthPoint = 0.0f;
    float m_Attack = 0.0f;
    float m_CurrentHealthPoint = 0.0f;
};

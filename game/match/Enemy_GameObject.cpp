/*
 * Runs one enemy from placement to being hit. f_LineAssigned and f_Move only set a target, and
 * update() walks towards it frame by frame. f_Timer tints and shakes the picture, while the
 * animator's events drive f_Knockback and f_getHit. The side found in f_Init decides the
 * knockback's direction, so f_Init has to run after the enemy is placed and while the hero exists.
 */
#include "game/match/Enemy_GameObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Player_GameObject.h"

#include <cmath>

std::unique_ptr<engine::Component> Enemy_GameObject::clone() const
{
    return std::make_unique<Enemy_GameObject>(*this);
}

void Enemy_GameObject::remapReferences(const engine::CloneMap& p_Map)
{
    // The copy made by clone() still points at the source's animator and sprite; these lines
    // switch it to its own.
    m_Animator = p_Map.remap(m_Animator);
    m_Sp = p_Map.remap(m_Sp);
}

void Enemy_GameObject::awake()
{
    // Pooled enemies are copies made during play, so each one binds its own hit-sequence events.
    if (m_Animator != nullptr)
    {
        m_Animator->bindEvent("f_Knockback", [this] { f_Knockback(); });
        m_Animator->bindEvent("f_getHit", [this] { f_getHit(); });
    }
    if (m_Sp != nullptr)
    {
        t_Order = m_Sp->order;
    }
}

void Enemy_GameObject::update()
{
    if (m_Sp != nullptr)
    {
        // Counted from the order saved in awake(), so it does not drift each frame: a base of 10
        // gives 10 at index 0 and 7 at index 3.
        m_Sp->order = t_Order - m_SpawnPositionIndex;
    }
    engine::Transform& transform = gameObject()->transform();
    const engine::Vec3 position = transform.position();
    const engine::Vec3 toTarget = t_Target - position;
    const float distance = toTarget.length();
    if (distance > 0.1f)
    {
        const float step = m_MoveDuration * time().deltaTime;
        // m_MoveDuration acts as a speed. At 2 with a frame of 0.1 s the step is 0.2, so over a
        // distance of 1 the enemy covers a fifth; a step that would overshoot lands on the target.
        transform.setPosition(step >= distance ? t_Target : position + toTarget * (step / distance));
    }
}

void Enemy_GameObject::f_Init()
{
    // Undoes the offset and tint that f_Timer may have left from an earlier use.
    m_Sp->gameObject()->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    m_Sp->color = engine::Color::white();
    const float heroX = Player_GameObject::m_Instance->gameObject()->transform().position().x;
    const bool right = gameObject()->transform().position().x >= heroX;
    f_Flip(right);
    m_Right = right;
}

void Enemy_GameObject::f_LineAssigned()
{
    // Targeting its own position keeps the enemy still until f_Move picks a grid cell.
    t_Target = gameObject()->transform().position();
}

void Enemy_GameObject::f_Move()
{
    // The index must be at least 1 on entry, since the lowered value is used to index the grid
    // list.
    m_SpawnPositionIndex -= 1;
    t_Target = (*m_ListGrids)[static_cast<std::size_t>(m_SpawnPositionIndex)]->transform().position();
}

void Enemy_GameObject::f_Flip(bool p_Right)
{
    // The art faces left, so only enemies on the left are mirrored.
    m_Sp->flipX = !p_Right;
}

void Enemy_GameObject::f_Timer(float p_Timer, float p_MaxTimer)
{
    // At half time share is 0.5: the colour is (1, 0.5, 0.5) and the shake has half its full
    // width. p_MaxTimer must not be 0.
    const float share = p_Timer / p_MaxTimer;
    t_Col = engine::Color{1.0f, share, share, 1.0f};
    m_Sp->color = t_Col;
    engine::Transform& picture = m_Sp->gameObject()->transform();
    t_Vector = picture.localPosition();
    t_Vector.x = ((p_MaxTimer - p_Timer) / p_MaxTimer) *
                 static_cast<float>(std::sin(time().time * m_ShakeSpeed)) * m_AmountShake;
    picture.setLocalPosition(t_Vector);
}

void Enemy_GameObject::f_Knockback()
{
    // The side sets the sign and the combo scales the shift: speed 10, 0.02 s and combo 5 move x
    // by -0.2 on the right and 0.2 on the left.
    const float divisor = m_Right ? -5.0f : 5.0f;
    const float combo = static_cast<float>(Player_GameObject::m_Instance->m_Combo);
    engine::Transform& transform = gameObject()->transform();
    engine::Vec3 position = transform.localPosition();
    position.x += m_KnockbackSpeed * time().deltaTime * combo / divisor;
    transform.setLocalPosition(position);
}

void Enemy_GameObject::f_getHit()
{
    // The object is switched off, not destroyed, so it can be used again.
    gameObject()->setActive(false);
}

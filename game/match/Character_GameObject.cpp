/*
 * Changes the scale only when its sign disagrees with p_Right, so repeating a call does not turn
 * the actor back.
 */
#include "game/match/Character_GameObject.h"

#include "engine/core/GameObject.h"

void Character_GameObject::f_Flip(bool p_Right)
{
    engine::Transform& transform = gameObject()->transform();
    engine::Vec3 scale = transform.localScale();
    if ((scale.x < 0.0f && p_Right) || (scale.x > 0.0f && !p_Right))
    {
        scale.x = -scale.x;
        transform.setLocalScale(scale);
    }
}

/*
 * Turns the shadow towards a given x and shows it, passes the front enemy to the hero's timing
 * check, and hides itself when told.
 */
#include "game/match/ShadowPlayer_GameObject.h"

#include "engine/core/GameObject.h"
#include "game/match/GameManager_Manager.h"
#include "game/match/Player_GameObject.h"

ShadowPlayer_GameObject* ShadowPlayer_GameObject::m_Instance = nullptr;

void ShadowPlayer_GameObject::awake()
{
    m_Instance = this;
}

void ShadowPlayer_GameObject::f_Attack(float p_EnemyTransformX)
{
    engine::Transform& transform = gameObject()->transform();
    engine::Vec3 scale = transform.localScale();
    scale.x = p_EnemyTransformX - transform.position().x >= 0.0f ? 0.4f : -0.4f;
    transform.setLocalScale(scale);
    gameObject()->setActive(true);
}

void ShadowPlayer_GameObject::f_CheckTiming()
{
    // The enemy list must not be empty here, because front() on an empty list is undefined.
    Player_GameObject::m_Instance->f_CheckTiming(GameManager_Manager::m_Instance->m_ListActiveEnemies.front());
}

void ShadowPlayer_GameObject::f_SetActive()
{
    gameObject()->setActive(false);
}

/*
 * Draws a type and a side for the next enemy, then reuses an inactive pooled enemy of that type or
 * copies the template when none is idle. The draws are kept in members that the two helper methods
 * read, so they must be set before the pool is searched. Placement, side index and f_Init all come
 * before the final activation.
 */
#include "game/match/SpawnManager_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/match/Enemy_GameObject.h"
#include "game/match/Player_GameObject.h"

SpawnManager_Manager* SpawnManager_Manager::m_Instance = nullptr;

void SpawnManager_Manager::awake()
{
    m_Instance = this;
    // A match needs the queue plus the enemies still in their hit sequence; room for that up front keeps
    // the pool from reallocating during play.
    m_ListEnemy.reserve(32);
}

Enemy_GameObject* SpawnManager_Manager::f_Spawn()
{
    engine::Random& random = *platform().random;
    const Player_GameObject& player = *Player_GameObject::m_Instance;
    const int killed = player.m_EnemyKilled;
    const bool inverse = [&] {
        if (player.m_IsCrimson)
        {
            // 20 kills still compare the draw with 51, 21 to 40 with 66, and 41 or more with 81.
            const int threshold = killed <= 20 ? 51 : (killed <= 40 ? 66 : 81);
            return random.integer(100) < threshold;
        }
        if (killed <= 20)
        {
            // Returns without drawing, so these spawns use one random number fewer.
            return false;
        }
        return random.integer(100) < (killed <= 40 ? 11 : 21);
    }();
    m_EnemyType = inverse ? 1 : 0;
    m_EnemyPosition = random.integer(100) < 51 ? 1 : 0;

    m_EnemyIndex = f_GetActiveIndex();
    // A new copy goes to the end of the pool, so with 5 enemies pooled its index becomes 5.
    if (m_EnemyIndex < 0)
    {
        const Enemy_GameObject* prefab = m_ListEnemyPrefabs[static_cast<std::size_t>(m_EnemyType)];
        engine::GameObject* copy = scene()->instantiate(*prefab->gameObject(), m_Parents);
        m_ListEnemy.push_back(copy->getComponent<Enemy_GameObject>());
        m_EnemyIndex = static_cast<int>(m_ListEnemy.size()) - 1;
    }
    Enemy_GameObject* enemy = m_ListEnemy[static_cast<std::size_t>(m_EnemyIndex)];
    enemy->gameObject()->setParent(m_Parents);
    enemy->gameObject()->transform().setPosition(
        m_SpawnPosition[static_cast<std::size_t>(m_EnemyPosition)]->transform().position());
    f_AdditionalRequirement();
    enemy->f_Init();
    enemy->gameObject()->setActive(true);
    return enemy;
}

// Returns the oldest inactive enemy whose type equals m_EnemyType, or -1. Being inactive is the
// only sign that an enemy is free, so one still in use must stay active.
int SpawnManager_Manager::f_GetActiveIndex() const
{
    for (std::size_t i = 0; i < m_ListEnemy.size(); ++i)
    {
        const Enemy_GameObject* enemy = m_ListEnemy[i];
        if (!enemy->gameObject()->activeSelf() && static_cast<int>(enemy->m_Type) == m_EnemyType)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SpawnManager_Manager::f_AdditionalRequirement()
{
    m_ListEnemy[static_cast<std::size_t>(m_EnemyIndex)]->m_SpawnPositionIndex = m_EnemyPosition;
}

#pragma once
// Produces the next enemy whenever the match controller fills a line: draws its type and side, takes an idle
// enemy of that type from the pool (or copies the type's template), places it at the side's spawn point and
// hands it over active. The inverse share grows with the kills of the current timer level, and far more with
// the Crimson skin.
#include "engine/core/Component.h"

#include <vector>

namespace engine
{
class GameObject;
}
class Enemy_GameObject;

class SpawnManager_Manager : public engine::Behaviour<SpawnManager_Manager>
{
public:
    static SpawnManager_Manager* m_Instance;

    // One template per type, indexed by ENEMY_TYPE.
    std::vector<Enemy_GameObject*> m_ListEnemyPrefabs;
    // Spawn point per side: index 0 right, index 1 left.
    std::vector<engine::GameObject*> m_SpawnPosition;
    engine::GameObject* m_Parents = nullptr;
    // Every enemy ever created, active or idle, in creation order; it only grows.
    std::vector<Enemy_GameObject*> m_ListEnemy;

    void awake() override;

    Enemy_GameObject* f_Spawn();
    int f_GetActiveIndex() const;
    void f_AdditionalRequirement();

    // Scratch values of the spawn in progress, public for the state report.
    int m_EnemyType = 0;
    int m_EnemyPosition = 0;
    int m_EnemyIndex = 0;
};

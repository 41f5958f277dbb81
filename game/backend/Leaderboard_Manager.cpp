/*
 * Shows leaderboard entries in pooled rows and the player's own entry in two fixed ones. A refresh
 * first hides the pooled rows, then calls f_Spawn once per entry. Each spawned row is parented,
 * positioned and filled before it is switched on.
 */
#include "game/backend/Leaderboard_Manager.h"

#include "engine/core/GameObject.h"

Leaderboard_Manager* Leaderboard_Manager::m_Instance = nullptr;

void Leaderboard_Manager::awake()
{
    m_Instance = this;
}

void Leaderboard_Manager::f_DeactivateAllLeaderboard()
{
    for (Leaderboard_Gameobject* row : m_PoolingContainer)
    {
        row->gameObject()->setActive(false);
    }
}

void Leaderboard_Manager::f_Spawn(const std::string& p_Pos, const std::string& p_Name,
                                  const std::string& p_Score)
{
    t_Objects = f_SpawnObject();
    t_Objects->gameObject()->setParent(m_Parent, true);
    const engine::Vec3 position = t_Objects->gameObject()->transform().position();
    // Keeps x and y but fixes the depth, after the parenting so that the change of parent cannot
    // alter it.
    t_Vector = engine::Vec3(position.x, position.y, 100.0f);
    t_Objects->gameObject()->transform().setPosition(t_Vector);
    t_Objects->f_Init(p_Pos, p_Name, p_Score);
    // Activated last, so the row does not appear with texts from an earlier use.
    t_Objects->gameObject()->setActive(true);
}

void Leaderboard_Manager::f_UpdatePlayer(const std::string& p_Pos, const std::string& p_Name,
                                         const std::string& p_Score)
{
    m_PlayerLeaderboard->f_Init(p_Pos, p_Name, p_Score);
    m_YourBest->f_Init(p_Pos, p_Name, p_Score);
}

std::unique_ptr<engine::Component> Leaderboard_Manager::clone() const
{
    // The copied pointers, such as m_Parent, still refer to the source's objects until
    // remapReferences replaces them.
    return std::make_unique<Leaderboard_Manager>(*this);
}

void Leaderboard_Manager::remapReferences(const engine::CloneMap& p_Map)
{
    PoolingManager_Manager::remapReferences(p_Map);
    m_Parent = p_Map.remap(m_Parent);
    m_PlayerLeaderboard = p_Map.remap(m_PlayerLeaderboard);
    m_YourBest = p_Map.remap(m_YourBest);
    t_Objects = p_Map.remap(t_Objects);
}

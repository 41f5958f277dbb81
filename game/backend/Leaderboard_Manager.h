#pragma once
// The leaderboard list: a pool of rows placed under the list container in answer order, plus two fixed rows
// outside the pool that show the player's own entry (in the list view and as the personal best).
#include "game/backend/Leaderboard_Gameobject.h"
#include "game/presentation/objectpooler/PoolingManager_Manager.h"

#include <memory>
#include <string>

class Leaderboard_Manager : public ObjectPooler::PoolingManager_Manager<Leaderboard_Gameobject>
{
public:
    static Leaderboard_Manager* m_Instance;

    engine::GameObject* m_Parent = nullptr;
    Leaderboard_Gameobject* m_PlayerLeaderboard = nullptr;
    Leaderboard_Gameobject* m_YourBest = nullptr;
    Leaderboard_Gameobject* t_Objects = nullptr;
    engine::Vec3 t_Vector;

    void awake() override;

    void f_DeactivateAllLeaderboard();
    void f_Spawn(const std::string& p_Pos, const std::string& p_Name, const std::string& p_Score);
    void f_UpdatePlayer(const std::string& p_Pos, const std::string& p_Name, const std::string& p_Score);

    std::unique_ptr<engine::Component> clone() const override;
    void remapReferences(const engine::CloneMap& p_Map) override;
};

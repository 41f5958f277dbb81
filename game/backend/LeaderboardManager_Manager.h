#pragma once
// Queries the "Highscore" leaderboards: the top 20, shown as pooled rows, and the player's own entry, shown
// in the two fixed rows. Each query turns the loading overlay on; its answer turns it off.
#include "engine/core/Component.h"
#include "game/backend/c_LeaderboardList.h"

#include <string>

namespace services::playfab
{
class Client;
struct GetLeaderboardAroundPlayerResult;
struct GetLeaderboardResult;
} // namespace services::playfab

class LeaderboardManager_Manager : public engine::Behaviour<LeaderboardManager_Manager>
{
public:
    static LeaderboardManager_Manager* m_Instance;

    c_LeaderboardList m_LeaderboardList;
    c_LeaderboardList m_PlayerLeaderboard;
    // The backend client, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;

    void awake() override;

    void f_GetLeaderBoard(const std::string& p_StatisticName);
    void f_GetPlayerLeaderBoard(const std::string& p_StatisticName);
    void OnGetLeaderboardSuccess(const services::playfab::GetLeaderboardResult& p_Result);
    void OnGetLeaderboardPlayerSuccess(const services::playfab::GetLeaderboardAroundPlayerResult& p_Result);
};

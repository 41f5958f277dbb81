#pragma once
// The player's statistics as one local list: upgrade levels, the high score, gacha tickets, the daily offer
// flags and the daily missions. A new account gets the 18 start values; every send carries the whole list
// and is followed by a full reload, whose handler hands each known value to the component that uses it.
#include "engine/core/Component.h"
#include "game/backend/c_ListStatistic.h"

#include <string>

namespace services::playfab
{
class Client;
struct GetPlayerStatisticsResult;
struct UpdatePlayerStatisticsResult;
} // namespace services::playfab

class PlayerStatistic_Manager : public engine::Behaviour<PlayerStatistic_Manager>
{
public:
    static PlayerStatistic_Manager* m_Instance;

    c_ListStatistic m_ListStatistic;
    // The backend client, set by the scene builder.
    services::playfab::Client* m_Client = nullptr;

    void awake() override;

    void f_NewPlayer();
    void f_GetPlayerStatistic();
    void f_UpdateStatistics(const std::string& p_Name, int p_Value);
    void f_UpdatePlayerStatistics();
    void f_OnUpdateStatisticSuccess(const services::playfab::UpdatePlayerStatisticsResult& p_Result);
    void f_OnGetStatisticsSuccess(const services::playfab::GetPlayerStatisticsResult& p_Result);

private:
    // Hands one loaded entry to its receiver; unknown names are ignored.
    static void f_Apply(const c_StatisticUpdate& p_Entry);
};

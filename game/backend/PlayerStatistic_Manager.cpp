/*
 * Keeps the player's PlayFab statistics in m_ListStatistic and spreads them to the game's
 * components. Changes are made in that list by f_UpdateStatistics(), sent by
 * f_UpdatePlayerStatistics(), and then read back, so a successful write ends in
 * f_OnGetStatisticsSuccess(), as a plain load does. There the list is replaced and f_Apply()
 * routes each entry by name. An edit that has not been sent is lost when a load answers.
 */
#include "game/backend/PlayerStatistic_Manager.h"

#include "game/backend/LeaderboardManager_Manager.h"
#include "game/backend/MirrorReader.h"
#include "game/backend/PlayFab_Error.h"
#include "game/presentation/Player_Manager.h"
#include "game/presentation/UIManager_Manager.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/DailyMission_Manager.h"
#include "game/progression/Fragment_Manager.h"
#include "game/progression/PowerupUI_Manager.h"
#include "services/playfab/Client.h"

#include <array>
#include <utility>

namespace
{
// The statistics of a new account, in the order they are created.
constexpr std::array<std::pair<const char*, int>, 18> kNewPlayer{{
    {"DailyMission1", 0},
    {"DailyMission2", 0},
    {"DailyMission3", 0},
    {"DailyMission4", 0},
    {"DailyMission5", 0},
    {"DailyProgress1", 0},
    {"DailyProgress2", 0},
    {"DailyProgress3", 0},
    {"DailyProgress4", 0},
    {"DailyProgress5", 0},
    {"FeverGain", 0},
    {"GachaTicket", 5},
    {"Highscore", 0},
    {"HpGainUp", 0},
    {"ScoreMultiplier", 0},
    {"ShopBought", 0},
    {"EnemyID", 0},
    {"DailyBox", 0},
}};

void onError(const services::playfab::PlayFabError& p_Error)
{
    PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error);
}
} // namespace

PlayerStatistic_Manager* PlayerStatistic_Manager::m_Instance = nullptr;

void PlayerStatistic_Manager::awake()
{
    m_Instance = this;
}

// Replaces the local list with the starting values and sends it. Calling it for an existing
// account would overwrite that player's progress, so f_CallAPI() does so only for a new one.
void PlayerStatistic_Manager::f_NewPlayer()
{
    m_ListStatistic.Statistics.clear();
    for (const auto& [name, value] : kNewPlayer)
    {
        // No version is given, so the update is not tied to a particular version of the statistic.
        m_ListStatistic.Statistics.push_back(c_StatisticUpdate{name, value, std::nullopt});
    }
    f_UpdatePlayerStatistics();
}

void PlayerStatistic_Manager::f_GetPlayerStatistic()
{
    m_Client->getPlayerStatistics(
        services::playfab::GetPlayerStatisticsRequest{},
        [this](const services::playfab::GetPlayerStatisticsResult& p_Result)
        { f_OnGetStatisticsSuccess(p_Result); },
        onError);
}

// Changes the local list only; f_UpdatePlayerStatistics() must follow to send it. A name that is
// not in the list is ignored, not added, so the statistics have to be loaded or created first.
void PlayerStatistic_Manager::f_UpdateStatistics(const std::string& p_Name, int p_Value)
{
    for (c_StatisticUpdate& entry : m_ListStatistic.Statistics)
    {
        if (entry.StatisticName == p_Name)
        {
            entry.Value = p_Value;
        }
    }
}

void PlayerStatistic_Manager::f_UpdatePlayerStatistics()
{
    UIManager_Manager::m_Instance->f_LoadinStart();
    services::playfab::UpdatePlayerStatisticsRequest request;
    // Sends the whole list and not just the changed entries, so several f_UpdateStatistics() calls
    // can share one request. Entries not touched go out with their last loaded value.
    for (const c_StatisticUpdate& entry : m_ListStatistic.Statistics)
    {
        request.statistics.push_back(
            services::playfab::StatisticUpdate{entry.StatisticName, entry.Value, entry.Version});
    }
    m_Client->updatePlayerStatistics(
        request,
        [this](const services::playfab::UpdatePlayerStatisticsResult& p_Result)
        { f_OnUpdateStatisticSuccess(p_Result); },
        onError);
}

void PlayerStatistic_Manager::f_OnUpdateStatisticSuccess(
    const services::playfab::UpdatePlayerStatisticsResult&)
{
    f_GetPlayerStatistic();
}

void PlayerStatistic_Manager::f_OnGetStatisticsSuccess(
    const services::playfab::GetPlayerStatisticsResult& p_Result)
{
    c_ListStatistic loaded;
    loaded.f_Read(MirrorReader::f_Parse(services::playfab::Client::toJsonText(p_Result)));
    m_ListStatistic = std::move(loaded);
    // The reset comes before the loop because f_Apply() registers the mission tokens again;
    // afterwards it would act on the new ones.
    DailyMission_Manager::m_Instance->f_ResetToken();
    for (const c_StatisticUpdate& entry : m_ListStatistic.Statistics)
    {
        f_Apply(entry);
    }
    UIManager_Manager::m_Instance->f_LoadingFinish();
    // Asked for after the loop, when the loaded high score has already reached Player_Manager.
    LeaderboardManager_Manager::m_Instance->f_GetPlayerLeaderBoard("Highscore");
}

// Routes one statistic to the component that owns it. Names are matched exactly, including case,
// and an unknown one is ignored, so a new statistic needs a branch here to have an effect.
void PlayerStatistic_Manager::f_Apply(const c_StatisticUpdate& p_Entry)
{
    const std::string& name = p_Entry.StatisticName;
    const int value = p_Entry.Value;
    // All three instances are dereferenced before the name is looked at, so they must exist even
    // for an entry that uses none of them.
    DailyMission_Manager& missions = *DailyMission_Manager::m_Instance;
    PowerupUI_Manager& powerups = *PowerupUI_Manager::m_Instance;
    Fragment_Manager& fragments = *Fragment_Manager::m_Instance;
    // "DailyMission" is 12 characters, so the digit sits at index 12, and the size check has to
    // come first to make that index valid. "DailyMission3" registers token 3, while
    // "DailyMission6" and "DailyMission12" match nothing.
    if (name.size() == 13 && name.starts_with("DailyMission") && name[12] >= '1' && name[12] <= '5')
    {
        missions.f_RegisterToken(name[12] - '0', value);
    }
    else if (name == "DailyProgress1")
    {
        missions.m_CurrentPlayMatch = value;
    }
    else if (name == "DailyProgress2")
    {
        missions.m_CurrentDestroyedEnemy = value;
    }
    else if (name == "DailyProgress3")
    {
        missions.m_CurrentCombo = value;
    }
    else if (name == "DailyProgress4")
    {
        missions.m_CurrentEnemy = value;
    }
    else if (name == "FeverGain")
    {
        powerups.m_FeverTimeBuff->m_Level = value;
    }
    else if (name == "GachaTicket")
    {
        fragments.m_GachaTicket = value;
    }
    else if (name == "Highscore")
    {
        Player_Manager::m_Instance->m_HighScore = value;
    }
    else if (name == "HpGainUp")
    {
        powerups.m_HpGainUpBuff->m_Level = value;
    }
    else if (name == "ScoreMultiplier")
    {
        powerups.m_ScoreMultiplierBuff->m_Level = value;
    }
    else if (name == "ShopBought")
    {
        // Only the value 1 closes the shop; the starting value 0 leaves it available.
        fragments.m_DailyShopAvailable = value != 1;
    }
    else if (name == "EnemyID")
    {
        // Keeps the lowest bit, so the identifier is 0 or 1 whatever is stored: 4 gives 0 and 5
        // gives 1.
        missions.m_EnemyID = value & 1;
    }
    else if (name == "DailyBox")
    {
        // Stricter than the shop test: any value except 0 makes the box unavailable, so 2 closes
        // the box but would not close the shop.
        fragments.m_DailyBoxAvailable = value == 0;
    }
    // "DailyProgress5" is the completed-mission count, rebuilt from the four mission tokens instead.
}

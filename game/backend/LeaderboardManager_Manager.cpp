/*
 * Requests leaderboard entries from the PlayFab client and hands the answers to
 * Leaderboard_Manager for display. Each answer is turned into JSON text and parsed back into a
 * c_LeaderboardList, whose entries fill the rows. The success handlers turn the loading overlay
 * off as their last step, while errors go to PlayFab_Error. The managers used here must have set
 * their m_Instance before a query is made.
 */
#include "game/backend/LeaderboardManager_Manager.h"

#include "game/backend/Leaderboard_Manager.h"
#include "game/backend/MirrorReader.h"
#include "game/backend/PlayFab_Error.h"
#include "game/presentation/UIManager_Manager.h"
#include "services/playfab/Client.h"

namespace
{
void onError(const services::playfab::PlayFabError& p_Error)
{
    PlayFab_Error::m_Instance->f_OnPlayFabError(p_Error);
}
} // namespace

LeaderboardManager_Manager* LeaderboardManager_Manager::m_Instance = nullptr;

void LeaderboardManager_Manager::awake()
{
    m_Instance = this;
}

void LeaderboardManager_Manager::f_GetLeaderBoard(const std::string& p_StatisticName)
{
    UIManager_Manager::m_Instance->f_LoadinStart();
    services::playfab::GetLeaderboardRequest request;
    request.statisticName = p_StatisticName;
    // Positions count from 0, so this begins at first place.
    request.startPosition = 0;
    request.maxResultsCount = 20;
    m_Client->getLeaderboard(
        request,
        [this](const services::playfab::GetLeaderboardResult& p_Result)
        { OnGetLeaderboardSuccess(p_Result); },
        onError);
}

void LeaderboardManager_Manager::f_GetPlayerLeaderBoard(const std::string& p_StatisticName)
{
    UIManager_Manager::m_Instance->f_LoadinStart();
    services::playfab::GetLeaderboardAroundPlayerRequest request;
    request.statisticName = p_StatisticName;
    // One result is enough, as the handler uses just the front entry.
    request.maxResultsCount = 1;
    m_Client->getLeaderboardAroundPlayer(
        request,
        [this](const services::playfab::GetLeaderboardAroundPlayerResult& p_Result)
        { OnGetLeaderboardPlayerSuccess(p_Result); },
        onError);
}

void LeaderboardManager_Manager::OnGetLeaderboardSuccess(
    const services::playfab::GetLeaderboardResult& p_Result)
{
    // Read into a local list and then moved in whole, so entries of an earlier answer cannot mix
    // with the new ones, and the old list stays if reading throws.
    c_LeaderboardList loaded;
    loaded.f_Read(MirrorReader::f_Parse(services::playfab::Client::toJsonText(p_Result)));
    m_LeaderboardList = std::move(loaded);
    Leaderboard_Manager& rows = *Leaderboard_Manager::m_Instance;
    // Must come before the spawning: after an answer of 20 entries, one of 5 would otherwise leave
    // old rows visible. With an empty answer the loop does nothing and the pooled rows stay
    // hidden.
    rows.f_DeactivateAllLeaderboard();
    for (const c_LeaderboardData& entry : m_LeaderboardList.Leaderboard)
    {
        rows.f_Spawn(entry.Position, entry.DisplayName, entry.StatValue);
    }
    UIManager_Manager::m_Instance->f_LoadingFinish();
}

void LeaderboardManager_Manager::OnGetLeaderboardPlayerSuccess(
    const services::playfab::GetLeaderboardAroundPlayerResult& p_Result)
{
    c_LeaderboardList loaded;
    loaded.f_Read(MirrorReader::f_Parse(services::playfab::Client::toJsonText(p_Result)));
    // Stored apart from the top list, so the two queries can be answered in either order without
    // overwriting each other.
    m_PlayerLeaderboard = std::move(loaded);
    // The service always answers the player's own entry for one result; an empty answer leaves the rows as
    // they were rather than reading past the list.
    if (!m_PlayerLeaderboard.Leaderboard.empty())
    {
        const c_LeaderboardData& entry = m_PlayerLeaderboard.Leaderboard.front();
        Leaderboard_Manager::m_Instance->f_UpdatePlayer(entry.Position, entry.DisplayName, entry.StatValue);
    }
    // Placed outside the check so that an empty answer also ends the loading overlay.
    UIManager_Manager::m_Instance->f_LoadingFinish();
}

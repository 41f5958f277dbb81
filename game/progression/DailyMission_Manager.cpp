/*
 * Counts progress on the daily missions and decides which rewards can be claimed. Match events
 * raise the counters up to their targets, and f_CheckValid combines counter, token and pending
 * flag into one answer. A statistics load must call f_ResetToken before it registers the tokens
 * with f_RegisterToken, because registering adds to m_MissionComplete. f_Endgame hands the
 * progress on to PlayerStatistic_Manager.
 */
#include "game/progression/DailyMission_Manager.h"

#include "game/backend/PlayerStatistic_Manager.h"

#include <algorithm>

DailyMission_Manager* DailyMission_Manager::m_Instance = nullptr;

void DailyMission_Manager::awake()
{
    m_Instance = this;
}

void DailyMission_Manager::f_AddDestroyedEnemy(int p_Amount)
{
    // A stored value above the target stays as it is; the cap only stops growth.
    if (m_CurrentDestroyedEnemy < m_RequiredDestroyedEnemy)
    {
        // The clamp matters because f_CheckValid tests for equality: 498 plus 5 is stored as 500,
        // while 503 could not be claimed.
        m_CurrentDestroyedEnemy = std::min(m_CurrentDestroyedEnemy + p_Amount, m_RequiredDestroyedEnemy);
    }
}

// Keeps the best combo instead of a sum: with 120 stored, a combo of 90 changes nothing and one of
// 300 is stored as 250.
void DailyMission_Manager::f_CompareCombo(int p_ComboAmount)
{
    if (p_ComboAmount > m_CurrentCombo)
    {
        m_CurrentCombo = std::min(p_ComboAmount, m_RequiredCombo);
    }
}

void DailyMission_Manager::f_AddCertainEnemy()
{
    if (m_CurrentEnemy < m_RequiredEnemy)
    {
        m_CurrentEnemy += 1;
    }
}

namespace
{
std::size_t pendingSlot(int p_RewardToken)
{
    // Missions 1 to 4 map to slots 0 to 3; 5 and every other number share slot 4, so the index
    // stays inside the array.
    return p_RewardToken >= 1 && p_RewardToken <= 4 ? static_cast<std::size_t>(p_RewardToken - 1) : 4;
}
} // namespace

void DailyMission_Manager::f_ClaimSent(int p_RewardToken)
{
    m_ClaimPending[pendingSlot(p_RewardToken)] = true;
}

bool DailyMission_Manager::f_ClaimPending(int p_RewardToken) const
{
    return m_ClaimPending[pendingSlot(p_RewardToken)];
}

void DailyMission_Manager::f_ResetToken()
{
    m_ClaimPending.fill(false);
    m_MissionComplete = 0;
}

void DailyMission_Manager::f_RegisterToken(int p_TokenCode, int p_Value)
{
    int* tokens[] = {&m_DMToken1, &m_DMToken2, &m_DMToken3, &m_DMToken4};
    if (p_TokenCode < 1 || p_TokenCode > 4)
    {
        m_DMToken5 = p_Value;
        return;
    }
    *tokens[p_TokenCode - 1] = p_Value;
    // Loading tokens 1, 1, 0, 1 after a reset leaves the count at 3, so mission 5 is not yet
    // claimable.
    if (p_Value == 1)
    {
        m_MissionComplete += 1;
    }
}

bool DailyMission_Manager::f_CheckValid(int p_RewardToken) const
{
    if (f_ClaimPending(p_RewardToken))
    {
        return false;
    }
    switch (p_RewardToken)
    {
    case 1:
        return m_CurrentPlayMatch == m_RequiredPlayMatch && m_DMToken1 == 0;
    case 2:
        return m_CurrentDestroyedEnemy == m_RequiredDestroyedEnemy && m_DMToken2 == 0;
    case 3:
        return m_CurrentCombo == m_RequiredCombo && m_DMToken3 == 0;
    case 4:
        return m_CurrentEnemy == m_RequiredEnemy && m_DMToken4 == 0;
    default:
        return m_MissionComplete == 4 && m_DMToken5 == 0;
    }
}

bool DailyMission_Manager::f_Checkmark(int p_RewardToken) const
{
    switch (p_RewardToken)
    {
    case 1:
        return m_DMToken1 == 1;
    case 2:
        return m_DMToken2 == 1;
    case 3:
        return m_DMToken3 == 1;
    case 4:
        return m_DMToken4 == 1;
    case 5:
        return m_DMToken5 == 1;
    default:
        return false;
    }
}

void DailyMission_Manager::f_AddCurrentMatch()
{
    if (m_CurrentPlayMatch < m_RequiredPlayMatch)
    {
        m_CurrentPlayMatch += 1;
    }
}

void DailyMission_Manager::f_Endgame()
{
    PlayerStatistic_Manager& statistics = *PlayerStatistic_Manager::m_Instance;
    statistics.f_UpdateStatistics("DailyProgress1", m_CurrentPlayMatch);
    statistics.f_UpdateStatistics("DailyProgress2", m_CurrentDestroyedEnemy);
    statistics.f_UpdateStatistics("DailyProgress3", m_CurrentCombo);
    statistics.f_UpdateStatistics("DailyProgress4", m_CurrentEnemy);
    statistics.f_UpdateStatistics("DailyProgress5", m_MissionComplete);
}

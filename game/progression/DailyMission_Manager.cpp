#include "game/progression/DailyMission_Manager.h"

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
        m_CurrentDestroyedEnemy = std::min(m_CurrentDestroyedEnemy + p_Amount, m_RequiredDestroyedEnemy);
    }
}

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

void DailyMission_Manager::f_ResetToken()
{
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
    if (p_Value == 1)
    {
        m_MissionComplete += 1;
    }
}

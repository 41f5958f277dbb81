/*
 * Draws a random fragment tier, credits one fragment through CurrencyManager_Manager and announces
 * it in the reward popup. start must run before f_CalculateGacha, since it turns the separate
 * chances into the running thresholds the draw is compared with.
 */
#include "game/progression/Fragment_Manager.h"

#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "game/backend/CurrencyManager_Manager.h"
#include "game/progression/PopupReward_Manager.h"

Fragment_Manager* Fragment_Manager::m_Instance = nullptr;

void Fragment_Manager::awake()
{
    m_Instance = this;
}

void Fragment_Manager::start()
{
    // With the default chances the thresholds are 5, 15 and 40, so a draw of 12 is advance and one
    // above 40 is beginner.
    t_MediocorePercentage = m_MasterPercentage + m_AdvancePercentage + m_MediocorePercentage;
    t_AdvancePercentage = m_MasterPercentage + m_AdvancePercentage;
}

void Fragment_Manager::f_CalculateGacha()
{
    t_RandomIndex = platform().random->real(0.0f, 100.0f);
    // Reward kinds 2 to 5 are the tiers beginner to master; their currency codes follow the same order.
    static constexpr const char* kCodes[] = {"BF", "MF", "AF", "MA"};
    int tier = 0;
    if (t_RandomIndex <= m_MasterPercentage)
    {
        tier = 3;
    }
    else if (t_RandomIndex <= t_AdvancePercentage)
    {
        tier = 2;
    }
    else if (t_RandomIndex <= t_MediocorePercentage)
    {
        tier = 1;
    }
    CurrencyManager_Manager::m_Instance->f_AddVirtualCurrencyRequest(kCodes[tier], 1);
    // The popup's fragment kinds start at 2, so tier 3, master, is kind 5.
    PopupReward_Manager::m_Instance->f_ShowPopup(tier + 2, 1);
}

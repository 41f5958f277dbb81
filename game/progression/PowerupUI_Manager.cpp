/*
 * Saves the upgrade levels, and saves and restores the potion flags. Saving turns each potion
 * row's record into a key and a two-character value through f_PotionKey and f_PotionValue;
 * f_LoadDataPotion reverses this, matching rows by the same key. A potion loaded as worn also goes
 * into the match controller's list, so GameManager_Manager must exist by then.
 */
#include "game/progression/PowerupUI_Manager.h"

#include "engine/core/GameObject.h"
#include "game/backend/PlayerData_Manager.h"
#include "game/backend/PlayerStatistic_Manager.h"
#include "game/match/GameManager_Manager.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/PowerupCheckmark_Gameobject.h"

PowerupUI_Manager* PowerupUI_Manager::m_Instance = nullptr;

void PowerupUI_Manager::awake()
{
    m_Instance = this;
}

void PowerupUI_Manager::f_SaveDataBuff()
{
    PlayerStatistic_Manager& statistics = *PlayerStatistic_Manager::m_Instance;
    statistics.f_UpdateStatistics("FeverGain", m_FeverTimeBuff->m_Level);
    statistics.f_UpdateStatistics("HpGainUp", m_HpGainUpBuff->m_Level);
    statistics.f_UpdateStatistics("ScoreMultiplier", m_ScoreMultiplierBuff->m_Level);
    statistics.f_UpdatePlayerStatistics();
}

void PowerupUI_Manager::f_SaveDataPotion()
{
    for (PowerupCheckmark_Gameobject* row : m_Potions)
    {
        // An empty key marks a record that is not one of the four potions, so no player data is
        // written for it.
        const std::string key = f_PotionKey(*row->m_BuffType);
        if (!key.empty())
        {
            PlayerData_Manager::m_Instance->f_UpdatePlayerAvatarList(key, f_PotionValue(*row->m_BuffType));
        }
    }
}

void PowerupUI_Manager::f_LoadDataPotion(const std::string& p_Type, const std::string& p_Key)
{
    // A value shorter than two characters reads its missing characters as "no".
    const bool bought = !p_Key.empty() && p_Key[0] == '1';
    const bool applied = p_Key.size() > 1 && p_Key[1] == '1';
    for (PowerupCheckmark_Gameobject* row : m_Potions)
    {
        Buff_GameObject* buff = row->m_BuffType;
        if (f_PotionKey(*buff) != p_Type)
        {
            continue;
        }
        buff->m_Bought = bought;
        buff->m_Applied = applied;
        if (applied)
        {
            GameManager_Manager::m_Instance->m_ListPotion.push_back(buff);
        }
        // Set for both outcomes, so a mark left lit by an earlier state goes out when the potion
        // is not worn.
        row->m_CheckMark->setActive(applied);
    }
}

// Clears the worn flags in the records alone; m_Bought, the check marks and the match list are not
// touched, and saving is a separate call.
void PowerupUI_Manager::f_ResetPot()
{
    for (Buff_GameObject* buff : m_ListPotions)
    {
        buff->m_Applied = false;
    }
}

std::string PowerupUI_Manager::f_PotionKey(const Buff_GameObject& p_Buff)
{
    switch (p_Buff.m_UpgradeType)
    {
    case Enumerator::UPGRADE_TYPE::ACCURACY:
        return "ACCURACY";
    case Enumerator::UPGRADE_TYPE::FEVERGAIN:
        return "FEVERGAIN";
    case Enumerator::UPGRADE_TYPE::BARRIER:
        return "BARRIER";
    case Enumerator::UPGRADE_TYPE::REVIVE:
        return "REVIVE";
    default:
        return {};
    }
}

std::string PowerupUI_Manager::f_PotionValue(const Buff_GameObject& p_Buff)
{
    // Bought but not worn gives "10", which f_LoadDataPotion reads back by position. The
    // std::string comes first because two plain character pointers cannot be added.
    return std::string(p_Buff.m_Bought ? "1" : "0") + (p_Buff.m_Applied ? "1" : "0");
}

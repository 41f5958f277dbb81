#pragma once
// One authored upgrade or potion record. Upgrades (SCORE, HPGAIN, FEVERTIME) are levelled and grow linearly
// with the level; potions are owned, worn for the next match, and consumed when it ends. The shop, the match
// controller and the tuning windows all hold the same record, so a change through one is seen by all.
#include "engine/core/Component.h"
#include "game/match/enumerator/Enumerator.h"

#include <string>
#include <vector>

class Buff_GameObject : public engine::Behaviour<Buff_GameObject>
{
public:
    Enumerator::UPGRADE_TYPE m_UpgradeType = Enumerator::UPGRADE_TYPE::SCORE;
    // Berry price by current level; a potion costs element 0.
    std::vector<float> m_Price;
    // Upgrade: the value at level 0. Potion: the amount it gives.
    float m_Value = 0.0f;
    // Upgrade: the increment per level.
    float m_UpgradeValue = 0.0f;
    int m_Level = 0;
    int m_MaxLevel = 0;
    bool m_Applied = false;
    bool m_Bought = false;
    // Sprite id of the shop icon.
    std::string m_BuffSprite;
    std::string m_Desc;
    std::string m_Names;

    bool f_IsPotion() const;
    float f_GetPrice() const;
    float f_GetTotalMultiplier() const;
    float f_GetNextTotalMultiplier() const;
    std::string f_GetDesc() const;
    void f_ApplyValue(float& p_Value) const;
    void f_SetValue(float p_Value) { m_Value = p_Value; }
    void f_SetUpgradeValue(float p_UpgradeValue) { m_UpgradeValue = p_UpgradeValue; }
    void f_SetLevel(int p_LevelValue) { m_Level = p_LevelValue; }
};

/*
 * Derives a buff's price, multiplier and description from its loaded values and m_Level, so
 * changing the level moves all three for an upgrade, while a potion's text stays fixed.
 */
#include "game/progression/Buff_GameObject.h"

#include "engine/core/NumberFormat.h"

using Enumerator::UPGRADE_TYPE;

bool Buff_GameObject::f_IsPotion() const
{
    return m_UpgradeType != UPGRADE_TYPE::SCORE && m_UpgradeType != UPGRADE_TYPE::HPGAIN &&
           m_UpgradeType != UPGRADE_TYPE::FEVERTIME;
}

float Buff_GameObject::f_GetPrice() const
{
    // Throws std::out_of_range when the level has no price, as for a maxed upgrade priced only for
    // the levels below.
    return m_Price.at(static_cast<std::size_t>(m_Level));
}

float Buff_GameObject::f_GetTotalMultiplier() const
{
    return m_Value + m_UpgradeValue * static_cast<float>(m_Level);
}

float Buff_GameObject::f_GetNextTotalMultiplier() const
{
    // With a value of 1 and a step of 0.5, level 2 gives 2 now and 2.5 here.
    return m_Value + m_UpgradeValue * static_cast<float>(m_Level + 1);
}

std::string Buff_GameObject::f_GetDesc() const
{
    if (f_IsPotion())
    {
        return m_Desc;
    }
    if (m_Level == m_MaxLevel)
    {
        return "MAX LEVEL";
    }
    const float next = f_GetNextTotalMultiplier();
    switch (m_UpgradeType)
    {
    case UPGRADE_TYPE::SCORE:
        return m_Desc + " " + engine::NumberFormat::general(static_cast<double>(next)) + "X";
    case UPGRADE_TYPE::HPGAIN:
        return m_Desc + " -" + engine::NumberFormat::general(static_cast<double>(next));
    default:
        // Only FEVERTIME gets here, as potions returned earlier; a next value of 1.5 reads 15%.
        return m_Desc + " " + engine::NumberFormat::general(static_cast<double>(next * 10.0f)) + "%";
    }
}

void Buff_GameObject::f_ApplyValue(float& p_Value) const
{
    // Adds the base value alone; the level plays no part.
    p_Value += m_Value;
}

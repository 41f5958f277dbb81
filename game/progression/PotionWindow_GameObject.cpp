/*
 * Lets a tester edit one potion record's amount and add the record to the match controller's list
 * or remove it. The record is edited in place, so other holders of the same pointer see the new
 * amount.
 */
#include "game/progression/PotionWindow_GameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/match/GameManager_Manager.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/TuningText.h"

#include <algorithm>

void PotionWindow_GameObject::start()
{
    m_BaseValue->text = engine::NumberFormat::general(static_cast<double>(m_BuffDetails->m_Value));
}

void PotionWindow_GameObject::f_Apply()
{
    m_DisApply->gameObject()->setActive(true);
    m_Apply->gameObject()->setActive(false);
    GameManager_Manager::m_Instance->m_ListPotion.push_back(m_BuffDetails);
}

void PotionWindow_GameObject::f_DisApply()
{
    m_Apply->gameObject()->setActive(true);
    m_DisApply->gameObject()->setActive(false);
    std::vector<Buff_GameObject*>& potions = GameManager_Manager::m_Instance->m_ListPotion;
    // The search is by pointer and removes one entry, the counterpart of the single push in
    // f_Apply; if the record is not in the list, nothing is erased.
    const auto found = std::find(potions.begin(), potions.end(), m_BuffDetails);
    if (found != potions.end())
    {
        potions.erase(found);
    }
}

void PotionWindow_GameObject::f_SetValue(const std::string& p_Value)
{
    // Text that does not parse leaves the record's amount unchanged and logs an error.
    if (const auto value = TuningText::f_ParseFloat(p_Value))
    {
        m_BuffDetails->m_Value = *value;
        return;
    }
    platform().log->error("Potion value is not a number: " + p_Value);
}

void PotionWindow_GameObject::f_GetValue(const std::string& p_Value)
{
    m_BaseValue->text = p_Value;
}

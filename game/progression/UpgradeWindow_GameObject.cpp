/*
 * Copies a buff record into text fields once in start, then carries edits the other way through
 * the f_Set methods. update recomputes the total from the record each frame, so an accepted edit
 * shows without the setter refreshing the label. m_BuffDetails and the widgets must be set before
 * start runs, as none is checked for null.
 */
#include "game/progression/UpgradeWindow_GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/progression/Buff_GameObject.h"
#include "game/progression/TuningText.h"

#include <string>

void UpgradeWindow_GameObject::start()
{
    m_BaseValue->text = engine::NumberFormat::general(static_cast<double>(m_BuffDetails->m_Value));
    m_ValuePerUpgrade->text = engine::NumberFormat::general(static_cast<double>(m_BuffDetails->m_UpgradeValue));
    m_Level->text = std::to_string(m_BuffDetails->m_Level);
}

void UpgradeWindow_GameObject::update()
{
    m_TotalMultiplier->text = engine::NumberFormat::fixed2(static_cast<double>(m_BuffDetails->f_GetTotalMultiplier()));
}

// The field takes the text as typed before it is parsed, so refused text such as "1.5x" stays
// visible while the record keeps its old number.
void UpgradeWindow_GameObject::f_SetValue(const std::string& p_Value)
{
    m_BaseValue->text = p_Value;
    if (const auto value = TuningText::f_ParseFloat(p_Value))
    {
        m_BuffDetails->m_Value = *value;
        return;
    }
    platform().log->error("Base value is not a number: " + p_Value);
}

void UpgradeWindow_GameObject::f_SetUpgradeValue(const std::string& p_Value)
{
    m_ValuePerUpgrade->text = p_Value;
    if (const auto value = TuningText::f_ParseFloat(p_Value))
    {
        m_BuffDetails->m_UpgradeValue = *value;
        return;
    }
    platform().log->error("Value per upgrade is not a number: " + p_Value);
}

// Parsed as an int, so "2.5" is refused instead of being cut to 2.
void UpgradeWindow_GameObject::f_SetLevelValue(const std::string& p_Value)
{
    m_Level->text = p_Value;
    if (const auto value = TuningText::f_ParseInt(p_Value))
    {
        m_BuffDetails->m_Level = *value;
        return;
    }
    platform().log->error("Level is not a whole number: " + p_Value);
}

// Despite its name this writes the field and returns nothing; the record is untouched.
void UpgradeWindow_GameObject::f_GetValue(const std::string& p_Value)
{
    m_BaseValue->text = p_Value;
}

void UpgradeWindow_GameObject::f_GetUpgradeValue(const std::string& p_Value)
{
    m_ValuePerUpgrade->text = p_Value;
}

void UpgradeWindow_GameObject::f_GetLevel(const std::string& p_Value)
{
    m_Level->text = p_Value;
}

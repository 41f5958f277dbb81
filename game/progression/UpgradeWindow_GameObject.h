#pragma once
// A tester's window bound to one upgrade record: three text fields edit its base value, increment and level at
// run time, and a label shows the resulting total with two decimals.
#include "engine/core/Component.h"

#include <string>

namespace engine
{
class InputField;
class Label;
} // namespace engine
class Buff_GameObject;

class UpgradeWindow_GameObject : public engine::Behaviour<UpgradeWindow_GameObject>
{
public:
    Buff_GameObject* m_BuffDetails = nullptr;
    engine::InputField* m_BaseValue = nullptr;
    engine::InputField* m_ValuePerUpgrade = nullptr;
    engine::InputField* m_Level = nullptr;
    engine::Label* m_TotalMultiplier = nullptr;

    void start() override;
    void update() override;

    void f_SetValue(const std::string& p_Value);
    void f_SetUpgradeValue(const std::string& p_Value);
    void f_SetLevelValue(const std::string& p_Value);
    void f_GetValue(const std::string& p_Value);
    void f_GetUpgradeValue(const std::string& p_Value);
    void f_GetLevel(const std::string& p_Value);
};

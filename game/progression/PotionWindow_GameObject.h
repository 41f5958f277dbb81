#pragma once
// A tester's window bound to one potion record: a text field edits the amount it gives, and two buttons put the
// record into the match controller's potion list or take it out again.
#include "engine/core/Component.h"

#include <string>

namespace engine
{
class Button;
class InputField;
} // namespace engine
class Buff_GameObject;

class PotionWindow_GameObject : public engine::Behaviour<PotionWindow_GameObject>
{
public:
    Buff_GameObject* m_BuffDetails = nullptr;
    engine::InputField* m_BaseValue = nullptr;
    engine::Button* m_Apply = nullptr;
    engine::Button* m_DisApply = nullptr;

    void start() override;

    void f_Apply();
    void f_DisApply();
    void f_SetValue(const std::string& p_Value);
    void f_GetValue(const std::string& p_Value);
};

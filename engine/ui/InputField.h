#pragma once
// A one-line text entry. A click focuses it (UiEvents); while focused, typed text is appended (up to
// characterLimit characters when that is above zero), Backspace removes the last character, and each change
// raises onValueChanged. Return, Escape, a press elsewhere or the field going inactive ends the edit and
// raises onEndEdit. setText replaces the text from code (raising onValueChanged when it differs).
// The look: textLabel shows the text, placeholder is shown while the text is empty.
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{

class GameObject;
class Label;

class InputField : public Behaviour<InputField>
{
public:
    std::string text;
    bool interactable = true;
    int characterLimit = 0;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    Label* textLabel = nullptr;
    GameObject* placeholder = nullptr;

    void setText(std::string value);
    bool focused() const { return focused_; }
    void focus();
    void endEdit();
    // Editing while focused.
    void type(std::string_view utf8);
    void backspace();

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    void changed();
    void refresh();
    static int characterCount(std::string_view utf8);

    bool focused_ = false;
};

} // namespace engine

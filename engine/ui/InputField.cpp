/*
 * Edits a UTF-8 string and keeps its label and placeholder in step. Typing, Backspace and setText
 * all end in changed, which refreshes the look before telling the listener. Code that assigns text
 * directly skips both until the field is next enabled.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace engine
{

int InputField::characterCount(std::string_view utf8)
{
    int count = 0;
    for (unsigned char c : utf8)
    {
        // Continuation bytes have the form 10xxxxxx and are not counted, so the two bytes C3 A9
        // make one character.
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

void InputField::setText(std::string value)
{
    if (value == text)
    {
        return;
    }
    text = std::move(value);
    changed();
}

void InputField::focus()
{
    if (interactable && isActiveAndEnabled())
    {
        focused_ = true;
    }
}

void InputField::endEdit()
{
    if (!focused_)
    {
        return;
    }
    // Cleared before the callback, so an endEdit call made from inside it returns at once.
    focused_ = false;
    if (onEndEdit)
    {
        onEndEdit(text);
    }
}

void InputField::type(std::string_view utf8)
{
    if (!focused_ || utf8.empty())
    {
        return;
    }
    const std::size_t before = text.size();
    std::size_t at = 0;
    // The limit is checked again for each character, so input that is too long is cut at the limit
    // rather than refused.
    while (at < utf8.size() && (characterLimit <= 0 || characterCount(text) < characterLimit))
    {
        // Whole UTF-8 sequences only.
        std::size_t end = at + 1;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        {
            ++end;
        }
        text.append(utf8.substr(at, end - at));
        at = end;
    }
    if (text.size() != before)
    {
        changed();
    }
}

void InputField::backspace()
{
    if (!focused_ || text.empty())
    {
        return;
    }
    std::size_t end = text.size() - 1;
    // Steps back to the lead byte, so a multi-byte character goes as a whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    text.erase(end);
    changed();
}

void InputField::changed()
{
    refresh();
    if (onValueChanged)
    {
        onValueChanged(text);
    }
}

void InputField::refresh()
{
    if (textLabel != nullptr)
    {
        textLabel->text = text;
    }
    if (placeholder != nullptr)
    {
        placeholder->setActive(text.empty());
    }
}

void InputField::onEnable()
{
    refresh();
}

void InputField::onDisable()
{
    endEdit();
}

void InputField::remapReferences(const CloneMap& map)
{
    textLabel = map.remap(textLabel);
    placeholder = map.remap(placeholder);
}

} // namespace engine

/*
 * Picks a button's tint, disabled winning over pressed, and raises its click only while it is
 * usable.
 */
#include "engine/ui/Button.h"

namespace engine
{

Color Button::tint() const
{
    if (!interactable)
    {
        return disabledTint;
    }
    return pressed_ ? pressedTint : Color::white();
}

bool Button::click()
{
    if (!interactable || !isActiveAndEnabled())
    {
        return false;
    }
    onClick.invoke();
    return true;
}

} // namespace engine

#pragma once
// A clickable control. Its look is the Image on the same object: tinted by pressedTint while the pointer
// holds it and by disabledTint while it is not interactable. A click is a press and a release on the same
// button while it is interactable; UiEvents delivers it. A non-interactable button still takes the pointer,
// so whatever lies under it gets nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec.h"

namespace engine
{

class Button : public Behaviour<Button>
{
public:
    bool interactable = true;
    Event onClick;
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.7f};
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};

    bool pressed() const { return pressed_; }
    // The tint the renderer multiplies into the target image's colour.
    Color tint() const;
    // Raises onClick when interactable and active; returns whether it did.
    bool click();

private:
    friend class UiEvents;
    bool pressed_ = false;
};

} // namespace engine

#pragma once
// A UI picture filling its object's UiRect: a sprite of the sprite library tinted by color, or a plain
// coloured rectangle when sprite is empty. fillAmount (0..1) shows part of it: Horizontal from the left
// edge, Radial as a pie swept clockwise from twelve o'clock. Images catch the pointer (so a panel blocks the
// controls under it) unless raycastTarget is cleared.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

#include <string>

namespace engine
{

class Image : public Behaviour<Image>
{
public:
    enum class Fill
    {
        None,
        Horizontal,
        Radial
    };

    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float fillAmount = 1.0f;
    Fill fill = Fill::None;
    bool preserveAspect = false;
    bool raycastTarget = true;
};

} // namespace engine

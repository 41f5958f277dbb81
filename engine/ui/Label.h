#pragma once
// A line (or lines) of text in DejaVu Sans. With a UiRect on the same object the text is aligned
// horizontally inside the rect, centred vertically, and wrapped at the rect's width; without one it is
// centred on the object's position. Font size is in reference pixels, so text keeps its look at any
// window size. Labels do not catch the pointer unless raycastTarget is set.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

#include <string>

namespace engine
{

class Label : public Behaviour<Label>
{
public:
    enum class Align
    {
        Left,
        Center,
        Right
    };

    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 32;
    Align align = Align::Center;
    bool bold = false;
    bool raycastTarget = false;
};

} // namespace engine

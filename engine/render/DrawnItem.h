#pragma once
// One thing the renderer drew in the last frame, for the automation channel and screen tests: which object,
// what kind, which sprite or text, and its screen rect (window pixels, top-left, y down; the unrotated
// bounds). The views point into the scene's objects and stay valid until the scene next changes them.
#include "engine/core/Vec.h"
#include "engine/render/Rect.h"

#include <string_view>

namespace engine
{

struct DrawnItem
{
    enum class Kind
    {
        Sprite,
        Label,
        Image
    };

    std::string_view name;
    Kind kind = Kind::Sprite;
    std::string_view content; // sprite id (empty for a plain image) or label text
    Rect rect;
    Color color;       // the tint drawn with, including a button's state
    float fill = 1.0f; // the image's fill amount; 1 for sprites and labels
};

} // namespace engine

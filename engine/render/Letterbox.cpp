/*
 * Finds one uniform scale and a centring offset for a window, then maps points both ways with
 * them. The two conversions are inverses and must change together.
 */
#include "engine/render/Letterbox.h"

#include "engine/core/Platform.h"
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine
{

Letterbox Letterbox::fit(int width, int height)
{
    Letterbox box;
    if (width <= 0 || height <= 0)
    {
        return box;
    }
    box.screenWidth = width;
    box.screenHeight = height;
    // The smaller ratio wins so that both sides fit: 1440x1280 gives min(2, 1) = 1, so offsetX is
    // 360 and offsetY 0.
    box.scale = std::min(static_cast<float>(width) / kReferenceWidth, static_cast<float>(height) / kReferenceHeight);
    box.offsetX = (static_cast<float>(width) - kReferenceWidth * box.scale) * 0.5f;
    box.offsetY = (static_cast<float>(height) - kReferenceHeight * box.scale) * 0.5f;
    return box;
}

Letterbox Letterbox::forPlatform(const Platform& platform)
{
    if (platform.input == nullptr)
    {
        return fit(static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
    }
    return fit(platform.input->screenWidth(), platform.input->screenHeight());
}

Vec2 Letterbox::canvasToScreen(Vec2 canvas) const
{
    return {offsetX + (canvas.x + kReferenceWidth * 0.5f) * scale,
            offsetY + (kReferenceHeight * 0.5f - canvas.y) * scale};
}

// The division relies on fit() giving a positive scale, which its size check ensures.
Vec2 Letterbox::screenToCanvas(Vec2 screen) const
{
    return {(screen.x - offsetX) / scale - kReferenceWidth * 0.5f,
            kReferenceHeight * 0.5f - (screen.y - offsetY) / scale};
}

} // namespace engine

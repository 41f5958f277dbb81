#pragma once
// The placement of the 720x1280 reference canvas in a window: scaled uniformly to fit and centred, with bars
// on the two sides that do not fit. Canvas points are reference pixels from the canvas centre with y up (the
// way UI transforms are written); screen points are window pixels from the top-left with y down.
#include "engine/core/Vec.h"

namespace engine
{

class Platform;

struct Letterbox
{
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    int screenWidth = 720;
    int screenHeight = 1280;
    float scale = 1.0f;   // screen pixels per reference pixel
    float offsetX = 0.0f; // top-left of the canvas rect in screen pixels
    float offsetY = 0.0f;

    // Fits the reference canvas into a window of this size; a degenerate size falls back to the reference.
    static Letterbox fit(int width, int height);
    // The letterbox of the window the platform's input reports, or of the reference size without input.
    static Letterbox forPlatform(const Platform& platform);

    float canvasWidth() const { return kReferenceWidth * scale; }
    float canvasHeight() const { return kReferenceHeight * scale; }
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;
    bool operator==(const Letterbox&) const = default;
};

} // namespace engine

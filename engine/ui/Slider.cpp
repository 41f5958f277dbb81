/*
 * Holds a value inside its limits and mirrors it in the fill image and handle. A pointer position
 * becomes a fraction of the rect in setFromCanvasX and goes through setValue, so dragging obeys
 * the same clamping, rounding and notification as code does.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float Slider::constrain(float v) const
{
    // The limits may be given in reverse, but std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v)
{
    const float next = constrain(v);
    // Compared after rounding, so a drag within one whole-number step raises nothing.
    if (next == value)
    {
        return;
    }
    value = next;
    refresh();
    if (onValueChanged)
    {
        onValueChanged(value);
    }
}

void Slider::setValueWithoutNotify(float v)
{
    value = constrain(v);
    refresh();
}

float Slider::normalizedValue() const
{
    if (maxValue == minValue)
    {
        return 0.0f;
    }
    // Works for reversed limits too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setFromCanvasX(float canvasX)
{
    const UiRect* rect = gameObject()->getComponent<UiRect>();
    if (rect == nullptr)
    {
        return;
    }
    const Rect area = rect->canvasRect();
    const float t = area.w > 0.0f ? std::clamp((canvasX - area.x) / area.w, 0.0f, 1.0f) : 0.0f;
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onEnable()
{
    refresh();
}

void Slider::refresh()
{
    const float t = normalizedValue();
    if (fillImage != nullptr)
    {
        fillImage->fillAmount = t;
    }
    const UiRect* rect = gameObject() != nullptr ? gameObject()->getComponent<UiRect>() : nullptr;
    if (handle != nullptr && rect != nullptr)
    {
        // The handle is a child of the slider: its x runs across the slider's own (unscaled) width.
        Vec3 p = handle->transform().localPosition();
        // Measured from the pivot: with pivot 0.5, width 200 and t 0.75, x is 50.
        p.x = (t - rect->pivot.x) * rect->size.x;
        handle->transform().setLocalPosition(p);
    }
}

void Slider::remapReferences(const CloneMap& map)
{
    fillImage = map.remap(fillImage);
    handle = map.remap(handle);
}

} // namespace engine

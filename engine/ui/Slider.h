#pragma once
// A horizontal slider over its object's UiRect: a value between minValue and maxValue, optionally whole
// numbers. setValue clamps (and rounds), updates the look and raises onValueChanged when the value changes.
// While the pointer presses and drags it (UiEvents), the value follows the pointer across the rect.
// The look: fillImage's fillAmount and the handle's x position follow the value.
#include "engine/core/Component.h"

#include <functional>

namespace engine
{

class GameObject;
class Image;

class Slider : public Behaviour<Slider>
{
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;
    Image* fillImage = nullptr;
    GameObject* handle = nullptr;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // Puts the value where a canvas x coordinate falls across the slider's rect.
    void setFromCanvasX(float canvasX);

    void onEnable() override;
    void remapReferences(const CloneMap& map) override;

private:
    float constrain(float v) const;
    void refresh();
};

} // namespace engine

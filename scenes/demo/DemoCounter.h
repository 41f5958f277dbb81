#pragma once
// Counts the demo button's clicks, shows the count on a label and plays the click sound.
#include "engine/core/Component.h"

namespace engine
{
class AudioSource;
class Label;
} // namespace engine

namespace demo
{

class DemoCounter : public engine::Behaviour<DemoCounter>
{
public:
    int m_Clicks = 0;
    engine::Label* m_Label = nullptr;
    engine::AudioSource* m_Sound = nullptr;

    void f_Click();
    void remapReferences(const engine::CloneMap& p_Map) override;
};

} // namespace demo

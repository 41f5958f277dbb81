/*
 * Turns each click into a higher count, new label text and an optional sound; the label must be
 * set before the first click.
 */
#include "scenes/demo/DemoCounter.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"

#include <string>

namespace demo
{

void DemoCounter::f_Click()
{
    ++m_Clicks;
    m_Label->text = "Clicks: " + std::to_string(m_Clicks);
    if (m_Sound != nullptr)
    {
        m_Sound->play();
    }
}

void DemoCounter::remapReferences(const engine::CloneMap& p_Map)
{
    m_Label = p_Map.remap(m_Label);
    m_Sound = p_Map.remap(m_Sound);
}

} // namespace demo

/*
 * Answers name and clip lookups on a controller's data by linear search and, in finalize(),
 * numbers the curves and events so that playback can use indices instead of names.
 */
#include "engine/animation/AnimatorController.h"

namespace engine
{

namespace
{
// The first match wins, so a later item with a duplicate name cannot be reached by name.
template <class T> int findByName(const std::vector<T>& items, std::string_view name)
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}
} // namespace

int AnimatorController::findParameter(std::string_view parameterName) const
{
    return findByName(parameters, parameterName);
}

int AnimatorController::findState(std::string_view stateName) const
{
    return findByName(states, stateName);
}

int AnimatorController::findClip(std::string_view clipName) const
{
    return findByName(clips, clipName);
}

int AnimatorController::findEvent(std::string_view eventName) const
{
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        if (events[i] == eventName)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Null covers both an index out of range, such as -1 before a state is entered, and a state
// without a clip.
const AnimationClip* AnimatorController::clipOf(int state) const
{
    if (state < 0 || state >= static_cast<int>(states.size()) || states[state].clip < 0)
    {
        return nullptr;
    }
    return &clips[states[state].clip];
}

// Slots run on across clips: clips of 2 and 3 curves get 0 to 1 and 2 to 4. The events list must
// be filled first, or the indices become -1.
void AnimatorController::finalize()
{
    slotCount_ = 0;
    for (AnimationClip& clip : clips)
    {
        for (AnimationCurve& curve : clip.curves)
        {
            curve.slot = slotCount_++;
        }
        for (AnimationEvent& event : clip.events)
        {
            event.index = findEvent(event.name);
        }
    }
}

} // namespace engine

#pragma once
// A timed piece of animation: a duration, the curves it keys and the named events it fires. Events fire once
// per pass when the playhead reaches their time: at time 0 as the clip starts (and again at each loop), at
// the end as the pass completes.
#include "engine/animation/AnimationCurve.h"

#include <string>
#include <vector>

namespace engine
{

struct AnimationEvent
{
    float time = 0.0f;
    std::string name;
    int index = -1; // position of the name in the controller's event list
};

class AnimationClip
{
public:
    std::string name;
    float duration = 0.0f;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events; // sorted by time
};

} // namespace engine

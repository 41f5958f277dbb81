/*
 * Samples a curve at a given time: numeric keys are blended linearly, or held when marked as
 * steps, while sprite keys are always held. Both searches rely on keys sorted by time.
 */
#include "engine/animation/AnimationCurve.h"

namespace engine
{

void AnimationCurve::evaluate(float time, float* out) const
{
    if (keys.empty())
    {
        return;
    }
    const Keyframe* from = &keys.front();
    const Keyframe* to = from;
    if (time >= keys.back().time)
    {
        from = &keys.back();
        to = from;
    }
    else if (time > keys.front().time)
    {
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        {
            if (time < keys[i + 1].time)
            {
                from = &keys[i];
                to = &keys[i + 1];
                break;
            }
        }
    }
    // Outside the keyed range both ends are the same key, so its value is held. Keys at 1 and 3
    // sampled at 1.5 give t = 0.25.
    const float span = to->time - from->time;
    const float t = (from->step || span <= 0.0f) ? 0.0f : (time - from->time) / span;
    for (int c = 0; c < componentCount; ++c)
    {
        out[c] = from->value[c] + (to->value[c] - from->value[c]) * t;
    }
}

const std::string& AnimationCurve::spriteAt(float time) const
{
    // spriteKeys must not be empty; a time before the first key shows the first sprite.
    const SpriteKeyframe* shown = &spriteKeys.front();
    for (const SpriteKeyframe& key : spriteKeys)
    {
        if (key.time > time)
        {
            break;
        }
        shown = &key;
    }
    return shown->sprite;
}

} // namespace engine

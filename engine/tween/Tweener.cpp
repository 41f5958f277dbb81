/*
 * Keeps the running tweens in one list and moves their objects a little each frame. Both moveTo
 * and rotateTo go through add, which takes the object's current position or angles as the start.
 * Then step adds the frame time, eases the elapsed fraction and has apply write the blended value.
 * Targets are raw pointers, so forget must run before an object is destroyed.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Frame times summed in float fall a hair short of the duration; a tween that close has arrived.
constexpr float kArrivalEpsilon = 1e-4f;

// The signed shortest turn from a to b, in degrees.
float deltaAngle(float a, float b)
{
    // From 350 to 10 the difference is -340, which becomes a turn of +20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
    {
        d -= 360.0f;
    }
    else if (d < -180.0f)
    {
        d += 360.0f;
    }
    return d;
}
} // namespace

Tweener::Tweener()
{
    tweens_.reserve(16);
}

float Tweener::easeOutExpo(float t)
{
    // The formula itself reaches only about 0.999 at t = 1, so the end is pinned to land exactly
    // on the target.
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    if (t <= 0.0f)
    {
        return 0.0f;
    }
    return 1.0f - std::pow(2.0f, -10.0f * t);
}

void Tweener::add(GameObject* target, Property property, Vec3 to, float duration, std::string_view name)
{
    Tween tween;
    tween.target = target;
    tween.property = property;
    if (property == Property::Position)
    {
        tween.from = target->transform().position();
        tween.to = to;
    }
    else
    {
        tween.from = target->transform().eulerAngles();
        // The end angle is stored relative to the start and may lie outside 0 to 360, so the plain
        // lerp takes the short way.
        tween.to = {tween.from.x + deltaAngle(tween.from.x, to.x), tween.from.y + deltaAngle(tween.from.y, to.y),
                    tween.from.z + deltaAngle(tween.from.z, to.z)};
    }
    tween.duration = duration;
    tween.name.assign(name);
    // Applied at once and not stored, which also keeps step from dividing by a zero duration.
    if (duration <= 0.0f)
    {
        apply(tween, 1.0f);
        return;
    }
    tweens_.push_back(std::move(tween));
}

void Tweener::moveTo(GameObject* target, Vec3 worldPosition, float duration, std::string_view name)
{
    add(target, Property::Position, worldPosition, duration, name);
}

void Tweener::rotateTo(GameObject* target, Vec3 eulerAngles, float duration, std::string_view name)
{
    add(target, Property::Rotation, eulerAngles, duration, name);
}

void Tweener::stop(std::string_view name)
{
    std::erase_if(tweens_, [&](const Tween& t) { return t.name == name; });
}

void Tweener::forget(const GameObject* target)
{
    std::erase_if(tweens_, [&](const Tween& t) { return t.target == target; });
}

int Tweener::count(std::string_view name) const
{
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.name == name; }));
}

void Tweener::apply(Tween& tween, float eased)
{
    Vec3 value = Vec3::lerp(tween.from, tween.to, eased);
    if (tween.property == Property::Position)
    {
        tween.target->transform().setPosition(value);
    }
    else
    {
        tween.target->transform().setEulerAngles(value);
    }
}

void Tweener::step(float deltaTime)
{
    if (deltaTime <= 0.0f)
    {
        return;
    }
    for (Tween& tween : tweens_)
    {
        tween.elapsed += deltaTime;
        if (tween.elapsed + kArrivalEpsilon >= tween.duration)
        {
            // Makes the eased value exactly 1 and lets the erase below drop the tween.
            tween.elapsed = tween.duration;
        }
        apply(tween, easeOutExpo(tween.elapsed / tween.duration));
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.elapsed >= t.duration; });
}

} // namespace engine

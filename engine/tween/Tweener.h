#pragma once
// Animates objects' world position or rotation towards a target over a duration, on scaled time, with
// Penner's ease-out-exponential curve (fast at first, settling on the target). Tweens carry a name so that a
// caller can stop every running tween of that name, which is how a new move retargets from wherever the
// object is. Rotation targets are Euler angles in degrees, reached by the shortest turn on each axis.
#include "engine/core/Vec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

class Tweener
{
public:
    enum class Property
    {
        Position,
        Rotation
    };

    Tweener();

    // Starting and stopping.
    void moveTo(GameObject* target, Vec3 worldPosition, float duration, std::string_view name = {});
    void rotateTo(GameObject* target, Vec3 eulerAngles, float duration, std::string_view name = {});
    void stop(std::string_view name);
    // Drops every tween of an object that is going away.
    void forget(const GameObject* target);
    int count() const { return static_cast<int>(tweens_.size()); }
    int count(std::string_view name) const;

    // Advances every tween by scaled seconds; called by the scene once per frame.
    void step(float deltaTime);

    // Penner's ease-out-exponential on t in [0, 1].
    static float easeOutExpo(float t);

private:
    struct Tween
    {
        GameObject* target = nullptr;
        Property property = Property::Position;
        Vec3 from;
        Vec3 to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        std::string name;
    };

    void add(GameObject* target, Property property, Vec3 to, float duration, std::string_view name);
    static void apply(Tween& tween, float eased);

    std::vector<Tween> tweens_;
};

} // namespace engine

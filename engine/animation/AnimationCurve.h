#pragma once
// One animated property of one object in a clip: local position, scale or Euler angles (all three axes or
// some of them), the colour of the target's SpriteRenderer / Image / Label, or the sprite id of its
// SpriteRenderer / Image. Numeric keys interpolate linearly unless a key is a step (held until the next key);
// sprite keys always step. Additive curves add their value to whatever the property holds and take it off
// again when the state ends, so they can move an object that something else places. Mirrored curves negate
// the x position and the z angle while the target's SpriteRenderer is flipped, so one clip serves both
// facings.
#include <array>
#include <string>
#include <vector>

namespace engine
{

enum class AnimatedProperty
{
    LocalPosition,
    LocalScale,
    LocalEuler,
    Color,
    Sprite
};

struct Keyframe
{
    float time = 0.0f;
    std::array<float, 4> value{};
    bool step = false;
};

struct SpriteKeyframe
{
    float time = 0.0f;
    std::string sprite;
};

class AnimationCurve
{
public:
    std::string target; // '/'-path of a descendant of the animator's object; empty = the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int firstComponent = 0; // x y z (or r g b a) index of the first animated component
    int componentCount = 3;
    bool additive = false;
    bool mirror = false;
    std::vector<Keyframe> keys;             // numeric properties
    std::vector<SpriteKeyframe> spriteKeys; // the sprite property
    int slot = -1; // index of this curve's target binding in an Animator, assigned by the controller

    // The animated components at a time in seconds (componentCount values written to out).
    void evaluate(float time, float* out) const;
    // The sprite id shown at a time in seconds.
    const std::string& spriteAt(float time) const;
};

} // namespace engine

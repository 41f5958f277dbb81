#pragma once
// A data-driven animation state machine (one layer): parameters (triggers, integers, flags), states that play
// clips, an entry state, and transitions from a state or from any state to another when their conditions hold
// (a trigger is set, an integer compares with a value, a flag is on or off) and, optionally, when the state's
// clip has played to a share of its length (exit time). Controllers are loaded from JSON by ControllerLoader
// and shared, read-only, by every Animator that plays them.
#include "engine/animation/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class ParameterType
{
    Trigger,
    Int,
    Bool
};

struct AnimatorParameter
{
    std::string name;
    ParameterType type = ParameterType::Trigger;
    int defaultValue = 0; // integers; flags 0/1; triggers start cleared
};

enum class ConditionMode
{
    If,    // trigger set, flag on
    IfNot, // flag off
    Equals,
    NotEquals,
    Greater,
    Less
};

struct TransitionCondition
{
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    int value = 0;
};

struct AnimatorTransition
{
    static constexpr int kAnyState = -1;

    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;           // normalised: 1 = the end of the clip's first pass
    bool canTransitionToSelf = true; // for transitions from any state
};

struct AnimatorState
{
    std::string name;
    int clip = -1; // index into clips; -1 = no clip (a state of zero length)
    float speed = 1.0f;
    bool loop = false;
};

class AnimatorController
{
public:
    std::string name;
    std::string file; // where it was loaded from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorTransition> transitions; // in priority order
    std::vector<std::string> events;             // every event name the clips may fire
    int defaultState = 0;

    // Lookups by name; -1 when absent.
    int findParameter(std::string_view parameterName) const;
    int findState(std::string_view stateName) const;
    int findClip(std::string_view clipName) const;
    int findEvent(std::string_view eventName) const;

    const AnimationClip* clipOf(int state) const;
    // Number of distinct curve bindings an Animator keeps for this controller (one per curve).
    int slotCount() const { return slotCount_; }
    // Assigns curve slots and event indices; called once the controller's data is complete.
    void finalize();

private:
    int slotCount_ = 0;
};

} // namespace engine

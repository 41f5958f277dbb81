/*
 * Drives an object's animation as a state machine. update() hands the frame time to advance(),
 * which moves the playhead, fires the events it passed, looks for a transition and, if none is
 * taken, poses the current clip. A state is entered through enterState(), which takes off the old
 * state's additive offsets, poses the new clip at 0 and fires its first events. Handlers can call
 * back into play(), so generation_ is compared after each handler and an outdated step stops.
 * Curves write through bindings_, which is indexed by curve slot and filled on the first pose.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace engine
{

namespace
{
// A clip this short cannot loop without spinning; it holds its pose instead.
constexpr float kShortestLoop = 1e-4f;
// Frame times are summed in floats; a playhead this close to a clip's end has reached it.
constexpr float kTimeEpsilon = 1e-5f;
// Passes of a looping clip played in one frame step at most; more would only repeat events in one frame.
constexpr int kMostPassesPerStep = 16;

// Index 0 is x, 1 is y and anything else falls to z, so callers must keep firstComponent + c
// within 0 to 2.
float& component(Vec3& v, int index)
{
    return index == 0 ? v.x : (index == 1 ? v.y : v.z);
}

float& component(Color& c, int index)
{
    switch (index)
    {
    case 0:
        return c.r;
    case 1:
        return c.g;
    case 2:
        return c.b;
    default:
        return c.a;
    }
}
} // namespace

// Copies the controller and the current parameter values, set triggers included, but no playback:
// state_ stays -1, so update() does nothing until a state is entered.
Animator::Animator(const Animator& other)
    : Behaviour<Animator>(other), controller_(other.controller_), values_(other.values_)
{
    // Targets and handlers belong to the original's objects; the copy resolves and binds its own.
    if (controller_ != nullptr)
    {
        // The slots must exist before the first pose, which indexes bindings_ by curve.slot
        // without a check.
        bindings_.resize(static_cast<std::size_t>(controller_->slotCount()));
        eventTable_.assign(controller_->events.size(), nullptr);
    }
}

// Clears only the flag; the next pose() then looks the targets up again, starting from this
// component's own object.
void Animator::remapReferences(const CloneMap&)
{
    resolved_ = false;
}

bool Animator::running() const
{
    return isActiveAndEnabled();
}

// Handlers survive a change of controller because they are kept by name and matched again to the
// new event list. On a switched-off object no state is entered here; onEnable() does that later. A
// pending play() is dropped, since its index belonged to the old controller.
void Animator::setController(const AnimatorController* controller)
{
    if (controller == controller_)
    {
        return;
    }
    // Must run while controller_ and state_ still name the old clip, because the offsets to
    // subtract are found through that clip's curves and slots.
    removeAdditive();
    controller_ = controller;
    state_ = -1;
    pendingState_ = -1;
    values_.clear();
    bindings_.clear();
    resolved_ = false;
    if (controller_ == nullptr)
    {
        eventTable_.clear();
        return;
    }
    for (const AnimatorParameter& parameter : controller_->parameters)
    {
        // Pushed in parameter order, so values_[i] belongs to parameters[i]. A trigger starts
        // cleared whatever its default value says.
        values_.push_back(parameter.type == ParameterType::Trigger ? 0 : parameter.defaultValue);
    }
    bindings_.resize(static_cast<std::size_t>(controller_->slotCount()));
    rebuildEventTable();
    if (gameObject() != nullptr && running())
    {
        enterState(controller_->defaultState);
    }
}

// The caller picks the list: parameters, states and target paths share one and events have
// another, so a name used for both a parameter and an event can be logged once as each.
void Animator::reportOnce(std::vector<std::string>& reported, std::string_view name, bool error,
                          std::string_view what) const
{
    if (std::find(reported.begin(), reported.end(), name) != reported.end())
    {
        return;
    }
    reported.emplace_back(name);
    if (gameObject() == nullptr || gameObject()->scene() == nullptr || platform().log == nullptr)
    {
        return;
    }
    const std::string line = "Animator on '" + gameObject()->name() + "' (" +
                             (controller_ != nullptr ? controller_->name : std::string("no controller")) +
                             "): " + std::string(what) + " '" + std::string(name) + "'";
    if (error)
    {
        platform().log->error(line);
    }
    else
    {
        platform().log->info(line);
    }
}

// Gate for all parameter accessors: -1 stands for a missing controller, an unknown name or a wrong
// type, and the caller then leaves values_ alone or returns 0 or false. Calling setBool() on an
// Int parameter therefore changes nothing.
int Animator::parameterIndex(std::string_view name, ParameterType type) const
{
    if (controller_ == nullptr)
    {
        reportOnce(reportedNames_, name, true, "no controller for parameter");
        return -1;
    }
    const int index = controller_->findParameter(name);
    if (index < 0)
    {
        reportOnce(reportedNames_, name, true, "unknown parameter");
        return -1;
    }
    if (controller_->parameters[index].type != type)
    {
        reportOnce(reportedNames_, name, true, "parameter of another type");
        return -1;
    }
    return index;
}

// Only raises a flag; transitions are tried in advance(), so setting it twice before then counts
// once.
void Animator::setTrigger(std::string_view name)
{
    if (const int i = parameterIndex(name, ParameterType::Trigger); i >= 0)
    {
        values_[i] = 1;
    }
}

void Animator::resetTrigger(std::string_view name)
{
    if (const int i = parameterIndex(name, ParameterType::Trigger); i >= 0)
    {
        values_[i] = 0;
    }
}

bool Animator::isTriggerSet(std::string_view name) const
{
    const int i = parameterIndex(name, ParameterType::Trigger);
    return i >= 0 && values_[i] != 0;
}

void Animator::setInteger(std::string_view name, int value)
{
    if (const int i = parameterIndex(name, ParameterType::Int); i >= 0)
    {
        values_[i] = value;
    }
}

int Animator::getInteger(std::string_view name) const
{
    const int i = parameterIndex(name, ParameterType::Int);
    return i >= 0 ? values_[i] : 0;
}

void Animator::setBool(std::string_view name, bool value)
{
    if (const int i = parameterIndex(name, ParameterType::Bool); i >= 0)
    {
        values_[i] = value ? 1 : 0;
    }
}

bool Animator::getBool(std::string_view name) const
{
    const int i = parameterIndex(name, ParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}

// Enters the state at once, whatever the transitions say, and restarts it if it is already
// current. Called from an event handler, it runs nested inside advance(), which then stops because
// generation_ has changed.
void Animator::play(std::string_view stateName)
{
    if (controller_ == nullptr)
    {
        reportOnce(reportedNames_, stateName, true, "no controller to play state");
        return;
    }
    const int state = controller_->findState(stateName);
    if (state < 0)
    {
        reportOnce(reportedNames_, stateName, true, "unknown state");
        return;
    }
    // There is one pending slot, so the last of several calls made while switched off wins.
    if (!running())
    {
        // Nothing plays on a switched-off object; the state starts when it is enabled.
        pendingState_ = state;
        return;
    }
    enterState(state);
}

// The view points into the controller's own string and is valid only while that string is. It is
// empty until a state has been entered.
std::string_view Animator::currentStateName() const
{
    if (controller_ == nullptr || state_ < 0)
    {
        return {};
    }
    return controller_->states[state_].name;
}

// Uses elapsed_ rather than clipTime_, so the result keeps growing over loops and after a one-shot
// clip has ended: 1.25 s in a clip of 0.5 s gives 2.5.
float Animator::normalizedTime() const
{
    const AnimationClip* clip = controller_ != nullptr ? controller_->clipOf(state_) : nullptr;
    if (clip == nullptr || clip->duration <= 0.0f)
    {
        return 1.0f;
    }
    return elapsed_ / clip->duration;
}

// Binding an empty function leaves the table entry null, so the event then counts as unbound.
void Animator::bindEvent(std::string name, std::function<void()> handler)
{
    handlers_[std::move(name)] = std::move(handler);
    rebuildEventTable();
}

// Matches names to handlers ahead of time, so that firing an event needs only an index. The
// pointers lead into handlers_; std::unordered_map keeps its elements in place when it grows, but
// erasing one would require a rebuild here.
void Animator::rebuildEventTable()
{
    eventTable_.assign(controller_ != nullptr ? controller_->events.size() : 0, nullptr);
    for (std::size_t i = 0; i < eventTable_.size(); ++i)
    {
        auto it = handlers_.find(controller_->events[i]);
        if (it != handlers_.end() && it->second)
        {
            eventTable_[i] = &it->second;
        }
    }
}

void Animator::onEnable()
{
    if (controller_ != nullptr)
    {
        const int state = pendingState_ >= 0 ? pendingState_ : controller_->defaultState;
        // Cleared before entering, since a handler at time 0 may switch the object off and call
        // play(), and that new request must survive.
        pendingState_ = -1;
        enterState(state);
    }
}

// state_ and elapsed_ are left alone, so currentStateName() still answers while the object is off;
// the next enable starts a state afresh.
void Animator::onDisable()
{
    removeAdditive();
    // A trigger left over from before the switch-off must not fire on the next activation (a pooled enemy
    // coming back would replay its hit sequence at once); triggers set while off still wait for the enable.
    if (controller_ != nullptr)
    {
        for (std::size_t i = 0; i < values_.size(); ++i)
        {
            if (controller_->parameters[i].type == ParameterType::Trigger)
            {
                values_[i] = 0;
            }
        }
    }
}

void Animator::update()
{
    if (controller_ == nullptr || state_ < 0)
    {
        return;
    }
    const float dt = time().deltaTime;
    if (dt <= 0.0f)
    {
        return;
    }
    advance(dt);
}

// Events come before transitions, so a trigger set by a handler can be used in the same step. With
// a clip of some length, a speed of 0 or less leaves the playhead where it is, yet transitions are
// still tried and the pose is still written.
void Animator::advance(float seconds)
{
    const unsigned generation = generation_;
    const AnimatorState& state = controller_->states[state_];
    const AnimationClip* clip = controller_->clipOf(state_);
    const float delta = seconds * state.speed;
    if (clip != nullptr && clip->duration > 0.0f && delta > 0.0f)
    {
        elapsed_ += delta;
        if (state.loop && clip->duration >= kShortestLoop)
        {
            float remaining = delta;
            // Each pass plays to the clip's end at most and carries the rest over. For a 0.5 s
            // clip at 0.4 and a delta of 0.3, the first pass fires the events after 0.4 up to 0.5,
            // wraps to 0 with 0.2 left and fires the events at 0; the second plays on to 0.2. Time
            // left after the last permitted pass is dropped.
            for (int pass = 0; pass < kMostPassesPerStep && remaining > 0.0f; ++pass)
            {
                const float to = clipTime_ + remaining;
                if (to < clip->duration - kTimeEpsilon)
                {
                    fireEvents(*clip, clipTime_, to, false, generation);
                    clipTime_ = to;
                    remaining = 0.0f;
                }
                else
                {
                    fireEvents(*clip, clipTime_, clip->duration, false, generation);
                    if (generation != generation_ || !running())
                    {
                        return;
                    }
                    // The playhead may count as arrived while up to kTimeEpsilon short of the end,
                    // which would make this difference negative.
                    remaining = std::max(0.0f, to - clip->duration);
                    clipTime_ = 0.0f;
                    // The next pass leaves out its own starting time, so events at 0 must be fired
                    // here on the wrap.
                    fireEvents(*clip, 0.0f, 0.0f, true, generation);
                }
                if (generation != generation_ || !running())
                {
                    return;
                }
            }
            clipTime_ = std::min(clipTime_, clip->duration);
        }
        else if (clipTime_ < clip->duration)
        {
            // Snapping to the exact duration lets events at the end fire despite rounding. It also
            // makes the enclosing test false from the next step on, so they fire once per entry
            // into the state.
            const float to =
                clipTime_ + delta >= clip->duration - kTimeEpsilon ? clip->duration : clipTime_ + delta;
            const float from = clipTime_;
            clipTime_ = to;
            fireEvents(*clip, from, to, false, generation);
            if (generation != generation_ || !running())
            {
                return;
            }
        }
    }
    else if (clip == nullptr || clip->duration <= 0.0f)
    {
        // Without a playable length the time counts unscaled, and normalizedTime() returns 1
        // regardless of it.
        elapsed_ += seconds;
    }

    const int transition = pickTransition();
    if (transition >= 0)
    {
        const AnimatorTransition& taken = controller_->transitions[transition];
        // The triggers are cleared before the new state is entered, so one that is set again by a
        // handler at its time 0 is kept.
        for (const TransitionCondition& condition : taken.conditions)
        {
            if (controller_->parameters[condition.parameter].type == ParameterType::Trigger)
            {
                values_[condition.parameter] = 0;
            }
        }
        enterState(taken.to);
        return;
    }
    pose(clipTime_);
}

// The order matters. The offsets come off while state_ still names the old clip, the generation
// changes before any handler can run, and the events come last because a handler may enter yet
// another state from here. Posing before firing lets handlers see the object in the new state's
// first pose.
void Animator::enterState(int state)
{
    removeAdditive();
    state_ = state;
    clipTime_ = 0.0f;
    elapsed_ = 0.0f;
    const unsigned generation = ++generation_;
    pose(0.0f);
    if (const AnimationClip* clip = controller_->clipOf(state_))
    {
        fireEvents(*clip, 0.0f, 0.0f, true, generation);
    }
}

// Fires the events after from and up to and including to; includeFrom adds those exactly at from.
// The open start keeps neighbouring steps from firing an event twice: one at 0.2 fires in the step
// 0.1 to 0.2 and not in 0.2 to 0.3. Passing 0, 0 and true selects just the events at 0. The early
// break relies on clip.events being sorted by time.
void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                          unsigned generation)
{
    for (const AnimationEvent& event : clip.events)
    {
        if (event.time > to)
        {
            break;
        }
        if (event.time < from || (!includeFrom && event.time == from))
        {
            continue;
        }
        // An event whose name is not in the controller's list has index -1 and is treated like an
        // unbound one.
        const std::function<void()>* handler =
            event.index >= 0 && event.index < static_cast<int>(eventTable_.size()) ? eventTable_[event.index]
                                                                                   : nullptr;
        if (handler == nullptr)
        {
            reportOnce(reportedEvents_, event.name, false, "no binding for event");
            continue;
        }
        (*handler)();
        // The handler may have left this state (play, new controller) or switched the object off.
        if (generation != generation_ || !running())
        {
            return;
        }
    }
}

// The exit time and every condition must hold together. A transition with neither holds at once,
// so it is taken on the next step that reaches it.
bool Animator::conditionsHold(const AnimatorTransition& transition) const
{
    if (transition.hasExitTime)
    {
        const AnimationClip* clip = controller_->clipOf(state_);
        // This is kTimeEpsilon as a share of the clip, to agree with the snap to the end in
        // advance(). For a 0.5 s clip it is 0.00002, so a time that summed to 0.499995 s (a share
        // of 0.99999) still meets an exit time of 1.
        const float slack = clip != nullptr && clip->duration > 0.0f ? kTimeEpsilon / clip->duration : 0.0f;
        if (normalizedTime() + slack < transition.exitTime)
        {
            return false;
        }
    }
    for (const TransitionCondition& condition : transition.conditions)
    {
        const int value = values_[condition.parameter];
        bool holds = false;
        switch (condition.mode)
        {
        case ConditionMode::If:
            holds = value != 0;
            break;
        case ConditionMode::IfNot:
            holds = value == 0;
            break;
        case ConditionMode::Equals:
            holds = value == condition.value;
            break;
        case ConditionMode::NotEquals:
            holds = value != condition.value;
            break;
        case ConditionMode::Greater:
            holds = value > condition.value;
            break;
        case ConditionMode::Less:
            holds = value < condition.value;
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

int Animator::pickTransition() const
{
    const std::vector<AnimatorTransition>& transitions = controller_->transitions;
    for (std::size_t i = 0; i < transitions.size(); ++i)
    {
        const AnimatorTransition& t = transitions[i];
        // Without the self check, a condition that stays true, such as a flag left on, would
        // restart its target state on every step.
        if (t.from == AnimatorTransition::kAnyState && (t.canTransitionToSelf || t.to != state_) &&
            conditionsHold(t))
        {
            return static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i)
    {
        const AnimatorTransition& t = transitions[i];
        if (t.from == state_ && conditionsHold(t))
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Covers every clip of the controller, so a later state change needs no search. A missing path is
// not searched for again each frame: results stand until setController() or remapReferences()
// clears resolved_.
void Animator::resolveTargets()
{
    resolved_ = true;
    for (const AnimationClip& clip : controller_->clips)
    {
        for (const AnimationCurve& curve : clip.curves)
        {
            Binding& binding = bindings_[static_cast<std::size_t>(curve.slot)];
            // The pointers are reset, but applied has to be carried over, since it records what
            // removeAdditive() must later subtract.
            const std::array<float, 4> applied = binding.applied;
            binding = Binding{};
            binding.applied = applied;
            binding.object = curve.target.empty() ? gameObject() : gameObject()->find(curve.target);
            if (binding.object == nullptr)
            {
                reportOnce(reportedNames_, curve.target, true, "no child at path");
                continue;
            }
            binding.sprite = binding.object->getComponent<SpriteRenderer>();
            binding.image = binding.object->getComponent<Image>();
            binding.label = binding.object->getComponent<Label>();
        }
    }
}

void Animator::pose(float clipTime)
{
    const AnimationClip* clip = controller_->clipOf(state_);
    if (clip == nullptr || gameObject() == nullptr)
    {
        return;
    }
    if (!resolved_)
    {
        resolveTargets();
    }
    for (const AnimationCurve& curve : clip->curves)
    {
        Binding& binding = bindings_[static_cast<std::size_t>(curve.slot)];
        // A curve whose target was not found is skipped while the rest of the clip still plays.
        if (binding.object != nullptr)
        {
            applyCurve(curve, binding, clipTime);
        }
    }
}

// Transform values are read, changed in the keyed components and written back whole, so axes the
// curve does not key keep their value.
void Animator::applyCurve(const AnimationCurve& curve, Binding& binding, float clipTime)
{
    if (curve.property == AnimatedProperty::Sprite)
    {
        const std::string& sprite = curve.spriteAt(clipTime);
        if (binding.sprite != nullptr && binding.sprite->sprite != sprite)
        {
            binding.sprite->sprite = sprite;
        }
        else if (binding.sprite == nullptr && binding.image != nullptr && binding.image->sprite != sprite)
        {
            binding.image->sprite = sprite;
        }
        return;
    }
    float values[4] = {0, 0, 0, 0};
    curve.evaluate(clipTime, values);
    if (curve.property == AnimatedProperty::Color)
    {
        // The first component found takes the colour, in this order; an object with none of them
        // is left unchanged.
        Color* colour = binding.sprite != nullptr  ? &binding.sprite->color
                        : binding.image != nullptr ? &binding.image->color
                        : binding.label != nullptr ? &binding.label->color
                                                   : nullptr;
        if (colour != nullptr)
        {
            for (int c = 0; c < curve.componentCount; ++c)
            {
                component(*colour, curve.firstComponent + c) = values[c];
            }
        }
        return;
    }
    Transform& transform = binding.object->transform();
    Vec3 v = curve.property == AnimatedProperty::LocalPosition ? transform.localPosition()
             : curve.property == AnimatedProperty::LocalScale  ? transform.localScale()
                                                               : transform.localEulerAngles();
    const int mirrored = curve.property == AnimatedProperty::LocalPosition ? 0 : 2;
    // Read at every pose, so a flip in mid-clip takes effect at the next one. A target without its
    // own SpriteRenderer is not mirrored.
    const bool flipped = curve.mirror && binding.sprite != nullptr && binding.sprite->flipX;
    for (int c = 0; c < curve.componentCount; ++c)
    {
        const int axis = curve.firstComponent + c;
        const float value = (flipped && axis == mirrored) ? -values[c] : values[c];
        if (curve.additive)
        {
            // Adds only the change since the last pose, so movement by other code in between is
            // kept: with 0.2 applied and a new value of 0.5, 0.3 is added. The mirrored value is
            // what gets stored, so a flip at 0.5 adds -1.0 and ends at -0.5.
            component(v, axis) += value - binding.applied[c];
            binding.applied[c] = value;
        }
        else
        {
            component(v, axis) = value;
        }
    }
    if (curve.property == AnimatedProperty::LocalPosition)
    {
        transform.setLocalPosition(v);
    }
    else if (curve.property == AnimatedProperty::LocalScale)
    {
        transform.setLocalScale(v);
    }
    else
    {
        transform.setLocalEulerAngles(v);
    }
}

// Works on the clip of state_, so it must be called before that changes. Zeroing applied makes a
// second call harmless, which is needed because both onDisable() and the next enterState() call
// it.
void Animator::removeAdditive()
{
    const AnimationClip* clip = controller_ != nullptr ? controller_->clipOf(state_) : nullptr;
    if (clip == nullptr)
    {
        return;
    }
    for (const AnimationCurve& curve : clip->curves)
    {
        if (!curve.additive)
        {
            continue;
        }
        Binding& binding = bindings_[static_cast<std::size_t>(curve.slot)];
        if (binding.object == nullptr)
        {
            binding.applied = {};
            continue;
        }
        Transform& transform = binding.object->transform();
        Vec3 v = curve.property == AnimatedProperty::LocalPosition ? transform.localPosition()
                 : curve.property == AnimatedProperty::LocalScale  ? transform.localScale()
                                                                   : transform.localEulerAngles();
        for (int c = 0; c < curve.componentCount; ++c)
        {
            // applied is indexed by the curve's component and not by axis: for a curve on y alone,
            // applied[0] belongs to y.
            component(v, curve.firstComponent + c) -= binding.applied[c];
        }
        binding.applied = {};
        if (curve.property == AnimatedProperty::LocalPosition)
        {
            transform.setLocalPosition(v);
        }
        else if (curve.property == AnimatedProperty::LocalScale)
        {
            transform.setLocalScale(v);
        }
        else
        {
            transform.setLocalEulerAngles(v);
        }
    }
}

} // namespace engine

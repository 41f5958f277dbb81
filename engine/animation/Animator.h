#pragma once
// Plays an AnimatorController on its object (layer 0 only). Each frame step it advances the current state's
// clip by scaled time × the state's speed, fires the clip events it passes, then takes the first transition
// whose conditions hold (transitions from "Any State" first, then the current state's, in file order) and
// poses the keyed properties of its object and of children named by '/'-paths.
//
// Rules the game relies on:
// - A trigger stays set until a transition that tests it is taken (which clears it) or resetTrigger();
//   a trigger that no transition takes stays set and fires the first transition that can use it later.
// - Entering a state (transition, play(), enable, new controller) starts its clip at time 0 and fires its
//   events at time 0 at once; events at the clip's end fire when the playhead reaches it; a looping clip
//   fires its events again on every pass.
// - A time scale of 0 freezes everything: no time passes, no transition is taken, no event fires.
// - Enabling the object (again) restarts the entry state, keeping the parameters, so effects restart when
//   they are re-activated. Switching it off clears the triggers still set; triggers set while it is off wait
//   for the enable. A new controller resets the parameters to its defaults and enters its entry state;
//   setting the controller already playing changes nothing. play() on a switched-off object takes effect
//   when it is enabled.
// - Only properties the current clip keys are written; additive curves are taken off again when their state
//   ends or the object is disabled.
// - Unknown parameter or state names are content faults: logged as errors once per name, otherwise ignored.
//   An event nobody bound is logged at info once per name. Event bindings are not copied with the object
//   (they point at the original's components); a copy binds its own.
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class SpriteRenderer;
class Image;
class Label;

class Animator : public Behaviour<Animator>
{
public:
    Animator() = default;
    Animator(const Animator& other);

    // The controller, shared and read-only; nullptr stops animating.
    void setController(const AnimatorController* controller);
    const AnimatorController* controller() const { return controller_; }

    // Parameters.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // States (layer 0).
    void play(std::string_view stateName);
    std::string_view currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Time in the current state as a share of its clip's length (1 = end of the first pass; 1 without a
    // clip).
    float normalizedTime() const;

    // Named clip events call the bound function; binding a name again replaces it.
    void bindEvent(std::string name, std::function<void()> handler);

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const CloneMap& map) override;

private:
    struct Binding
    {
        GameObject* object = nullptr;
        SpriteRenderer* sprite = nullptr;
        Image* image = nullptr;
        Label* label = nullptr;
        std::array<float, 4> applied{}; // what an additive curve has added so far
    };

    void advance(float seconds);
    void enterState(int state);
    void fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom, unsigned generation);
    int pickTransition() const;
    bool conditionsHold(const AnimatorTransition& transition) const;
    void pose(float clipTime);
    void applyCurve(const AnimationCurve& curve, Binding& binding, float clipTime);
    void removeAdditive();
    void resolveTargets();
    void rebuildEventTable();
    int parameterIndex(std::string_view name, ParameterType type) const;
    void reportOnce(std::vector<std::string>& reported, std::string_view name, bool error,
                    std::string_view what) const;
    bool running() const;

    const AnimatorController* controller_ = nullptr;
    std::vector<int> values_; // one per controller parameter
    int state_ = -1;
    int pendingState_ = -1;   // played while switched off: entered on enable instead of the entry state
    float clipTime_ = 0.0f;   // position in the current pass
    float elapsed_ = 0.0f;    // time in the state, all passes
    unsigned generation_ = 0; // changes whenever a state is entered, to stop a pass that an event interrupted
    bool resolved_ = false;
    std::vector<Binding> bindings_; // one per curve slot of the controller
    std::unordered_map<std::string, std::function<void()>> handlers_;
    std::vector<const std::function<void()>*> eventTable_; // controller event index -> handler
    mutable std::vector<std::string> reportedNames_;
    mutable std::vector<std::string> reportedEvents_;
};

} // namespace engine

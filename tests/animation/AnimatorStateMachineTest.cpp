// The state machine: triggers, integer and flag conditions, clip-end transitions, play by name, controller
// swaps and the frozen clock.
#include "AnimationFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using animationtest::AnimationFixture;

namespace
{
// Idle loops; Punch with Hit 1..3 picks a strike; strikes end back in Idle; Damage from anywhere.
const char* kFighter = R"({
  "parameters": {"Punch": "trigger", "Damage": "trigger", "Hit": {"type": "int", "default": 1},
                 "Guard": {"type": "bool", "default": false}},
  "defaultState": "Idle",
  "states": {
    "Idle": {"clip": "idle", "loop": true},
    "Strike1": {"clip": "strike"}, "Strike2": {"clip": "strike"}, "Strike3": {"clip": "strike"},
    "Damage": {"clip": "hurt"}, "Block": {}
  },
  "transitions": [
    {"from": "Any State", "to": "Damage", "conditions": [{"trigger": "Damage"}, {"bool": "Guard", "is": false}]},
    {"from": "Any State", "to": "Block", "conditions": [{"trigger": "Damage"}, {"bool": "Guard", "is": true}]},
    {"from": "Any State", "to": "Strike1", "conditions": [{"trigger": "Punch"}, {"int": "Hit", "equals": 1}]},
    {"from": "Any State", "to": "Strike2", "conditions": [{"trigger": "Punch"}, {"int": "Hit", "equals": 2}]},
    {"from": "Any State", "to": "Strike3", "conditions": [{"trigger": "Punch"}, {"int": "Hit", "greater": 2}]},
    {"from": "Strike1", "to": "Idle", "exitTime": 1.0},
    {"from": "Strike2", "to": "Idle", "exitTime": 1.0},
    {"from": "Strike3", "to": "Idle", "exitTime": 1.0},
    {"from": "Damage", "to": "Idle", "exitTime": 1.0},
    {"from": "Block", "to": "Idle", "conditions": [{"int": "Hit", "less": 0}]},
    {"from": "Block", "to": "Strike1", "conditions": [{"int": "Hit", "notEquals": 1}]}
  ],
  "clips": {
    "idle": {"duration": 1.0},
    "strike": {"duration": 0.2},
    "hurt": {"duration": 0.3}
  }
})";
} // namespace

TEST(AnimatorStateMachineTest, StartsInTheEntryStateWithDefaults)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("fighter", kFighter));
    f.build();
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->isInState("Idle"));
    // The values come from the controller's parameter list: "Hit" gives a default of 1, "Guard"
    // gives false, and a trigger starts unset.
    EXPECT_EQ(a->getInteger("Hit"), 1);
    EXPECT_FALSE(a->getBool("Guard"));
    EXPECT_FALSE(a->isTriggerSet("Punch"));
}

TEST(AnimatorStateMachineTest, TriggerTakesTransitionOnNextStepAndIsConsumed)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("fighter", kFighter));
    f.build();
    // Setting a trigger just records it. Conditions are looked at in the animator's step, which is
    // why the state is checked both before and after the frame.
    a->setTrigger("Punch");
    EXPECT_TRUE(a->isTriggerSet("Punch"));
    EXPECT_EQ(a->currentStateName(), "Idle") << "nothing changes before the animator's frame step";
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Strike1");
    EXPECT_FALSE(a->isTriggerSet("Punch")) << "the transition used it up";
    // 0.05 s is well inside the 0.2 s strike, so the exit to "Idle" cannot be mixed up with the
    // result.
    f.frames(5);
    EXPECT_EQ(a->currentStateName(), "Strike1") << "a consumed trigger does not restart the strike";
}

TEST(AnimatorStateMachineTest, IntegerConditionsPickTheState)
{
    struct Case
    {
        int hit;
        const char* state;
    };
    // 3 and 7 both reach "Strike3" through "greater 2", while 0 matches none of the strike
    // transitions and leaves the fighter in "Idle".
    const Case cases[] = {{1, "Strike1"}, {2, "Strike2"}, {3, "Strike3"}, {7, "Strike3"}, {0, "Idle"}};
    for (const Case& c : cases)
    {
        // A new fixture per case keeps the state, the integer and an unused trigger of one case
        // out of the next.
        AnimationFixture f;
        Animator* a = f.animated(f.controller("fighter", kFighter));
        f.build();
        a->setInteger("Hit", c.hit);
        EXPECT_EQ(a->getInteger("Hit"), c.hit);
        a->setTrigger("Punch");
        f.frames(1);
        EXPECT_EQ(a->currentStateName(), c.state) << "Hit " << c.hit;
    }
}

TEST(AnimatorStateMachineTest, NotEqualsAndLessConditions)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("fighter", kFighter));
    f.build();
    // "Damage" and "Block" wait for the same trigger and differ only in the flag, so it must be
    // set before the step that uses the trigger.
    a->setBool("Guard", true);
    a->setTrigger("Damage");
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Block") << "the flag condition chose the guarded branch";
    // "Block" has no clip and no exit time; it lasts until one of its integer conditions holds.
    f.frames(3);
    EXPECT_EQ(a->currentStateName(), "Block") << "Hit is 1: neither notEquals 1 nor less 0 holds";
    // Neither transition out of "Block" needs a trigger, so changing the integer is enough. With
    // 2, "less 0" fails and "notEquals 1" holds.
    a->setInteger("Hit", 2);
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Strike1") << "notEquals 1";
    a->play("Block");
    // -1 satisfies both transitions out of "Block", so the order in the controller decides.
    a->setInteger("Hit", -1);
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Idle") << "less 0 comes first in file order";
}

TEST(AnimatorStateMachineTest, UntakenTriggerStaysSetUntilATransitionUsesIt)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("fighter", kFighter));
    f.build();
    a->setInteger("Hit", 0); // no strike transition matches
    a->setTrigger("Punch");
    // Ten steps look at the trigger without using it up: a transition whose other conditions fail
    // must leave it set.
    f.frames(10);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->isTriggerSet("Punch")) << "kept, as in common engines";
    // Only the integer changes here. The trigger set ten frames earlier completes the pair of
    // conditions for "Strike2".
    a->setInteger("Hit", 2);
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Strike2");
    EXPECT_FALSE(a->isTriggerSet("Punch"));

    a->setTrigger("Punch");
    // The reset comes before a step has seen the trigger, so the request is withdrawn.
    a->resetTrigger("Punch");
    f.frames(1);
    EXPECT_FALSE(a->isTriggerSet("Punch"));
    EXPECT_EQ(a->currentStateName(), "Strike2");
}

TEST(AnimatorStateMachineTest, ClipEndTransitionWaitsForTheWholeClip)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("fighter", kFighter));
    f.build();
    a->setTrigger("Damage");
    // This frame takes the transition and leaves the clip at time 0, so the frames that follow
    // measure the clip exactly.
    f.frames(1);
    ASSERT_EQ(a->currentStateName(), "Damage");
    f.frames(29); // 0.29 s of a 0.3 s clip
    EXPECT_EQ(a->currentStateName(), "Damage");
    EXPECT_NEAR(a->normalizedTime(), 0.29f / 0.3f, 1e-3);
    // The 30th frame of the clip reaches 0.3 s, and the exit transition is taken in that same
    // frame.
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST(AnimatorStateMachineTest, AnyStateRestartsTheSameStateUnlessToldNotTo)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("fighter", kFighter));
    f.build();
    a->setTrigger("Punch");
    // One frame enters the strike and 14 more bring it to 0.14 of 0.2 s. It is still running at
    // about 0.7, so a return to 0 can only be a restart.
    f.frames(15);
    ASSERT_EQ(a->currentStateName(), "Strike1");
    a->setTrigger("Punch");
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Strike1");
    EXPECT_NEAR(a->normalizedTime(), 0.0f, 1e-6) << "a rapid second strike starts the clip again";

    // The same kind of transition with canTransitionToSelf off: the state is its own target, so
    // the transition is not open while the state plays.
    const AnimatorController* once = f.controller("once", R"({
      "parameters": {"Go": "trigger"}, "defaultState": "A",
      "states": {"A": {"clip": "c"}},
      "transitions": [{"from": "Any State", "to": "A", "conditions": [{"trigger": "Go"}],
                       "canTransitionToSelf": false}],
      "clips": {"c": {"duration": 1}}})");
    // This animator joins a scene that has already been built and stepped.
    Animator* b = f.animated(once, "Other");
    f.frames(20);
    b->setTrigger("Go");
    f.frames(1);
    // About 21 frames of 0.01 s have passed in the 1 s clip. A restart would have put the time
    // back to 0.
    EXPECT_GT(b->normalizedTime(), 0.2f) << "not restarted";
    // The blocked transition has not used the trigger, so it stays set.
    EXPECT_TRUE(b->isTriggerSet("Go"));
}

TEST(AnimatorStateMachineTest, PlayJumpsAtOnceAndUnknownNamesAreLoggedOnce)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("fighter", kFighter));
    f.build();
    // play() skips the transitions and takes effect within the call, so no frame is needed before
    // the checks.
    a->play("Damage");
    EXPECT_EQ(a->currentStateName(), "Damage");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);

    // Each wrong name is used twice, so a message repeated per call would be counted as 2.
    a->play("Nope");
    a->play("Nope");
    a->setTrigger("Kick");
    a->setTrigger("Kick");
    a->setInteger("Punch", 3); // a trigger used as an integer
    // Reading an unknown parameter gives 0.
    EXPECT_EQ(a->getInteger("Missing"), 0);
    // None of the calls with wrong names or types may disturb the state that is playing.
    EXPECT_EQ(a->currentStateName(), "Damage");
    int nope = 0;
    int kick = 0;
    for (const Log::Entry& e : f.log.entries())
    {
        // Each condition adds 0 or 1, so these count the error entries that name the state or the
        // parameter.
        nope += e.level == Log::Level::Error && e.text.find("'Nope'") != std::string::npos;
        kick += e.level == Log::Level::Error && e.text.find("'Kick'") != std::string::npos;
    }
    EXPECT_EQ(nope, 1);
    EXPECT_EQ(kick, 1);
    EXPECT_TRUE(f.log.contains("parameter of another type 'Punch'"));
    EXPECT_TRUE(f.log.contains("Actor")) << "the message names the object";
}

TEST(AnimatorStateMachineTest, ControllerSwapResetsParametersAndEntersTheNewEntryState)
{
    AnimationFixture f;
    const AnimatorController* fighter = f.controller("fighter", kFighter);
    // Both controllers have "Punch" and "Hit", so values carried over by name would be noticed:
    // "Hit" would read 2 instead of 4.
    const AnimatorController* other = f.controller("other", R"({
      "parameters": {"Punch": "trigger", "Hit": {"type": "int", "default": 4}},
      "defaultState": "Ready",
      "states": {"Ready": {"clip": "c", "loop": true}, "Hit4": {"clip": "c"}},
      "transitions": [{"from": "Any State", "to": "Hit4", "conditions": [{"trigger": "Punch"}, {"int": "Hit", "equals": 4}]}],
      "clips": {"c": {"duration": 0.5}}})");
    Animator* a = f.animated(fighter);
    f.build();
    a->setInteger("Hit", 2);
    a->setTrigger("Damage");
    f.frames(1);
    ASSERT_EQ(a->currentStateName(), "Damage");
    // Left pending on purpose, without a frame, so that the swap has a trigger to drop.
    a->setTrigger("Punch");

    a->setController(other);
    EXPECT_EQ(a->controller(), other);
    // The swap enters the new entry state within the call, although the old controller was in the
    // middle of "Damage".
    EXPECT_EQ(a->currentStateName(), "Ready");
    EXPECT_EQ(a->getInteger("Hit"), 4) << "the new controller's default, not the old value";
    EXPECT_FALSE(a->isTriggerSet("Punch")) << "pending triggers go with the old controller";
    // "Hit4" needs "Hit" to equal 4, so reaching it shows that the conditions see the new default
    // too.
    a->setTrigger("Punch");
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Hit4");

    // Treating this as a real swap would go back to "Ready".
    a->setController(other);
    EXPECT_EQ(a->currentStateName(), "Hit4") << "the controller already playing: nothing changes";
    // Without a controller there is no state, and its name reads as empty. The frames that follow
    // check that the animator can still be stepped like this.
    a->setController(nullptr);
    EXPECT_EQ(a->currentStateName(), "");
    f.frames(2);
}

TEST(AnimatorStateMachineTest, TimeScaleZeroFreezesTimeTransitionsAndEvents)
{
    AnimationFixture f;
    const AnimatorController* c = f.controller("ticker", R"({
      "parameters": {"Go": "trigger"}, "events": ["tick"], "defaultState": "A",
      "states": {"A": {"clip": "c", "loop": true}, "B": {}},
      "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "Go"}]}],
      "clips": {"c": {"duration": 0.1, "events": [{"time": 0.05, "name": "tick"}]}}})");
    Animator* a = f.animated(c);
    int ticks = 0;
    a->bindEvent("tick", [&] { ++ticks; });
    f.build();
    // 0.06 s passes the tick at 0.05 s once and stays inside the first 0.1 s pass.
    f.frames(6);
    ASSERT_EQ(ticks, 1);
    const float at = a->normalizedTime();

    f.scene->time().timeScale = 0.0f;
    // Set during the pause, the trigger must wait. At normal speed the 100 frames would take the
    // transition at once, or tick about ten more times without it.
    a->setTrigger("Go");
    f.frames(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(a->normalizedTime(), at);
    EXPECT_EQ(a->currentStateName(), "A") << "no transition while paused";

    f.scene->time().timeScale = 1.0f;
    // The first frame with time moving again takes the transition, so the trigger was kept through
    // the pause.
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "B");
}

TEST(AnimatorStateMachineTest, StateSpeedScalesTheClock)
{
    AnimationFixture f;
    const AnimatorController* c = f.controller("fast", R"({
      "defaultState": "A", "states": {"A": {"clip": "c", "speed": 2}, "B": {}},
      "transitions": [{"from": "A", "to": "B", "exitTime": 1}],
      "clips": {"c": {"duration": 0.4}}})");
    Animator* a = f.animated(c);
    f.build();
    // 19 frames are 0.19 s, which is 0.38 s of clip time at speed 2. The next frame brings it to
    // the full 0.4 s, and the exit transition follows in that frame.
    f.frames(19);
    EXPECT_EQ(a->currentStateName(), "A");
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "B") << "0.4 s at double speed take 0.2 s";
}

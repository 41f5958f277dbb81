// Clips: events at set times (entry, middle, end, every loop), keyed properties on the object and its
// children, steps, mirroring, additive offsets, and re-activation.
#include "AnimationFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

using namespace engine;
using animationtest::AnimationFixture;

namespace
{
// The events of "once" are listed out of time order on purpose of the check: they must fire by
// time, not by position in the list. Times such as 0.105 and 0.055 lie between two 0.01 s frames,
// so small rounding errors in the summed time cannot move them to another frame. "Stopper" has no
// transition out, which lets tests look at a clip held at its end.
const char* kEvents = R"({
  "parameters": {"Again": "trigger"},
  "events": ["start", "middle", "end", "loop", "stop"],
  "defaultState": "Once",
  "states": {"Once": {"clip": "once"}, "Loop": {"clip": "loop", "loop": true}, "Stopper": {"clip": "stopper"}},
  "transitions": [{"from": "Once", "to": "Loop", "exitTime": 1},
                  {"from": "Any State", "to": "Once", "conditions": [{"trigger": "Again"}]}],
  "clips": {
    "once": {"duration": 0.2, "events": [{"time": 0.2, "name": "end"}, {"time": 0, "name": "start"},
                                          {"time": 0.105, "name": "middle"}]},
    "loop": {"duration": 0.1, "events": [{"time": 0, "name": "loop"}]},
    "stopper": {"duration": 0.3, "events": [{"time": 0.055, "name": "stop"}, {"time": 0.3, "name": "end"}]}
  }
})";

// Keeps the names of fired events in order, so a test can check both the sequence and the number
// of firings.
struct Recorder
{
    std::vector<std::string> fired;
    void bind(Animator* a, std::initializer_list<const char*> names)
    {
        for (const char* n : names)
        {
            // The handler holds the recorder's address and a copy of the name pointer. The
            // recorder must therefore stay in place while the animator can fire, and the names
            // must outlive the call, as string literals do.
            a->bindEvent(n, [this, n] { fired.emplace_back(n); });
        }
    }
};
} // namespace

TEST(AnimatorClipTest, EventsFireAtEntryAtTheirTimeAndAtTheEnd)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("events", kEvents));
    Recorder r;
    // Binding comes before the build because building enters the default state and fires its
    // time-0 event straight away.
    r.bind(a, {"start", "middle", "end", "loop"});
    f.build();
    EXPECT_EQ(r.fired, std::vector<std::string>{"start"}) << "time 0 fires on entry";
    f.frames(10);
    EXPECT_EQ(r.fired, std::vector<std::string>{"start"}) << "0.1 s: not yet at 0.105";
    f.frames(1);
    EXPECT_EQ(r.fired, (std::vector<std::string>{"start", "middle"}));
    // 10 + 1 + 9 frames make 0.2 s. In that last frame the clip ends, the exit transition is taken
    // and "Loop" is entered, so "end" has to come before "loop".
    f.frames(9); // 0.2 s: the end
    EXPECT_EQ(r.fired, (std::vector<std::string>{"start", "middle", "end", "loop"}))
        << "the end fires as the clip ends";
    EXPECT_EQ(a->currentStateName(), "Loop") << "and the loop state's time-0 event fired as it was entered";
}

TEST(AnimatorClipTest, LoopingClipFiresOncePerPass)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("events", kEvents));
    Recorder r;
    r.bind(a, {"loop"});
    f.build();
    // play() enters the state within the call, so the time-0 event is counted before a frame has
    // run.
    a->play("Loop");
    ASSERT_EQ(r.fired.size(), 1u);
    f.frames(35); // 0.35 s of a 0.1 s loop: passes start at 0.1, 0.2, 0.3
    // One firing on entry and three at the wraps give 4. The time is 0.35 / 0.1 = 3.5 passes, not
    // wrapped back to 0.5.
    EXPECT_EQ(r.fired.size(), 4u);
    EXPECT_NEAR(a->normalizedTime(), 3.5f, 1e-3) << "normalised time counts every pass";
}

TEST(AnimatorClipTest, PlayOnceFiresEventsOnceEvenWhenHeldAtTheEnd)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("events", kEvents));
    Recorder r;
    r.bind(a, {"end", "stop"});
    f.build();
    // "Once" also has an "end" event, but it is left at time 0, long before its 0.2 s, so the one
    // recorded here belongs to "Stopper".
    a->play("Stopper");
    // 1 s is more than three times the 0.3 s clip, so an event repeated while the last pose is
    // held would show up.
    f.frames(100);
    EXPECT_EQ(r.fired, (std::vector<std::string>{"stop", "end"}));
    EXPECT_EQ(a->currentStateName(), "Stopper") << "no exit transition: it holds its last pose";
}

TEST(AnimatorClipTest, HandlerThatSwitchesTheObjectOffEndsThePass)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("events", kEvents));
    Recorder r;
    r.bind(a, {"end"});
    // The handler switches off the very object whose animator is firing it, in the frame that
    // passes 0.055 s. The animator has to stop there, so "end" at 0.3 s is not reached in the
    // remaining frames.
    a->bindEvent("stop", [&] { a->gameObject()->setActive(false); });
    f.build();
    a->play("Stopper");
    f.frames(100);
    EXPECT_TRUE(r.fired.empty()) << "a switched-off object plays no further";
    a->gameObject()->setActive(true);
    EXPECT_EQ(a->currentStateName(), "Once") << "enabling again restarts the entry state";
}

TEST(AnimatorClipTest, UnboundEventIsReportedOnceAtInfo)
{
    AnimationFixture f;
    Animator* a = f.animated(f.controller("events", kEvents));
    // The build enters "Once" with its "start" event unbound too, and the level check below covers
    // whatever is logged for that as well.
    f.build();
    a->play("Loop");
    // 0.5 s of a 0.1 s loop fires the event several times, yet one line is expected.
    f.frames(50);
    int lines = 0;
    for (const Log::Entry& e : f.log.entries())
    {
        // The comparison adds 0 or 1, so this counts matching entries.
        lines += e.text.find("no binding for event 'loop'") != std::string::npos;
        EXPECT_EQ(e.level, Log::Level::Info) << e.text;
    }
    EXPECT_EQ(lines, 1);
}

TEST(AnimatorClipTest, KeysPoseObjectAndChildrenLinearlyWithSteps)
{
    AnimationFixture f;
    // The curves mix the accepted value forms: single numbers, vectors, a hex colour with alpha,
    // and colour arrays. Targets are child paths from the animator's object, and a curve without a
    // target poses that object itself. The same "sprite" and "color" properties are used on a
    // sprite renderer, an image and a label.
    const AnimatorController* c = f.controller("pose", R"({
      "defaultState": "A", "states": {"A": {"clip": "c"}},
      "clips": {"c": {"duration": 1.0, "curves": [
        {"property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [2, 4, 0]]]},
        {"target": "Body/Face", "property": "localScale.xy", "keys": [[0, 1], [0.5, 2, "step"], [1, 3]]},
        {"target": "Body/Face", "property": "localEuler.z", "keys": [[0, 0], [1, 90]]},
        {"target": "Body/Face", "property": "color", "keys": [[0, "#FF000080"], [1, [0, 0, 1, 1]]]},
        {"target": "Body/Face", "property": "sprite", "keys": [[0, "a"], [0.25, "b"], [0.75, "c"]]},
        {"target": "Panel", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"target": "Panel", "property": "sprite", "keys": [[0, "panel_on"]]},
        {"target": "Caption", "property": "color.g", "keys": [[0, 0]]}
      ]}}})");
    Animator* a = f.animated(c);
    // The children are made before the build, since the build already applies the pose at time 0
    // and looks for them by path.
    GameObject* body = f.scene->createObject("Body", a->gameObject());
    GameObject* face = f.scene->createObject("Face", body);
    auto* sprite = face->addComponent<SpriteRenderer>();
    auto* image = f.scene->createObject("Panel", a->gameObject())->addComponent<Image>();
    auto* label = f.scene->createObject("Caption", a->gameObject())->addComponent<Label>();
    f.build();

    // No frame has run yet: entering the state is enough to apply the first keys. The alpha 80 in
    // the hex colour is 128 of 255.
    EXPECT_EQ(sprite->sprite, "a");
    EXPECT_NEAR(sprite->color.r, 1.0f, 1e-6);
    EXPECT_NEAR(sprite->color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(image->sprite, "panel_on");
    EXPECT_FLOAT_EQ(label->color.g, 0.0f);
    EXPECT_FLOAT_EQ(label->color.r, 1.0f) << "only the keyed component changes";

    // At 0.25 s a quarter of the clip has passed: the position is a quarter of (2, 4), and the
    // roll is 90 / 4 = 22.5. The scale is halfway to its key at 0.5 s, hence 1.5. The sprite
    // changes exactly on its key and is not blended.
    f.frames(25);
    EXPECT_NEAR(a->gameObject()->transform().localPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(a->gameObject()->transform().localPosition().y, 1.0f, 1e-4);
    EXPECT_NEAR(face->transform().localScale().x, 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(face->transform().localScale().z, 1.0f) << "z is not keyed";
    EXPECT_NEAR(face->transform().localEulerAngles().z, 22.5f, 1e-3);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-4);
    EXPECT_EQ(sprite->sprite, "b");

    f.frames(35); // 0.6 s: the step key holds 2 until the next key
    // Linear blending would give 2 + 0.1 / 0.5 = 2.2 here, so 2 shows that the step is honoured.
    EXPECT_NEAR(face->transform().localScale().y, 2.0f, 1e-6);
    // The full second is reached. The state does not loop and has no exit, so the last keys stay
    // applied.
    f.frames(40);
    EXPECT_NEAR(face->transform().localScale().x, 3.0f, 1e-6);
    EXPECT_EQ(sprite->sprite, "c");
    EXPECT_NEAR(sprite->color.b, 1.0f, 1e-5);
    EXPECT_NEAR(sprite->color.r, 0.0f, 1e-5);
}

TEST(AnimatorClipTest, MissingChildIsReportedOnceAndSkipped)
{
    AnimationFixture f;
    const AnimatorController* c = f.controller("lost", R"({
      "defaultState": "A", "states": {"A": {"clip": "c", "loop": true}},
      "clips": {"c": {"duration": 0.1, "curves": [{"target": "Ghost", "property": "localScale", "keys": [[0, 2]]},
                                                    {"property": "localScale.x", "keys": [[0, 3]]}]}}})");
    Animator* a = f.animated(c);
    f.build();
    // Three passes of the 0.1 s loop try the missing path again and again, which would show a
    // message repeated per frame or per pass.
    f.frames(30);
    // The curve after the one with the lost target is still applied.
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localScale().x, 3.0f);
    int lines = 0;
    for (const Log::Entry& e : f.log.entries())
    {
        lines += e.text.find("no child at path 'Ghost'") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
}

TEST(AnimatorClipTest, MirroredCurvesFollowTheSpriteFlip)
{
    AnimationFixture f;
    const AnimatorController* c = f.controller("lean", R"({
      "defaultState": "A", "states": {"A": {"clip": "c", "loop": true}},
      "clips": {"c": {"duration": 1, "curves": [
        {"property": "localPosition.x", "mirror": true, "keys": [[0, 0.5]]},
        {"property": "localEuler.z", "mirror": true, "keys": [[0, -10]]},
        {"property": "localPosition.y", "mirror": true, "keys": [[0, 2]]}]}}})");
    Animator* a = f.animated(c);
    auto* sprite = a->gameObject()->addComponent<SpriteRenderer>();
    f.build();
    // With the flip off, the mirror flag changes nothing and the keyed values are applied as
    // written.
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localEulerAngles().z, -10.0f);
    // The flip is changed after the state was entered, so the next frame has to read it afresh.
    // The keys are constant, so a change of sign can only come from the flip.
    sprite->flipX = true;
    f.frames(1);
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localPosition().x, -0.5f);
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localEulerAngles().z, 10.0f);
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localPosition().y, 2.0f) << "only x and the roll mirror";
}

TEST(AnimatorClipTest, AdditiveCurvesRideOnTheRestPoseAndAreTakenOffAfterwards)
{
    AnimationFixture f;
    const AnimatorController* c = f.controller("nudge", R"({
      "parameters": {"Go": "trigger"},
      "defaultState": "Rest", "states": {"Rest": {}, "Nudge": {"clip": "c"}},
      "transitions": [{"from": "Any State", "to": "Nudge", "conditions": [{"trigger": "Go"}]},
                      {"from": "Nudge", "to": "Rest", "exitTime": 1}],
      "clips": {"c": {"duration": 0.2, "curves": [
        {"property": "localPosition.x", "additive": true, "keys": [[0, 0], [0.1, 0.3], [0.2, 0.3]]},
        {"property": "localScale.xy", "additive": true, "keys": [[0, [0.05, -0.05]]]}]}}})");
    Animator* a = f.animated(c);
    Transform& t = a->gameObject()->transform();
    // The rest position is not zero, so an offset that replaced the position instead of adding to
    // it would be noticed at once.
    t.setLocalPosition({10, -2.6f, 0});
    f.build();
    a->setTrigger("Go");
    // The first frame takes the transition and leaves the clip at time 0; the next ten bring it to
    // 0.1 s, where the offset is 0.3 and x is 10 + 0.3.
    f.frames(1);
    f.frames(10);
    EXPECT_NEAR(t.localPosition().x, 10.3f, 1e-4);
    EXPECT_NEAR(t.localPosition().y, -2.6f, 1e-6);
    EXPECT_NEAR(t.localScale().x, 1.05f, 1e-6);
    // The new x of 20 is taken to contain the current offset of 0.3, so the place underneath is
    // now 19.7.
    t.setLocalPosition({20, 0, 0}); // someone else moves it mid-clip
    // At 0.15 s the offset lies between two keys of 0.3, so it does not change and x stays at 20.
    f.frames(5);
    EXPECT_NEAR(t.localPosition().x, 20.0f, 1e-4) << "the offset stays on top of the new place";
    // These frames pass the clip's end at 0.2 s. Leaving the state subtracts the last offset: 20 -
    // 0.3 = 19.7.
    f.frames(10);
    ASSERT_EQ(a->currentStateName(), "Rest");
    EXPECT_NEAR(t.localPosition().x, 19.7f, 1e-4) << "the offset is taken off when the state ends";
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-6);

    a->setTrigger("Go");
    // One frame for the transition and five of the clip reach 0.05 s, where the offset is 0.15 and
    // x is 19.85. Switching off must take away that partial amount, not the full 0.3.
    f.frames(6);
    a->gameObject()->setActive(false);
    EXPECT_NEAR(t.localPosition().x, 19.7f, 1e-4) << "and when the object is switched off";
}

TEST(AnimatorClipTest, ReactivationRestartsTheEntryStateAndKeepsParameters)
{
    AnimationFixture f;
    // The idle clip has no length and one event at time 0, so the counter tells how often the
    // entry state was entered.
    const AnimatorController* c = f.controller("pop", R"({
      "parameters": {"Pop": "trigger"}, "events": ["shown"],
      "defaultState": "Idle", "states": {"Idle": {"clip": "idle"}, "Pop": {"clip": "pop"}},
      "transitions": [{"from": "Any State", "to": "Pop", "conditions": [{"trigger": "Pop"}]},
                      {"from": "Pop", "to": "Idle", "exitTime": 1}],
      "clips": {"idle": {"duration": 0, "events": [{"time": 0, "name": "shown"}]},
                "pop": {"duration": 0.2, "curves": [{"property": "localScale", "keys": [[0, 1], [0.1, 1.3], [0.2, 1]]}]}}})");
    Animator* a = f.animated(c);
    int shown = 0;
    a->bindEvent("shown", [&] { ++shown; });
    // The object is off before the build, so the entry state is not entered and its event waits
    // for the activation.
    a->gameObject()->setActive(false);
    f.build();
    EXPECT_EQ(shown, 0);
    a->setTrigger("Pop"); // set while hidden, as the combo group's first pop is
    a->gameObject()->setActive(true);
    // Activation enters "Idle" first, even with the trigger waiting; the transition to "Pop" comes
    // with the next frame step.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Pop") << "the trigger survived the re-activation";
    // This trigger is set while the object is on, unlike the first one. Switching off clears it,
    // so the frame after the restart finds nothing to act on.
    a->setTrigger("Pop");
    a->gameObject()->setActive(false);
    a->gameObject()->setActive(true);
    f.frames(1);
    EXPECT_EQ(a->currentStateName(), "Idle") << "a trigger pending at the switch-off is dropped";
    a->gameObject()->setActive(false);
    // A play request made while the object is off replaces the entry state for the next
    // activation, without needing a frame.
    a->play("Pop"); // played while hidden: starts when shown
    a->gameObject()->setActive(true);
    EXPECT_EQ(a->currentStateName(), "Pop");
}

TEST(AnimatorClipTest, CopiesPlayOnTheirOwnObjectsWithTheirOwnBindings)
{
    AnimationFixture f;
    const AnimatorController* c = f.controller("hit", R"({
      "parameters": {"Damage": "trigger"}, "events": ["f_getHit"],
      "defaultState": "Idle", "states": {"Idle": {}, "Hit": {"clip": "hit"}},
      "transitions": [{"from": "Any State", "to": "Hit", "conditions": [{"trigger": "Damage"}]}],
      "clips": {"hit": {"duration": 0.1, "curves": [{"target": "Sprite", "property": "color.a", "keys": [[0, 1], [0.1, 0]]}],
                        "events": [{"time": 0.1, "name": "f_getHit"}]}}})");
    Animator* original = f.animated(c, "Enemy");
    auto* originalSprite =
        f.scene->createObject("Sprite", original->gameObject())->addComponent<SpriteRenderer>();
    int originalHits = 0;
    original->bindEvent("f_getHit", [&] { ++originalHits; });
    f.build();

    // The copy is made from a scene that is already built and needs no second build. Its "Sprite"
    // curve must find the copy's own child.
    GameObject* copyObject = f.scene->instantiate(*original->gameObject());
    auto* copy = copyObject->getComponent<Animator>();
    auto* copySprite = copyObject->find("Sprite")->getComponent<SpriteRenderer>();
    int copyHits = 0;
    // Each animator gets its own counter, so a hit that reached the wrong object's handler would
    // show in the totals.
    copy->bindEvent("f_getHit", [&] { ++copyHits; });
    copy->setTrigger("Damage");
    // 0.2 s is well past the 0.1 s clip. "Hit" has no way out, so the copy stays there with its
    // alpha at 0 and must not fire the event again while it holds.
    f.frames(20);
    EXPECT_EQ(copy->currentStateName(), "Hit");
    EXPECT_EQ(original->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(copySprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(originalSprite->color.a, 1.0f);
    EXPECT_EQ(copyHits, 1);
    EXPECT_EQ(originalHits, 0);
}

/*
 * Checks the order in which a scene runs its components' callbacks, and how activation, copying
 * and destruction affect them. Recorder components append each callback to a list the fixture
 * owns, reached through one global pointer, and the tests compare that list with the expected
 * sequence. Setup made before finishBuilding runs no callbacks, so tags can be assigned first;
 * after it, changes act at once or on the next frame. The last test covers transform arithmetic
 * and needs no recorder.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using enginetest::SceneFixture;

namespace
{
// Must point at a live list before any Recorder callback runs; SetUp sets it to the current test's
// own calls.
std::vector<std::string>* g_calls = nullptr;

// Logs each callback as its tag plus the callback's name. The tag is read when the callback runs,
// so a later change affects only later entries.
class Recorder : public Behaviour<Recorder>
{
public:
    std::string tag;
    Recorder* peer = nullptr;
    GameObject* target = nullptr;
    int updates = 0;

    void awake() override { g_calls->push_back(tag + ".awake"); }
    void onEnable() override { g_calls->push_back(tag + ".enable"); }
    void start() override { g_calls->push_back(tag + ".start"); }
    void update() override
    {
        ++updates;
        g_calls->push_back(tag + ".update");
    }
    void onDisable() override { g_calls->push_back(tag + ".disable"); }
    void remapReferences(const CloneMap& map) override
    {
        // A pointer into the copied tree becomes its counterpart in the copy, while one to
        // something outside comes back unchanged.
        peer = map.remap(peer);
        target = map.remap(target);
    }
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    SceneFixture f;
};
} // namespace

TEST_F(LifecycleTest, BuildingWakesEveryoneBeforeEnablingThenStartsBeforeFirstUpdate)
{
    auto* a = f.scene->createObject("A")->addComponent<Recorder>();
    a->tag = "a";
    auto* b = f.scene->createObject("B")->addComponent<Recorder>();
    b->tag = "b";
    EXPECT_TRUE(calls.empty()) << "nothing runs while the scene is being built";
    f.scene->finishBuilding();
    f.frames(2);
    // Each phase finishes for both objects before the next begins; over two frames the start pair
    // appears once and the update pair twice.
    const std::vector<std::string> expected{"a.awake", "b.awake",  "a.enable", "b.enable",  "a.start",
                                            "b.start", "a.update", "b.update", "a.update", "b.update"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutSecondStart)
{
    GameObject* o = f.scene->createObject("O");
    auto* r = o->addComponent<Recorder>();
    r->tag = "r";
    f.scene->finishBuilding();
    f.frames(1);
    // Drops the entries of the first run, so the list below holds only what the two setActive
    // calls and their frames cause.
    calls.clear();
    o->setActive(false);
    f.frames(1);
    o->setActive(true);
    f.frames(1);
    const std::vector<std::string> expected{"r.disable", "r.enable", "r.update"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ComponentAddedToRunningSceneWakesAtOnceAndStartsNextFrame)
{
    f.scene->finishBuilding();
    auto* r = f.scene->createObject("Late")->addComponent<Recorder>();
    // The tags are empty because both callbacks run before addComponent returns, too early for the
    // test to assign one.
    const std::vector<std::string> woken{".awake", ".enable"};
    EXPECT_EQ(calls, woken) << "woken and enabled inside addComponent";
    EXPECT_EQ(r->updates, 0);
    f.frames(1);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, ChildOfInactiveParentKeepsOwnFlag)
{
    GameObject* parent = f.scene->createObject("Parent");
    GameObject* child = f.scene->createObject("Child", parent);
    auto* r = child->addComponent<Recorder>();
    r->tag = "child";
    f.scene->finishBuilding();
    parent->setActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    // Clearing the flag under an inactive parent logs nothing, and neither does reactivating the
    // parent; only the child's own setActive(true) brings the second enable. No frame runs here,
    // so start and update never appear.
    child->setActive(false);
    parent->setActive(true);
    EXPECT_FALSE(child->activeInHierarchy()) << "its own flag still holds it back";
    child->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    const std::vector<std::string> expected{"child.awake", "child.enable", "child.disable", "child.enable"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DisabledComponentDoesNotUpdate)
{
    auto* r = f.scene->createObject("O")->addComponent<Recorder>();
    r->tag = "r";
    f.scene->finishBuilding();
    // Disabled before the first frame, so the three frames leave the count at 0 and the single
    // frame after re-enabling makes it 1.
    r->setEnabled(false);
    f.frames(3);
    EXPECT_EQ(r->updates, 0);
    r->setEnabled(true);
    f.frames(1);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, TemplateCopyIsIndependentAndReferencesPointIntoTheCopy)
{
    GameObject* templ = f.scene->createObject("Enemy");
    GameObject* body = f.scene->createObject("Body", templ);
    body->transform().setLocalPosition({0, 1, 0});
    auto* outside = f.scene->createObject("Outside")->addComponent<Recorder>();
    outside->tag = "outside";
    auto* r = templ->addComponent<Recorder>();
    r->tag = "enemy";
    r->target = body;
    r->peer = outside;
    // An inactive template gives an inactive copy, which is why the copy's log below has an awake
    // but no enable.
    templ->setActive(false);
    f.scene->finishBuilding();
    calls.clear();

    GameObject* copy = f.scene->instantiate(*templ);
    ASSERT_NE(copy, templ);
    auto* rc = copy->getComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc, r);
    EXPECT_EQ(rc->target, copy->find("Body")) << "a reference inside the template points at the copy's own child";
    EXPECT_EQ(rc->peer, outside) << "a reference outside the template is kept";
    // The entry carries the template's tag, so the fields were already copied when awake ran.
    EXPECT_EQ(calls, std::vector<std::string>{"enemy.awake"}) << "an inactive copy is woken, not enabled";

    // Changes the copy's active flag, child position and tag, then checks that the template kept
    // its own values.
    copy->setActive(true);
    copy->find("Body")->transform().setLocalPosition({5, 5, 0});
    rc->tag = "copy";
    EXPECT_EQ(body->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(r->tag, "enemy");
    EXPECT_FALSE(templ->activeSelf());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame)
{
    GameObject* parent = f.scene->createObject("Parent");
    GameObject* child = f.scene->createObject("Child", parent);
    auto* r = child->addComponent<Recorder>();
    r->tag = "child";
    f.scene->finishBuilding();
    f.scene->destroy(parent);
    // The child is out of reach of find as soon as its parent is destroyed, although the objects
    // are removed only when the frame ends.
    EXPECT_EQ(f.scene->find("Child"), nullptr);
    f.frames(1);
    EXPECT_EQ(f.scene->objects().size(), 0u);
    EXPECT_EQ(calls.back(), "child.disable");
}

TEST(TransformTest, WorldPositionThroughRotatedScaledParent)
{
    SceneFixture f;
    GameObject* parent = f.scene->createObject("P");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    parent->transform().setLocalScale({2, 2, 1});
    GameObject* child = f.scene->createObject("C", parent);
    child->transform().setLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2,
    // 0), then moved by the parent's (10, 0, 0) to (10, 2, 0).
    const Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10.0f, 1e-5);
    EXPECT_NEAR(w.y, 2.0f, 1e-5);
    // Setting a world position has to undo the parent's transform: the world origin corresponds to
    // the local position (0, 5, 0) here.
    child->transform().setPosition({0, 0, 0});
    const Vec3 back = child->transform().position();
    EXPECT_NEAR(back.x, 0.0f, 1e-5);
    EXPECT_NEAR(back.y, 0.0f, 1e-5);
    // The child has no rotation of its own, so the 90 degrees come from the parent.
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-5);
}

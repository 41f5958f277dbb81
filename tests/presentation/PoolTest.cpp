// The object pool hands out only free (own flag off) instances, grows from the first or last template, and
// the two timed particles switch their objects off on time.
#include "PresentationFixture.h"
#include "engine/render/Camera.h"
#include "game/presentation/objectpooler/CasualParticle_Gameobject.h"
#include "game/presentation/objectpooler/Explosion_Manager.h"
#include "game/presentation/objectpooler/PrefabParticle_Gameobject.h"
#include "game/presentation/objectpooler/Tap_Manager.h"

#include <set>
#include <string>

namespace
{

// A pool whose first-index hook can refuse an index, to show the hook is asked only for free instances.
class TestPool : public ObjectPooler::PoolingManager_Manager<PrefabParticle_Gameobject>
{
public:
    // Container indices start at 0, so -1 refuses nothing.
    int m_Refused = -1;
    // Counts every call of the hook, refusals included. A test sets it to 0 just before the search
    // it wants to measure.
    int t_Asked = 0;

    // Returning false makes the search pass over a free instance and go on to the next index.
    bool f_AdditionalValidation(int p_Index) override
    {
        ++t_Asked;
        return p_Index != m_Refused;
    }

    // Copies the whole derived object, so a duplicate keeps the override and both fields.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<TestPool>(*this); }
};

class PoolTest : public PresentationFixture
{
protected:
    // The object is switched off before the particle is added, so the template itself does not act
    // as a live particle. Spawning switches on the copy, not the template.
    PrefabParticle_Gameobject* makeTemplate(const std::string& p_Name, float p_Timer)
    {
        engine::GameObject* object = scene().createObject(p_Name);
        object->setActive(false);
        auto* particle = object->addComponent<PrefabParticle_Gameobject>();
        particle->m_Timer = p_Timer;
        return particle;
    }

    // Templates are taken in the order given, which matters because growth looks at the first and
    // the last. Copies go under a separate parent object.
    TestPool* makePool(std::initializer_list<PrefabParticle_Gameobject*> p_Templates)
    {
        auto* pool = scene().createObject("Pool")->addComponent<TestPool>();
        pool->m_Objects = p_Templates;
        pool->m_PoolingParent = scene().createObject("PoolParent");
        return pool;
    }
};

// t_Index tells which path a spawn took: -1 when no free instance was found and a copy was made,
// otherwise the container index that was reused.
TEST_F(PoolTest, FirstSpawnCopiesAndLaterSpawnsReuseOnlyFreeInstances)
{
    TestPool* pool = makePool({makeTemplate("A", 0.3f)});
    scene().finishBuilding();

    PrefabParticle_Gameobject* first = pool->f_SpawnObject();
    EXPECT_EQ(pool->t_Index, -1);
    ASSERT_EQ(pool->m_PoolingContainer.size(), 1u);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->gameObject()->parent(), pool->m_PoolingParent);

    // Still active: a second instance is made.
    PrefabParticle_Gameobject* second = pool->f_SpawnObject();
    EXPECT_EQ(pool->t_Index, -1);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->m_PoolingContainer.size(), 2u);

    // Freed: the lowest free index is reused and nothing new is made.
    first->gameObject()->setActive(false);
    // Counted after the release and before the next spawn, so an extra copy would show even if the
    // pool returned the right pointer.
    const std::size_t objects = scene().objects().size();
    EXPECT_EQ(pool->f_SpawnObject(), first);
    EXPECT_EQ(pool->t_Index, 0);
    EXPECT_EQ(scene().objects().size(), objects);
}

// The search looks at the instance's own active flag, not at whether it is visible. An instance
// hidden by its parent would come back on with that parent, so handing it out again would give two
// users the same object.
TEST_F(PoolTest, FreeMeansTheOwnFlagIsOffWhateverTheParent)
{
    struct Case
    {
        bool ownActive;
        bool parentActive;
        int expectedIndex;
    };
    const Case cases[] = {
        {false, true, 0},  // inactive: free
        {false, false, 0}, // inactive under an inactive parent: free
        {true, false, -1}, // hidden only by its parent: still in use
        {true, true, -1},  // in use
    };
    for (const Case& c : cases)
    {
        // Each case needs an empty pool, so that index 0 is the only candidate. The new scene is
        // built from the old one's platform before the assignment destroys the old scene, and so
        // keeps the fixture's log, random numbers and input.
        scene_ = std::make_unique<engine::Scene>(scene_->platform(), "test");
        TestPool* pool = makePool({makeTemplate("A", 0.3f)});
        engine::GameObject* holder = scene().createObject("Holder");
        scene().finishBuilding();
        PrefabParticle_Gameobject* instance = pool->f_SpawnObject();
        // Moved out of the pool's parent so that the parent flag can be changed for this instance
        // alone.
        instance->gameObject()->setParent(holder);
        instance->gameObject()->setActive(c.ownActive);
        holder->setActive(c.parentActive);
        EXPECT_EQ(pool->f_GetIndex(), c.expectedIndex)
            << "own " << c.ownActive << " parent " << c.parentActive;
    }
}

TEST_F(PoolTest, TheHookIsAskedOnlyForFreeInstances)
{
    TestPool* pool = makePool({makeTemplate("A", 0.3f)});
    scene().finishBuilding();
    // Nothing is switched off between the spawns, so each one adds an instance and the container
    // holds indices 0 to 2, all in use.
    for (int i = 0; i < 3; ++i)
    {
        pool->f_SpawnObject();
    }
    pool->m_PoolingContainer[0]->gameObject()->setActive(false);
    pool->m_PoolingContainer[2]->gameObject()->setActive(false);
    // Set after the spawns, so the refusal and the count apply to the single search below.
    pool->m_Refused = 0;
    pool->t_Asked = 0;
    EXPECT_EQ(pool->f_GetIndex(), 2);
    EXPECT_EQ(pool->t_Asked, 2); // index 0 (refused) and 2; the active index 1 is not asked
}

// None of the sixty instances is switched off, so every spawn has to copy a template. The
// fixture's random seed is fixed, which makes the picks the same on each run. The set drops
// repeats and shows that both ends are used while "B" is not; copies keep the template's exact
// name.
TEST_F(PoolTest, GrowingCopiesOnlyTheFirstOrTheLastTemplate)
{
    TestPool* pool = makePool({makeTemplate("A", 1.0f), makeTemplate("B", 1.0f), makeTemplate("C", 1.0f)});
    scene().finishBuilding();
    std::set<std::string> names;
    for (int i = 0; i < 60; ++i)
    {
        names.insert(pool->f_SpawnObject()->gameObject()->name());
    }
    EXPECT_EQ(names, (std::set<std::string>{"A", "C"}));
}

// The template passed in does not have to be one of the pool's own. The point is a world position:
// under a parent at (1, 1) the object still reads (3, 4) and not (4, 5).
TEST_F(PoolTest, TemplateSpawnsSearchWithTheTemplateAndPlaceTheObject)
{
    TestPool* pool = makePool({makeTemplate("A", 1.0f)});
    PrefabParticle_Gameobject* other = makeTemplate("Other", 1.0f);
    engine::GameObject* parent = scene().createObject("Parent");
    parent->transform().setPosition(engine::Vec3(1.0f, 1.0f, 0.0f));
    scene().finishBuilding();

    engine::GameObject* placed = pool->f_SpawnObject(other->gameObject(), parent,
                                                     engine::Vec3(3.0f, 4.0f, 0.0f), engine::Vec3(0, 0, 30));
    EXPECT_EQ(placed->name(), "Other");
    EXPECT_EQ(placed->parent(), parent);
    EXPECT_EQ(placed->transform().position(), engine::Vec3(3.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(placed->transform().eulerAngles().z, 30.0f);
    EXPECT_EQ(placed->transform().localScale(), engine::Vec3(1.0f, 1.0f, 1.0f));

    // With the default hooks any free instance serves any request.
    placed->setActive(false);
    // The pool's only own template is "A", yet the freed copy of "Other" is handed out. A pool
    // that must tell its kinds apart has to override the hooks.
    EXPECT_EQ(pool->f_SpawnObject(), placed->getComponent<PrefabParticle_Gameobject>());
    EXPECT_EQ(pool->t_Index, 0);
}

// Activation alone schedules nothing here; each f_Init() adds one timer, hence a count of 2. Both
// are due at 0.5 s: the object is still on after 24 frames (0.4 s) and off after 33 (0.55 s), with
// no timer left over.
TEST_F(PoolTest, PrefabParticleSwitchesOffAfterItsTimerAndEachInitAddsATimer)
{
    PrefabParticle_Gameobject* particle = makeTemplate("Spark", 0.5f);
    scene().finishBuilding();
    particle->gameObject()->setActive(true);
    particle->f_Init();
    particle->f_Init();
    EXPECT_EQ(scene().scheduler().count(), 2);
    run(0.4);
    EXPECT_TRUE(particle->gameObject()->activeSelf());
    run(0.15);
    EXPECT_FALSE(particle->gameObject()->activeSelf());
    EXPECT_EQ(scene().scheduler().count(), 0);
}

// Here activation itself starts the timer, under the tag "Particle" plus m_ID. Switching on again
// has to drop the old timer: if it survived, it would end the particle 1.0 s after the first
// activation, which is 0.4 s into the second.
TEST_F(PoolTest, CasualParticleRestartsItsFullTimeOnEachActivation)
{
    engine::GameObject* object = scene().createObject("Ring");
    object->setActive(false);
    auto* particle = object->addComponent<CasualParticle_Gameobject>();
    particle->m_Timer = 1.0f;
    particle->m_ID = 3;
    scene().finishBuilding();

    object->setActive(true);
    EXPECT_EQ(scene().scheduler().count("Particle3"), 1);
    run(0.6);
    object->setActive(false);
    object->setActive(true);
    EXPECT_EQ(scene().scheduler().count("Particle3"), 1);
    run(0.9);
    EXPECT_TRUE(object->activeSelf()); // 1.5 s after the first activation, 0.9 s after the second
    run(0.15);
    EXPECT_FALSE(object->activeSelf());
}

// Particle timers follow scaled time. Sixty frames at scale 0 add nothing to the 0.2 s timer, and
// 15 frames at scale 1 (0.25 s) then finish it.
TEST_F(PoolTest, PauseHoldsParticleTimers)
{
    PrefabParticle_Gameobject* particle = makeTemplate("Spark", 0.2f);
    scene().finishBuilding();
    particle->gameObject()->setActive(true);
    particle->f_Init();
    scene().time().timeScale = 0.0f;
    run(1.0);
    EXPECT_TRUE(particle->gameObject()->activeSelf());
    scene().time().timeScale = 1.0f;
    run(0.25);
    EXPECT_FALSE(particle->gameObject()->activeSelf());
}

TEST_F(PoolTest, TapFeedbackSpawnsOnReleaseAtTheUnprojectedPointAtDepth100)
{
    auto* camera = scene().createObject("Camera")->addComponent<engine::Camera>();
    camera->gameObject()->transform().setPosition(engine::Vec3(0.0f, 0.0f, -45.0f));
    auto* taps = scene().createObject("Taps")->addComponent<Tap_Manager>();
    taps->m_UiCam = camera;
    taps->m_Parent = scene().createObject("TapParent");
    taps->m_Objects = {makeTemplate("TapRing", 0.3f)};
    scene().finishBuilding();

    // Input has to arrive between beginFrame() and step(). The fixture's frame() runs the two back
    // to back and leaves no room for it, so this test drives its frames by hand.
    input_.beginFrame();
    input_.press(engine::Vec2(540.0f, 320.0f));
    scene().step(1.0f / 60.0f);
    EXPECT_TRUE(taps->m_PoolingContainer.empty()); // a press alone shows nothing

    input_.beginFrame();
    input_.release(engine::Vec2(540.0f, 320.0f));
    scene().step(1.0f / 60.0f);
    // An ASSERT, because the lines below use the spawned object.
    ASSERT_EQ(taps->m_PoolingContainer.size(), 1u);
    engine::GameObject* ring = taps->t_Temp->gameObject();
    // For a camera at zoom 1 on the 720x1280 reference, x is (540 - 360) / 100 = 1.8 and y is (640
    // - 320) / 100 = 3.2.
    const engine::Vec3 expected = camera->screenToWorld(engine::Vec2(540.0f, 320.0f));
    EXPECT_NEAR(ring->transform().position().x, expected.x, 1e-4);
    EXPECT_NEAR(ring->transform().position().y, expected.y, 1e-4);
    EXPECT_FLOAT_EQ(ring->transform().position().z, 100.0f);
    EXPECT_EQ(ring->parent(), taps->m_Parent);
    EXPECT_TRUE(ring->activeSelf());

    // The test does not call f_Init(), so the tap has to start the ring's 0.3 s timer as part of
    // the spawn.
    run(0.35);
    EXPECT_FALSE(ring->activeSelf());
    input_.beginFrame();
    // A press and release within one frame still count as a tap.
    input_.press(engine::Vec2(100.0f, 100.0f));
    input_.release(engine::Vec2(100.0f, 100.0f));
    scene().step(1.0f / 60.0f);
    EXPECT_EQ(taps->t_Index, 0); // the switched-off ring is reused
    EXPECT_EQ(taps->m_PoolingContainer.size(), 1u);
}

// The template has m_Timer = 0.6, but this spawn does not start it, unlike a tap. The explosion
// stays on until something else switches it off.
TEST_F(PoolTest, ExplosionIsPlacedAndStartsNoTimerOfItsOwn)
{
    auto* explosions = scene().createObject("Explosions")->addComponent<Explosion_Manager>();
    PrefabParticle_Gameobject* boom = makeTemplate("Boom", 0.6f);
    explosions->m_Objects = {boom};
    scene().finishBuilding();
    explosions->f_SpawnExplosion(engine::Vec3(1.45f, -2.6f, 0.0f));
    EXPECT_EQ(explosions->t_Temp->gameObject()->transform().position(), engine::Vec3(1.45f, -2.6f, 0.0f));
    EXPECT_TRUE(explosions->t_Temp->gameObject()->activeSelf());
    EXPECT_EQ(scene().scheduler().count(), 0);
}

// One way to end an explosion: a second component on the template. It is copied along with the
// particle, and its timer starts when the spawn activates the copy. After 0.65 s the copy is off
// and the next explosion reuses index 0.
TEST_F(PoolTest, ExplosionTemplateWithACasualTimerReturnsToThePool)
{
    auto* explosions = scene().createObject("Explosions")->addComponent<Explosion_Manager>();
    PrefabParticle_Gameobject* boom = makeTemplate("Boom", 0.6f);
    auto* timer = boom->gameObject()->addComponent<CasualParticle_Gameobject>();
    timer->m_Timer = 0.6f;
    timer->m_ID = 40;
    explosions->m_Objects = {boom};
    scene().finishBuilding();
    explosions->f_SpawnExplosion(engine::Vec3(0.0f, 0.0f, 0.0f));
    run(0.65);
    EXPECT_FALSE(explosions->m_PoolingContainer[0]->gameObject()->activeSelf());
    explosions->f_SpawnExplosion(engine::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(explosions->t_Index, 0);
}

} // namespace

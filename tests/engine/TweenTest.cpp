/*
 * Checks the tweener's easing curve and the moves and rotations it applies to scene objects. Tests
 * set up objects, finish building the scene, start a named tween and then step frames of 1/60 s,
 * comparing the transform with values worked out from the curve. Names matter because a tween is
 * counted and stopped by its name, and progress follows the scene's scaled time.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::SceneFixture;

TEST(TweenTest, EaseOutExpoShape)
{
    EXPECT_FLOAT_EQ(Tweener::easeOutExpo(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Tweener::easeOutExpo(1.0f), 1.0f);
    // The curve is 1 - 2^(-10t): t = 0.1 gives 1 - 1/2, and t = 0.5 gives 1 - 1/32. At t = 1 the
    // bare formula would stop at 1 - 1/1024, so the exact 1 checked above needs the end treated
    // apart.
    EXPECT_NEAR(Tweener::easeOutExpo(0.1f), 0.5f, 1e-6) << "half way after a tenth of the time";
    EXPECT_NEAR(Tweener::easeOutExpo(0.5f), 1.0f - 1.0f / 32.0f, 1e-6);
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i)
    {
        const float v = Tweener::easeOutExpo(i / 100.0f);
        // Strictly greater, so a flat stretch fails as well as a dip.
        EXPECT_GT(v, previous);
        previous = v;
    }
}

TEST(TweenTest, MoveReachesWorldTargetExactlyAtTheEnd)
{
    SceneFixture f;
    GameObject* rig = f.scene->createObject("Rig");
    rig->transform().setPosition({0, 0, -45});
    f.scene->finishBuilding();
    f.scene->tweens().moveTo(rig, {2, 1, -40}, 3.0f, "Move Camera");
    f.frames(18); // 0.3 s: a tenth of the way in time, half of it in distance
    // Half of each distance: x is 0 + 2 * 0.5 = 1, z is -45 + 5 * 0.5 = -42.5.
    EXPECT_NEAR(rig->transform().position().x, 1.0f, 1e-3);
    EXPECT_NEAR(rig->transform().position().z, -42.5f, 1e-2);
    // 18 + 162 = 180 frames, the full 3 s. The comparison after it is exact, so the tween has to
    // land on the target itself, and it must also drop out of the count.
    f.frames(162);
    EXPECT_EQ(rig->transform().position(), Vec3(2, 1, -40));
    EXPECT_EQ(f.scene->tweens().count(), 0);
}

TEST(TweenTest, MoveIsInWorldSpaceUnderAParent)
{
    SceneFixture f;
    GameObject* parent = f.scene->createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* obj = f.scene->createObject("Obj", parent);
    f.scene->finishBuilding();
    f.scene->tweens().moveTo(obj, {0, 5, 0}, 1.0f, "m");
    f.frames(60);
    EXPECT_EQ(obj->transform().position(), Vec3(0, 5, 0));
    // The local position is the world target less the parent's offset: 0 - 10 = -10 on x.
    EXPECT_EQ(obj->transform().localPosition(), Vec3(-10, 5, 0));
}

TEST(TweenTest, RotationTakesTheShortestTurn)
{
    SceneFixture f;
    GameObject* rig = f.scene->createObject("Rig");
    rig->transform().setEulerAngles({0, 0, 350});
    f.scene->finishBuilding();
    f.scene->tweens().rotateTo(rig, {0, 10, 10}, 1.0f, "r");
    f.frames(60);
    // The angle is not wrapped back into 0 to 360: from 350, the short way to 10 is +20, which
    // ends at 370.
    EXPECT_NEAR(rig->transform().eulerAngles().z, 370.0f, 1e-3) << "20 degrees forward, not 340 back";
    EXPECT_NEAR(rig->transform().eulerAngles().y, 10.0f, 1e-3);
}

TEST(TweenTest, StopByNameFreezesWhereItIsAndNewTweenRetargetsFromThere)
{
    SceneFixture f;
    GameObject* rig = f.scene->createObject("Rig");
    GameObject* other = f.scene->createObject("Other");
    f.scene->finishBuilding();
    f.scene->tweens().moveTo(rig, {-4, 0, 0}, 3.0f, "Move Camera");
    f.scene->tweens().moveTo(other, {4, 0, 0}, 3.0f, "Other");
    f.frames(10);
    // Kept as a value, so it still holds the stopping place after the later frames.
    const Vec3 at = rig->transform().position();
    f.scene->tweens().stop("Move Camera");
    EXPECT_EQ(f.scene->tweens().count("Move Camera"), 0);
    EXPECT_EQ(f.scene->tweens().count("Other"), 1);
    f.frames(10);
    EXPECT_EQ(rig->transform().position(), at);
    f.scene->tweens().moveTo(rig, {4, 0, 0}, 3.0f, "Move Camera");
    f.frames(1);
    EXPECT_GT(rig->transform().position().x, at.x);
}

TEST(TweenTest, PauseFreezesTweens)
{
    SceneFixture f;
    GameObject* rig = f.scene->createObject("Rig");
    f.scene->finishBuilding();
    f.scene->tweens().moveTo(rig, {5, 0, 0}, 1.0f, "m");
    // Set after the tween is registered; the 120 frames are twice its duration, so it would have
    // finished if it ran on unscaled time.
    f.scene->time().timeScale = 0.0f;
    f.frames(120);
    EXPECT_EQ(rig->transform().position(), Vec3(0, 0, 0));
}

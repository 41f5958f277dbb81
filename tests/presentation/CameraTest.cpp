// The camera rig leans towards each strike, closes in by fifths of the depth with the combo, resets to the
// neutral view, and the camera shakes sideways on its own local x.
#include "PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "game/presentation/CameraGameObject_GameObject.h"

namespace
{

// Two objects share the movement: f_Move and f_Reset drive the parent rig, while the shake works
// on the camera's local position. This lets a shake run during a move without either overwriting
// the other.
class CameraTest : public PresentationFixture
{
protected:
    void SetUp() override
    {
        rig_ = scene().createObject("CameraRig");
        // This is the neutral view; the reset test expects the rig to come back to exactly this
        // position.
        rig_->transform().setPosition(engine::Vec3(0.0f, 0.0f, -45.0f));
        camera_ = scene().createObject("Camera", rig_)->addComponent<CameraGameObject_GameObject>();
        camera_->m_Parent = rig_;
        camera_->m_HitLeftComboPos = engine::Vec3(-0.4f, 0.3f, -35.0f);
        camera_->m_HitRightComboPos = engine::Vec3(0.4f, 0.3f, -35.0f);
        camera_->m_HitLeftComboRot = engine::Vec3(0.0f, 0.0f, -4.0f);
        camera_->m_HitRightComboRot = engine::Vec3(0.0f, 0.0f, 4.0f);
        scene().finishBuilding();
    }

    engine::GameObject* rig_ = nullptr;
    CameraGameObject_GameObject* camera_ = nullptr;
};

TEST_F(CameraTest, MoveClosesInByFifthsOfTheDepthUpToTheComboPosition)
{
    struct Case
    {
        float combo;
        float depth;
    };
    // Neutral -45, combo position -35: each combo step (plus one) is a fifth of the 10 units.
    const Case cases[] = {{0, -43}, {1, -41}, {2, -39}, {3, -37}, {4, -35}, {5, -35}, {50, -35}};
    for (const Case& c : cases)
    {
        // The target is set at once, so no frame is needed between rows. Its depth is -45 + 2 *
        // min(combo + 1, 5): combo 1 gives -41, and 4 or more gives -35. Sideways and upward lean
        // do not depend on the combo.
        camera_->f_Move(true, c.combo);
        EXPECT_FLOAT_EQ(camera_->t_Vector.z, c.depth) << "combo " << c.combo;
        EXPECT_FLOAT_EQ(camera_->t_Vector.x, 0.4f);
        EXPECT_FLOAT_EQ(camera_->t_Vector.y, 0.3f);
    }
    // The move takes three seconds; the extra 0.05 lets its last frame run, after which no tween
    // of that name may remain.
    run(3.05);
    EXPECT_NEAR(rig_->transform().position().z, -35.0f, 1e-4);
    EXPECT_NEAR(rig_->transform().eulerAngles().z, 4.0f, 1e-4);
    EXPECT_EQ(scene().tweens().count("Move Camera"), 0);
}

TEST_F(CameraTest, ANewMoveRetargetsFromWhereverTheRigIs)
{
    camera_->f_Move(false, 0);
    run(0.2);
    // After 0.2 seconds the rig must be strictly between the neutral 0 and the left target -0.4,
    // so the next move really interrupts a running one.
    const float midway = rig_->transform().position().x;
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, -0.4f);
    camera_->f_Move(true, 4);
    EXPECT_EQ(scene().tweens().count("Move Camera"), 2); // position and rotation, the left ones stopped
    run(3.05);
    EXPECT_NEAR(rig_->transform().position().x, 0.4f, 1e-4);
    EXPECT_NEAR(rig_->transform().position().z, -35.0f, 1e-4);
    EXPECT_NEAR(rig_->transform().eulerAngles().z, 4.0f, 1e-4);
}

TEST_F(CameraTest, ResetDuringAMoveReturnsToNeutralInThreeSeconds)
{
    camera_->f_Move(true, 3);
    run(0.5);
    camera_->f_Reset();
    // The reset counts its three seconds from its own call, not from the interrupted move: at 2.9
    // it still runs, at 3.05 it has arrived.
    run(2.9);
    EXPECT_GT(scene().tweens().count("Move Camera"), 0);
    run(0.15);
    EXPECT_NEAR(rig_->transform().position().x, 0.0f, 1e-4);
    EXPECT_NEAR(rig_->transform().position().y, 0.0f, 1e-4);
    EXPECT_NEAR(rig_->transform().position().z, -45.0f, 1e-4);
    EXPECT_NEAR(rig_->transform().eulerAngles().z, 0.0f, 1e-4);
}

TEST_F(CameraTest, ShakeOfDurationZeroRestoresAtOnceAndMovesNothing)
{
    camera_->gameObject()->transform().setLocalPosition(engine::Vec3(0.25f, 0.5f, 0.0f));
    // The coroutine runs up to its first wait inside start, so a shake of no duration is already
    // over when the checks follow, without a frame.
    scene().scheduler().start(camera_->ie_Shake(0.0f, 3.0f));
    EXPECT_EQ(camera_->gameObject()->transform().localPosition(), engine::Vec3(0.25f, 0.5f, 0.0f));
    EXPECT_EQ(scene().scheduler().count(), 0);
}

// The shake sets local x instead of adding to it: a magnitude of 3 keeps x within 0.3 of zero,
// whereas an offset on top of the starting 0.25 could reach 0.55. Local y stays as it was.
TEST_F(CameraTest, ShakeReplacesLocalXWithinTheMagnitudeThenRestores)
{
    engine::Transform& camera = camera_->gameObject()->transform();
    camera.setLocalPosition(engine::Vec3(0.25f, 0.5f, 0.0f));
    scene().scheduler().start(camera_->ie_Shake(0.2f, 3.0f));
    bool moved = false;
    for (int i = 0; i < 11; ++i)
    {
        const engine::Vec3 p = camera.localPosition();
        EXPECT_LE(std::abs(p.x), 0.3f + 1e-6f);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        // One position other than the starting one is enough; without this check, a camera that
        // never moved would pass the limits above.
        moved = moved || p.x != 0.25f;
        frame();
    }
    EXPECT_TRUE(moved);
    run(0.1);
    EXPECT_EQ(camera.localPosition(), engine::Vec3(0.25f, 0.5f, 0.0f));
    EXPECT_EQ(scene().scheduler().count(), 0);
}

TEST_F(CameraTest, PauseFreezesTheRigAndTheShake)
{
    camera_->f_Move(true, 4);
    scene().scheduler().start(camera_->ie_Shake(0.2f, 3.0f));
    // This is read after the shake has started, so it includes any offset already applied, and the
    // pause must hold exactly that.
    const engine::Vec3 shaken = camera_->gameObject()->transform().localPosition();
    scene().time().timeScale = 0.0f;
    // A full second is five times the shake's length, so a shake that ignored the time scale would
    // have ended and left the scheduler empty.
    run(1.0);
    EXPECT_EQ(rig_->transform().position(), engine::Vec3(0.0f, 0.0f, -45.0f));
    EXPECT_EQ(camera_->gameObject()->transform().localPosition(), shaken);
    EXPECT_EQ(scene().scheduler().count(), 1);
}

} // namespace

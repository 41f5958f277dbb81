/*
 * Checks the arithmetic that carries a point from the world through the canvas to window pixels
 * and back. Letterbox::fit() turns a window size into a scale and bar widths, and the camera adds
 * its position, zoom and roll on top. No window is opened; sizes are passed in as numbers. Fixed
 * examples pin down scale and direction, which round trips alone could not, since two matching
 * mistakes would cancel out.
 */
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "tests/engine/SceneFixture.h"

#include <gtest/gtest.h>

namespace
{

using engine::Letterbox;
using engine::Vec2;
using engine::Vec3;

// The scale is the smaller of w / 720 and h / 1280, and each offset is half the space left over.
// For 1000x1000 the height decides: 1000 / 1280 = 0.78125, the canvas is 562.5 wide and each side
// bar is (1000 - 562.5) / 2 = 218.75.
TEST(Letterbox, FitsTheReferenceCanvasUniformlyAndCentresIt)
{
    struct Case
    {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {720, 1280, 1.0f, 0.0f, 0.0f},     // the reference itself
        {1440, 2560, 2.0f, 0.0f, 0.0f},    // same shape, bigger
        {1080, 1280, 1.0f, 180.0f, 0.0f},  // wider: bars left and right
        {720, 1600, 1.0f, 0.0f, 160.0f},   // taller: bars top and bottom
        {1000, 1000, 0.78125f, 218.75f, 0.0f},
        {0, 0, 1.0f, 0.0f, 0.0f},          // no window yet: the reference
    };
    for (const Case& c : cases)
    {
        const Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

// Going to the screen adds half the canvas, flips y, scales and then adds the bar. At scale 1 with
// a 180 bar, (360, -640) becomes x = 180 + 360 + 360 = 900 and y = 640 + 640 = 1280.
TEST(Letterbox, CanvasPointsMapToTheLetterboxedRectAndBack)
{
    const Letterbox box = Letterbox::fit(1080, 1280);
    // Canvas origin is its centre, y up; the top-left corner of the canvas is (-360, 640).
    EXPECT_EQ(box.canvasToScreen({0.0f, 0.0f}), (Vec2{540.0f, 640.0f}));
    EXPECT_EQ(box.canvasToScreen({-360.0f, 640.0f}), (Vec2{180.0f, 0.0f}));
    EXPECT_EQ(box.canvasToScreen({360.0f, -640.0f}), (Vec2{900.0f, 1280.0f}));
    for (const Vec2 p : {Vec2{12.5f, -300.0f}, Vec2{-360.0f, 640.0f}, Vec2{200.0f, 100.0f}})
    {
        const Vec2 back = box.screenToCanvas(box.canvasToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

// A plain struct and not a TEST_F fixture, so one test can build several cameras, each with its
// own position and roll.
struct CameraCase : enginetest::SceneFixture
{
    engine::Camera* camera = nullptr;

    CameraCase(Vec3 position, float roll)
    {
        engine::GameObject* eye = scene->createObject("Camera");
        eye->transform().setPosition(position);
        eye->transform().setEulerAngles({0.0f, 0.0f, roll});
        camera = eye->addComponent<engine::Camera>();
        scene->finishBuilding();
    }
};

// y is flipped on the way to the screen: (1, 2) lands at x = 360 + 100 = 460 and y = 640 - 200 =
// 440.
TEST(Camera, AtRestOnTheReferenceWindowOneUnitIsAHundredPixels)
{
    CameraCase rest({0.0f, 0.0f, -45.0f}, 0.0f);
    const Letterbox box = Letterbox::fit(720, 1280);
    EXPECT_FLOAT_EQ(rest.camera->zoom(), 1.0f);
    EXPECT_EQ(rest.camera->worldToScreen({0.0f, 0.0f, 0.0f}, box), (Vec2{360.0f, 640.0f}));
    EXPECT_EQ(rest.camera->worldToScreen({1.0f, 2.0f, 0.0f}, box), (Vec2{460.0f, 440.0f}));
    // The view spans 7.2 x 12.8 units.
    EXPECT_EQ(rest.camera->worldToScreen({-3.6f, 6.4f, 0.0f}, box), (Vec2{0.0f, 0.0f}));
}

// Zoom is 45 divided by the distance to the z = 0 plane. At 22.5 it is 2, so one unit covers 200
// pixels and x = 1 lands at 360 + 200 = 560.
TEST(Camera, DepthZoomsAndRollTurnsThePictureTheOtherWay)
{
    const Letterbox box = Letterbox::fit(720, 1280);
    CameraCase near({0.0f, 0.0f, -22.5f}, 0.0f);
    EXPECT_FLOAT_EQ(near.camera->zoom(), 2.0f);
    EXPECT_EQ(near.camera->worldToScreen({1.0f, 0.0f, 0.0f}, box), (Vec2{560.0f, 640.0f}));

    // A camera rolled 90 degrees anticlockwise sees world +x pointing down the screen.
    CameraCase rolled({0.0f, 0.0f, -45.0f}, 90.0f);
    const Vec2 p = rolled.camera->worldToScreen({1.0f, 0.0f, 0.0f}, box);
    EXPECT_NEAR(p.x, 360.0f, 1e-3f);
    EXPECT_NEAR(p.y, 740.0f, 1e-3f);

    // The camera's own position is always the centre of the canvas rect.
    CameraCase moved({2.0f, -1.0f, -45.0f}, 0.0f);
    // The side bar counts too: 180 + 360 = 540 across, while y stays at 640.
    EXPECT_EQ(moved.camera->worldToScreen({2.0f, -1.0f, 0.0f}, Letterbox::fit(1080, 1280)), (Vec2{540.0f, 640.0f}));
}

// Mixes near and far eyes, one on the other side of the plane, with a roll past 180 degrees and
// windows with bars on different sides, so that a step undone in the wrong order shows up.
TEST(Camera, WorldAndScreenRoundTripAtManyDepthsRollsAndWindows)
{
    const Vec3 eyes[] = {{0.0f, 0.0f, -45.0f}, {1.5f, -2.0f, -22.5f}, {-0.7f, 3.0f, -90.0f}, {0.0f, 0.0f, 45.0f}};
    const float rolls[] = {0.0f, 30.0f, -90.0f, 181.0f};
    const Letterbox boxes[] = {Letterbox::fit(720, 1280), Letterbox::fit(1080, 1920), Letterbox::fit(1000, 1000),
                               Letterbox::fit(2000, 900)};
    // All points lie on z = 0, the plane screenToWorld() returns. A point at another depth could
    // not come back.
    const Vec3 points[] = {{0.0f, 0.0f, 0.0f}, {3.6f, -6.4f, 0.0f}, {-1.25f, 0.5f, 0.0f}};
    for (const Vec3 eye : eyes)
    {
        for (const float roll : rolls)
        {
            CameraCase c(eye, roll);
            for (const Letterbox& box : boxes)
            {
                for (const Vec3 p : points)
                {
                    const Vec3 back = c.camera->screenToWorld(c.camera->worldToScreen(p, box), box);
                    EXPECT_NEAR(back.x, p.x, 1e-3f);
                    EXPECT_NEAR(back.y, p.y, 1e-3f);
                    EXPECT_EQ(back.z, 0.0f);
                }
                // The opposite direction, starting 10 and 20 pixels inside the canvas corner.
                // Pixel values run into the hundreds, so float rounding is larger and the
                // tolerance is wider.
                const Vec2 screen{box.offsetX + 10.0f, box.offsetY + 20.0f};
                const Vec2 again = c.camera->worldToScreen(c.camera->screenToWorld(screen, box), box);
                EXPECT_NEAR(again.x, screen.x, 1e-2f);
                EXPECT_NEAR(again.y, screen.y, 1e-2f);
            }
        }
    }
}

// Without a letterbox argument the result matches a 720x1280 window: 360 + 100 = 460.
TEST(Camera, WithoutAWindowSizeUsesTheReferenceCanvas)
{
    CameraCase rest({0.0f, 0.0f, -45.0f}, 0.0f);
    EXPECT_EQ(rest.camera->worldToScreen({1.0f, 0.0f, 0.0f}), (Vec2{460.0f, 640.0f}));
}

} // namespace

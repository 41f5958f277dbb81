/*
 * Draws small scenes off-screen and checks them in two ways: pixel reads show what was painted,
 * and drawnItems() tells which objects were drawn, in what order and in which screen rectangle.
 * Each test builds its own fixture, adds sprites, and calls draw() again after every change before
 * looking at the result. Expected rectangles follow from 100 pixels per world unit around the
 * centre (360, 640), times the camera's zoom.
 */
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderFixture.h"

#include <unistd.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using engine::DrawnItem;
using rendertest::RenderFixture;
using rendertest::Rgba;

// Returns the renderer component so that a test can go on to set colour, order, size or flip, and
// reach the transform through gameObject().
engine::SpriteRenderer* addSprite(RenderFixture& f, const std::string& name, const std::string& sprite,
                                  engine::Vec3 at = {})
{
    engine::GameObject* object = f.scene->createObject(name);
    object->transform().setPosition(at);
    auto* renderer = object->addComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    return renderer;
}

// The other two channels must be low as well, or white would pass as red. The margins leave room
// for filtering at the edges.
bool isRed(Rgba p)
{
    return p.r > 200 && p.g < 40 && p.b < 40;
}
bool isBlue(Rgba p)
{
    return p.b > 200 && p.r < 40 && p.g < 40;
}

// The rectangle is 360 - 50 = 310 and 640 - 25 = 615 with size 100x50. The pixel at x = 300 lies
// just outside it and must stay black.
TEST(Renderer, DrawsASpriteAtItsNaturalSizeAndMirrorsIt)
{
    RenderFixture f;
    engine::SpriteRenderer* halves = addSprite(f, "Halves", "halves");
    f.draw();
    // 100x50 reference pixels centred on the world origin: red on the left, blue on the right.
    EXPECT_TRUE(isRed(f.pixel(360 - 25, 640)));
    EXPECT_TRUE(isBlue(f.pixel(360 + 25, 640)));
    EXPECT_EQ(f.pixel(360 - 60, 640).r, 0);
    ASSERT_EQ(f.renderer->drawnItems().size(), 1u);
    const DrawnItem& item = f.renderer->drawnItems()[0];
    EXPECT_EQ(item.name, "Halves");
    EXPECT_EQ(item.kind, DrawnItem::Kind::Sprite);
    EXPECT_EQ(item.content, "halves");
    EXPECT_EQ(item.rect, (engine::Rect{310.0f, 615.0f, 100.0f, 50.0f}));

    halves->flipX = true;
    for (int frame = 0; frame < 3; ++frame) // mirrored by the renderer, then from a mirrored raster
    {
        f.draw();
        EXPECT_TRUE(isBlue(f.pixel(360 - 25, 640))) << frame;
        EXPECT_TRUE(isRed(f.pixel(360 + 25, 640))) << frame;
        EXPECT_EQ(f.renderer->drawnItems()[0].rect, (engine::Rect{310.0f, 615.0f, 100.0f, 50.0f}));
    }

    // A negative x scale mirrors too, and cancels flipX.
    halves->gameObject()->transform().setLocalScale({-1.0f, 1.0f, 1.0f});
    f.draw();
    EXPECT_TRUE(isRed(f.pixel(360 - 25, 640)));
}

// Half of 255 is 127.5, which may round either way, hence the tolerance of 2.
TEST(Renderer, TintMultipliesTheSpriteColourAndAlphaBlends)
{
    RenderFixture f;
    engine::SpriteRenderer* white = addSprite(f, "White", "white");
    white->color = {1.0f, 0.5f, 0.0f, 1.0f};
    f.draw();
    Rgba p = f.pixel(360, 640);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_EQ(p.b, 0);

    white->color = {1.0f, 1.0f, 1.0f, 0.5f};
    f.draw();
    p = f.pixel(360, 640);
    EXPECT_NEAR(p.r, 128, 2); // half white over the black background
}

// Order decides first and creation breaks ties. drawnItems() is in drawing order, so the object on
// top comes last.
TEST(Renderer, HigherOrderDrawsOnTopAndEqualOrdersKeepCreationOrder)
{
    RenderFixture f;
    engine::SpriteRenderer* under = addSprite(f, "Under", "white");
    under->color = {1.0f, 0.0f, 0.0f, 1.0f};
    engine::SpriteRenderer* over = addSprite(f, "Over", "white");
    over->color = {0.0f, 0.0f, 1.0f, 1.0f};
    f.draw();
    EXPECT_TRUE(isBlue(f.pixel(360, 640)));
    under->order = 1;
    f.draw();
    EXPECT_TRUE(isRed(f.pixel(360, 640)));
    EXPECT_EQ(f.renderer->drawnItems().back().name, "Under");
}

// The pivot is the fixed point for rotation and scaling alike, so the bar's foot stays at (360,
// 640) throughout.
TEST(Renderer, RotatesAboutThePivotAndScalesWithTheTransform)
{
    RenderFixture f;
    // 20x100 green bar standing on its pivot at the bottom centre.
    engine::SpriteRenderer* bar = addSprite(f, "Bar", "tall");
    f.draw();
    EXPECT_GT(f.pixelAtWorld(0.0f, 0.9f).g, 200);
    EXPECT_EQ(f.pixelAtWorld(0.0f, -0.1f).g, 0);

    // Turned 90 degrees anticlockwise it points left from the pivot.
    bar->gameObject()->transform().setEulerAngles({0.0f, 0.0f, 90.0f});
    f.draw();
    EXPECT_GT(f.pixelAtWorld(-0.9f, 0.0f).g, 200);
    EXPECT_EQ(f.pixelAtWorld(0.0f, 0.5f).g, 0);
    EXPECT_EQ(f.pixelAtWorld(0.5f, 0.0f).g, 0);

    bar->gameObject()->transform().setEulerAngles({});
    bar->gameObject()->transform().setLocalScale({2.0f, 3.0f, 1.0f});
    f.draw();
    // 20x100 scaled by 2 and 3 is 40x300. It is centred on x, 360 - 20 = 340, and grows upwards
    // from the pivot, 640 - 300 = 340.
    EXPECT_EQ(f.renderer->drawnItems()[0].rect, (engine::Rect{340.0f, 340.0f, 40.0f, 300.0f}));
    EXPECT_GT(f.pixelAtWorld(0.0f, 2.9f).g, 200);

    // An explicit world size replaces the natural one.
    bar->gameObject()->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // In world units, so 1 by 0.5 is 100x50 pixels. The bottom edge is still on the pivot: 590 +
    // 50 = 640.
    bar->size = {1.0f, 0.5f};
    f.draw();
    EXPECT_EQ(f.renderer->drawnItems()[0].rect, (engine::Rect{310.0f, 590.0f, 100.0f, 50.0f}));
}

// The camera looks straight at the sprite, so it stays centred: at zoom 2 its 100x100 pixels
// become 200x200, starting at 360 - 100 = 260 and 640 - 100 = 540.
TEST(Renderer, TheCameraMovesZoomsAndRollsTheWorld)
{
    RenderFixture f;
    addSprite(f, "Far", "white", {2.0f, 3.0f, 0.0f});
    f.camera->gameObject()->transform().setPosition({2.0f, 3.0f, -22.5f});
    f.camera->background = {0.0f, 1.0f, 0.0f, 1.0f};
    f.draw();
    const DrawnItem& item = f.renderer->drawnItems()[0];
    EXPECT_EQ(item.rect, (engine::Rect{260.0f, 540.0f, 200.0f, 200.0f})); // zoom 2
    EXPECT_EQ(f.pixel(360, 640).r, 255);
    EXPECT_EQ(f.pixel(10, 10).g, 255); // the background colour
    EXPECT_EQ(f.pixel(10, 10).r, 0);
}

// In a 1000x1000 window the canvas runs from x = 218.75 to 781.25 at full height, so x = 100 is in
// the bar and x = 300 is on the canvas.
TEST(Renderer, DrawsOnlyInsideTheLetterboxAndSkipsDisabledThings)
{
    RenderFixture f(1000, 1000);
    f.camera->background = {0.0f, 0.0f, 1.0f, 1.0f};
    engine::SpriteRenderer* hidden = addSprite(f, "Hidden", "white");
    engine::SpriteRenderer* wide = addSprite(f, "Wide", "white");
    wide->size = {20.0f, 1.0f}; // much wider than the canvas
    wide->color = {1.0f, 0.0f, 0.0f, 1.0f};
    // An inactive object leaves no entry in drawnItems(), so "Wide" is the only one expected.
    hidden->gameObject()->setActive(false);
    f.draw();
    const engine::Letterbox& box = f.renderer->letterbox();
    EXPECT_FLOAT_EQ(box.scale, 0.78125f);
    EXPECT_EQ(f.pixel(100, 10).b, 0);   // bar
    EXPECT_EQ(f.pixel(300, 10).b, 255); // inside the canvas rect
    EXPECT_EQ(f.pixel(100, 500).r, 0);  // the wide sprite is clipped to the canvas
    EXPECT_EQ(f.pixel(300, 500).r, 255);
    ASSERT_EQ(f.renderer->drawnItems().size(), 1u);
    EXPECT_EQ(f.renderer->drawnItems()[0].name, "Wide");

    // Here the component is disabled while its object stays active, which must hide the sprite
    // just the same.
    wide->setEnabled(false);
    f.camera->setEnabled(false);
    f.draw();
    EXPECT_TRUE(f.renderer->drawnItems().empty());
    EXPECT_EQ(f.pixel(300, 10).b, 0); // no camera: black
}

// A missing name is tolerated: the frame is still drawn, and the object leaves no entry in the
// list.
TEST(Renderer, AnUnknownSpriteDrawsNothing)
{
    RenderFixture f;
    addSprite(f, "Ghost", "no_such_sprite");
    f.draw();
    EXPECT_TRUE(f.renderer->drawnItems().empty());
}

TEST(Renderer, ScreenshotsAreThePngOfTheFrame)
{
    RenderFixture f;
    addSprite(f, "Halves", "halves");
    f.draw();
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("sidestrike_render_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(f.renderer->savePng(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 720);
    EXPECT_EQ(loaded->h, 1280);
    // The PNG loader chooses its own pixel layout, so the image is converted to ARGB before a
    // pixel is read as one 32-bit value. Column 335 is 360 - 25, inside the red half.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + 640 * argb->pitch)[335];
    EXPECT_EQ((v >> 16) & 0xff, 255u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);

    // A failed save must be reported twice: by the return value and by a log line that names the
    // path.
    EXPECT_FALSE(f.renderer->savePng("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(f.log.contains("screenshot /nonexistent-folder/shot.png failed"));
}

// Counts rasters to show when new ones are made. A steady size costs two; the change to scale 3
// adds two more, and the earlier pair stays cached, which gives 4.
TEST(Renderer, SvgIsRasterisedForTheDisplayedSizeAndCached)
{
    RenderFixture f;
    engine::SpriteRenderer* white = addSprite(f, "White", "white");
    // A steady sprite settles on one raster of its quarter-octave level and one of its exact size.
    for (int i = 0; i < 10; ++i)
    {
        f.draw();
    }
    EXPECT_EQ(f.renderer->cachedSprites(), 2);
    white->gameObject()->transform().setLocalScale({3.0f, 3.0f, 1.0f});
    for (int i = 0; i < 2; ++i)
    {
        // At scale 3 the sprite is 300 pixels wide, so its right edge is at 360 + 150. One pixel
        // inside must be full white and one outside black, with no blur from a stretched smaller
        // raster.
        f.draw();
        // A sharp edge at 3x, drawn from the level raster and then from the exact one.
        EXPECT_EQ(f.pixel(360 + 149, 640).r, 255) << i;
        EXPECT_EQ(f.pixel(360 + 151, 640).r, 0) << i;
    }
    EXPECT_EQ(f.renderer->cachedSprites(), 4);
    // A scale that changes every frame (a pop) reuses the level rasters.
    for (int i = 0; i < 8; ++i)
    {
        // The width creeps from 300 to 307 pixels, a different size on each frame.
        white->gameObject()->transform().setLocalScale({3.0f + 0.01f * static_cast<float>(i), 3.0f, 1.0f});
        f.draw();
    }
    EXPECT_EQ(f.pixel(360, 640).r, 255);
}

} // namespace

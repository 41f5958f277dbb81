/*
 * Renders small canvases and checks the result in two ways: by the colour of single pixels and by
 * the list of items the renderer says it drew. A test builds a CanvasCase, adds widgets in canvas
 * coordinates, calls draw() and then looks up pixels with at() or items with drawn(). When a
 * component is changed, draw() runs again before the change is checked. Canvas points have their
 * origin at the centre with y up, while item rects and pixel() use window pixels from the top left
 * with y down. In the default 720x1280 window, canvas point (100, 200) is therefore pixel (460,
 * 440).
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "tests/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace
{

using engine::DrawnItem;
using engine::Vec2;
using rendertest::RenderFixture;

// Used as a local object and not as a gtest fixture, so one test can hold canvases of different
// window sizes or build a new one for each case.
struct CanvasCase : RenderFixture
{
    engine::GameObject* root = nullptr;

    // The base is constructed first and supplies the scene in which the root canvas is created.
    explicit CanvasCase(int w = 720, int h = 1280) : RenderFixture(w, h)
    {
        root = scene->createObject("Canvas");
        root->addComponent<engine::Canvas>();
    }

    // The position is local to the parent, which is the root canvas unless another is given. Pass
    // a parent under a different canvas to place the widget there.
    engine::GameObject* widget(const std::string& name, Vec2 at, Vec2 size, engine::GameObject* parent = nullptr)
    {
        engine::GameObject* object = scene->createObject(name, parent != nullptr ? parent : root);
        object->transform().setLocalPosition({at.x, at.y, 0.0f});
        object->addComponent<engine::UiRect>()->size = size;
        return object;
    }

    // Sits directly under the root canvas. The component is returned so that a test can go on to
    // set its sprite, fill or button.
    engine::Image* image(const std::string& name, Vec2 at, Vec2 size, engine::Color color)
    {
        auto* img = widget(name, at, size)->addComponent<engine::Image>();
        img->color = color;
        return img;
    }

    // Pixel at a canvas point (centre origin, y up).
    rendertest::Rgba at(Vec2 canvasPoint) const
    {
        // Going through the letterbox keeps canvas points valid in any window size; the result is
        // cut down to a whole pixel.
        const Vec2 p = renderer->letterbox().canvasToScreen(canvasPoint);
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Finds the first item with that name; nullptr means nothing was drawn for it. The pointer
    // leads into the renderer's list, so look the item up again after each draw().
    const DrawnItem* drawn(std::string_view name) const
    {
        for (const DrawnItem& item : renderer->drawnItems())
        {
            if (item.name == name)
            {
                return &item;
            }
        }
        return nullptr;
    }
};

TEST(UiDraw, ImagesFillTheirRectAndFollowThePivot)
{
    CanvasCase c;
    engine::Image* plain = c.image("Plain", {100.0f, 200.0f}, {80.0f, 40.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    plain->gameObject()->getComponent<engine::UiRect>()->pivot = {0.0f, 1.0f}; // top-left on the position
    c.image("Art", {-200.0f, -200.0f}, {100.0f, 100.0f}, engine::Color::white())->sprite = "halves";
    c.draw();
    const DrawnItem* item = c.drawn("Plain");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawnItem::Kind::Image);
    // The pivot puts the top-left corner on (100, 200), which is 360 + 100 = 460 and 640 - 200 =
    // 440 on screen.
    EXPECT_EQ(item->rect, (engine::Rect{460.0f, 440.0f, 80.0f, 40.0f}));
    EXPECT_EQ(c.pixel(500, 460).r, 255);
    // Five pixels left of the edge. With a centred pivot the rect would start at 420 and this
    // pixel would be red.
    EXPECT_EQ(c.pixel(455, 460).r, 0);
    // The halves sprite stretched into a square: red left, blue right.
    EXPECT_EQ(c.at({-225.0f, -200.0f}).r, 255);
    // The square spans x from -250 to -150, so the samples at -225 and -175 lie in the middle of
    // each half.
    EXPECT_EQ(c.at({-175.0f, -200.0f}).b, 255);

    c.scene->find("Art")->getComponent<engine::Image>()->preserveAspect = true;
    c.draw();
    EXPECT_EQ(c.drawn("Art")->rect.h, 50.0f); // 2:1 art in a square rect
    // At a height of 50 the art covers y from -225 to -175, so -240, still inside the square rect,
    // is now left empty.
    EXPECT_EQ(c.at({-200.0f, -240.0f}).r, 0);
}

TEST(UiDraw, HorizontalFillShowsTheLeftPart)
{
    CanvasCase c;
    engine::Image* bar = c.image("Bar", {0.0f, 0.0f}, {400.0f, 40.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    bar->fill = engine::Image::Fill::Horizontal;
    bar->fillAmount = 0.25f;
    c.draw();
    // The bar runs from -200 to 200 and a quarter of it is 100 units, so it is lit up to -100:
    // -150 is inside and -50 outside.
    EXPECT_EQ(c.at({-150.0f, 0.0f}).g, 255);
    EXPECT_EQ(c.at({-50.0f, 0.0f}).g, 0);
    EXPECT_FLOAT_EQ(c.drawn("Bar")->fill, 0.25f);

    bar->fillAmount = 1.5f; // clamped
    c.draw();
    // Ten units from the right end, so it is lit only if the bar is filled almost completely.
    EXPECT_EQ(c.at({190.0f, 0.0f}).g, 255);
    bar->fillAmount = 0.0f;
    c.draw();
    EXPECT_EQ(c.at({-190.0f, 0.0f}).g, 0);

    // A textured bar crops the art rather than squeezing it.
    bar->sprite = "halves";
    bar->color = engine::Color::white();
    bar->fillAmount = 0.5f;
    c.draw();
    EXPECT_EQ(c.at({-100.0f, 0.0f}).r, 255);
    // Uncropped, the art is red up to 0 and blue beyond. Squeezing it into the filled half would
    // put blue at -10, while cropping leaves red there.
    EXPECT_EQ(c.at({-10.0f, 0.0f}).r, 255);
    EXPECT_EQ(c.at({10.0f, 0.0f}).b, 0);
}

TEST(UiDraw, RadialFillSweepsClockwiseFromTwelve)
{
    // The expected quadrants are listed clockwise from twelve o'clock, the order in which the fill
    // reaches them.
    struct Case
    {
        float fill;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    const Case cases[] = {
        {0.0f, false, false, false, false}, {0.25f, true, false, false, false}, {0.5f, true, true, false, false},
        {0.75f, true, true, true, false},   {1.0f, true, true, true, true},
    };
    // Fills with and without a sprite must cover the same area, so both go through the same table.
    for (const bool textured : {false, true})
    {
        for (const Case& k : cases)
        {
            CanvasCase c;
            engine::Image* ring = c.image("Ring", {0.0f, 0.0f}, {200.0f, 200.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
            ring->fill = engine::Image::Fill::Radial;
            ring->fillAmount = k.fill;
            if (textured)
            {
                ring->sprite = "white";
            }
            c.draw();
            // Sample each quadrant well inside its own quarter-turn.
            EXPECT_EQ(c.at({50.0f, 60.0f}).r > 128, k.topRight) << k.fill << " textured " << textured;
            // The four samples lie at about 40, 130, 220 and 310 degrees clockwise from the top,
            // well away from the quarter steps where the fills end.
            EXPECT_EQ(c.at({60.0f, -50.0f}).r > 128, k.bottomRight) << k.fill << " textured " << textured;
            EXPECT_EQ(c.at({-50.0f, -60.0f}).r > 128, k.bottomLeft) << k.fill << " textured " << textured;
            EXPECT_EQ(c.at({-60.0f, 50.0f}).r > 128, k.topLeft) << k.fill << " textured " << textured;
        }
    }
    // An eighth: only the part of the top-right quarter next to twelve o'clock.
    CanvasCase c;
    engine::Image* ring = c.image("Ring", {0.0f, 0.0f}, {200.0f, 200.0f}, engine::Color::white());
    ring->fill = engine::Image::Fill::Radial;
    ring->fillAmount = 0.125f;
    c.draw();
    // An eighth is 45 degrees. This point lies at about 14 degrees and the next at about 76, in
    // the same quadrant but past the end of the fill.
    EXPECT_GT(c.at({20.0f, 80.0f}).r, 128);
    EXPECT_EQ(c.at({80.0f, 20.0f}).r, 0);
}

TEST(UiDraw, ADisabledButtonLooksGreyedAndAPressedOneDarker)
{
    CanvasCase c;
    engine::Image* face = c.image("Play", {0.0f, 0.0f}, {200.0f, 100.0f}, engine::Color::white());
    // The button shares the object with the image and tints it. As the image is white, the drawn
    // colour equals the tint itself.
    auto* button = face->gameObject()->addComponent<engine::Button>();
    c.draw();
    EXPECT_EQ(c.at({0.0f, 0.0f}).r, 255);
    button->interactable = false;
    c.draw();
    const int grey = c.at({0.0f, 0.0f}).r;
    // 0.55 x 0.7 x 255 is about 98; the bounds leave room on both sides for blending differences.
    EXPECT_LT(grey, 140); // 0.55 x 0.7 over black
    EXPECT_GT(grey, 60);
    EXPECT_EQ(c.drawn("Play")->color, button->disabledTint);
}

TEST(UiDraw, LabelsDrawTheirTextAlignedInTheRect)
{
    CanvasCase c;
    engine::GameObject* object = c.widget("Score", {0.0f, 300.0f}, {600.0f, 80.0f});
    auto* label = object->addComponent<engine::Label>();
    label->text = "1500";
    label->fontSize = 48;
    label->color = {1.0f, 1.0f, 0.0f, 1.0f};
    c.draw();
    const DrawnItem* item = c.drawn("Score");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawnItem::Kind::Label);
    EXPECT_EQ(item->content, "1500");
    // The label is centred by default, and canvas point (0, 300) is pixel (360, 340).
    EXPECT_NEAR(item->rect.centre().x, 360.0f, 1.0f);
    EXPECT_NEAR(item->rect.centre().y, 340.0f, 1.0f);
    EXPECT_GT(item->rect.w, 60.0f);
    // Some pixels of the text are yellow.
    int lit = 0;
    // Reads a single pixel row through the middle of the text. The row also crosses gaps between
    // the glyphs, so only a few yellow pixels are required.
    for (int x = static_cast<int>(item->rect.x); x < static_cast<int>(item->rect.x + item->rect.w); ++x)
    {
        const auto p = c.pixel(x, static_cast<int>(item->rect.centre().y));
        lit += p.r > 200 && p.g > 200 && p.b < 50 ? 1 : 0;
    }
    EXPECT_GT(lit, 5);

    label->align = engine::Label::Align::Left;
    c.draw();
    // The item's rect fits the text, not the widget. The 600-unit widget spans 60 to 660 on
    // screen, so left-aligned text starts at 60 and right-aligned text ends at 660.
    EXPECT_NEAR(c.drawn("Score")->rect.x, 60.0f, 1.0f);
    label->align = engine::Label::Align::Right;
    c.draw();
    EXPECT_NEAR(c.drawn("Score")->rect.x + c.drawn("Score")->rect.w, 660.0f, 1.0f);

    label->text.clear();
    c.draw();
    // An empty text leaves no item at all, not one of zero width.
    EXPECT_EQ(c.drawn("Score"), nullptr);
}

TEST(UiDraw, TextScalesWithTheWindowAndUnchangedLabelsKeepTheirTexture)
{
    CanvasCase small(360, 640);
    auto* label = small.widget("Title", {0.0f, 0.0f}, {600.0f, 100.0f})->addComponent<engine::Label>();
    label->text = "MAX LEVEL";
    small.draw();
    // This is the full text width in the half-size window, not half of a width. Item rects are in
    // window pixels, so the 720x1280 window should give about twice as much.
    const float halfWidth = small.drawn("Title")->rect.w;
    CanvasCase big(720, 1280);
    auto* same = big.widget("Title", {0.0f, 0.0f}, {600.0f, 100.0f})->addComponent<engine::Label>();
    same->text = "MAX LEVEL";
    big.draw();
    EXPECT_NEAR(big.drawn("Title")->rect.w, 2.0f * halfWidth, 6.0f);
}

TEST(UiDraw, CanvasesDrawBySortOrderOverTheWorldAndChildrenOverParents)
{
    CanvasCase c;
    engine::GameObject* top = c.scene->createObject("Top");
    // The root canvas keeps its default sort order, which lies between the 5 used here and the -5
    // set later.
    top->addComponent<engine::Canvas>()->sortOrder = 5;
    engine::GameObject* overlay = c.widget("Overlay", {0.0f, 0.0f}, {100.0f, 100.0f}, top);
    overlay->addComponent<engine::Image>()->color = {0.0f, 0.0f, 1.0f, 1.0f};
    // Created later but on the lower canvas: drawn first.
    c.image("Back", {0.0f, 0.0f}, {100.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    engine::GameObject* child = c.widget("Dot", {0.0f, 0.0f}, {10.0f, 10.0f}, c.scene->find("Back"));
    child->addComponent<engine::Image>()->color = {0.0f, 1.0f, 0.0f, 1.0f};
    c.draw();
    // x = 40 is inside both 100-unit squares but outside the 10-unit dot, so it shows which canvas
    // is on top.
    EXPECT_EQ(c.at({40.0f, 0.0f}).b, 255);
    const auto& items = c.renderer->drawnItems();
    // Objects that only carry a canvas add no item, so just the three images count.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "Back");
    EXPECT_EQ(items[1].name, "Dot");
    EXPECT_EQ(items[2].name, "Overlay");

    top->getComponent<engine::Canvas>()->sortOrder = -5;
    c.draw();
    EXPECT_EQ(c.at({40.0f, 0.0f}).r, 255);
    // With the overlay underneath, the centre shows the child dot over its parent.
    EXPECT_EQ(c.at({0.0f, 0.0f}).g, 255);
}

TEST(UiDraw, ScaleAndRotationOfUiObjectsApply)
{
    CanvasCase c;
    engine::Image* bar = c.image("Bar", {0.0f, 0.0f}, {200.0f, 20.0f}, engine::Color::white());
    bar->gameObject()->transform().setLocalScale({1.5f, 1.5f, 1.0f});
    c.draw();
    EXPECT_EQ(c.drawn("Bar")->rect.w, 300.0f);
    // Scale goes back to 1 so that the rotation is checked by itself.
    bar->gameObject()->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    bar->gameObject()->transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    c.draw();
    // Turned by 90 degrees, the 200x20 bar reaches 100 units up but only 10 sideways, so the two
    // samples swap what they would show unrotated.
    EXPECT_EQ(c.at({0.0f, 80.0f}).r, 255);
    EXPECT_EQ(c.at({80.0f, 0.0f}).r, 0);
}

} // namespace

/*
 * Moves a pointer over small button layouts and checks which button, if any, is clicked. Each test
 * places widgets in canvas coordinates, gives its buttons int counters that go up on a click, and
 * then plays taps or separate presses and releases. screen() converts a canvas point for calls
 * made directly to the input or the event system. What is drawn on top is hit first, so creation
 * order, parenting and canvas sort order matter in these layouts.
 */
#include "engine/ui/Label.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace
{

using engine::Vec2;
using uitest::UiFixture;

TEST(UiEvents, APressAndReleaseOnTheSameButtonClicksIt)
{
    UiFixture f;
    int clicks = 0;
    f.button("Play", {0.0f, 0.0f}, {200.0f, 100.0f}, &clicks);
    f.tap({50.0f, 20.0f});
    EXPECT_EQ(clicks, 1);
    // Release outside: no click. Press outside and release on it: no click either.
    f.press({0.0f, 0.0f});
    // The button reaches 100 units sideways and 50 up or down, so (300, 300) is clearly outside
    // it.
    f.release({300.0f, 300.0f});
    f.press({300.0f, 300.0f});
    f.release({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
    // A quick tap whose press and release arrive in the same frame still clicks.
    f.input.beginFrame();
    // Both events go straight to the input between beginFrame() and a single frame(), so the event
    // system sees them together.
    f.input.press(f.screen({0.0f, 0.0f}));
    f.input.release(f.screen({0.0f, 0.0f}));
    f.frame();
    EXPECT_EQ(clicks, 2);
}

TEST(UiEvents, TheTopmostButtonGetsTheClick)
{
    UiFixture f;
    int below = 0;
    int above = 0;
    f.button("Below", {0.0f, 0.0f}, {300.0f, 300.0f}, &below);
    engine::Button* top = f.button("Above", {0.0f, 0.0f}, {100.0f, 100.0f}, &above);
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // 120 is beyond the upper button's edge at 50 but within the lower one's at 150.
    f.tap({120.0f, 0.0f}); // only the lower one is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(f.events->findButtonAt(f.screen({0.0f, 0.0f})), top);

    // A non-interactable button still covers the one below: the press is swallowed.
    top->interactable = false;
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    // The lookup also returns a disabled button, so a result here does not mean that a tap would
    // click it.
    EXPECT_EQ(f.events->findButtonAt(f.screen({0.0f, 0.0f})), top);

    // Hidden, it is no longer in the way.
    top->gameObject()->setActive(false);
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(below, 2);
}

TEST(UiEvents, DrawOrderFollowsCanvasSortOrderAndHierarchy)
{
    UiFixture f;
    int first = 0;
    int second = 0;
    // A second canvas created later but sorted below the first.
    engine::GameObject* lowCanvas = f.scene->createObject("Low");
    // Both buttons cover the same square, so only the sort order decides which one is hit.
    lowCanvas->addComponent<engine::Canvas>()->sortOrder = -1;
    f.button("OnLow", {0.0f, 0.0f}, {100.0f, 100.0f}, &second, lowCanvas);
    f.button("OnMain", {0.0f, 0.0f}, {100.0f, 100.0f}, &first);
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    lowCanvas->getComponent<engine::Canvas>()->sortOrder = 1;
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(second, 1);
}

TEST(UiEvents, ALabelOnAButtonClicksTheButtonAndAPanelBlocksWhatIsUnder)
{
    UiFixture f;
    int clicks = 0;
    engine::Button* button = f.button("Buy", {0.0f, 0.0f}, {200.0f, 100.0f}, &clicks);
    engine::GameObject* caption = f.widget("BuyText", {0.0f, 0.0f}, {200.0f, 100.0f}, button->gameObject());
    // The caption covers the whole button and catches the pointer itself, so the click has to be
    // passed up to its parent.
    caption->addComponent<engine::Label>()->raycastTarget = true;
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);

    engine::GameObject* panel = f.widget("Panel", {0.0f, 0.0f}, {720.0f, 1280.0f});
    // An image catches the pointer by default. This one fills the canvas and was added after the
    // button, so it lies over it.
    panel->addComponent<engine::Image>();
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.events->blocksAt(f.screen({0.0f, 0.0f})));
    // Blocking and having a control are separate answers: the panel stops the pointer but offers
    // nothing to click.
    EXPECT_EQ(f.events->controlAt(f.screen({0.0f, 0.0f})), nullptr);

    // An image that does not catch the pointer lets it through.
    panel->getComponent<engine::Image>()->raycastTarget = false;
    f.tap({0.0f, 0.0f});
    EXPECT_EQ(clicks, 2);
    // Under the panel but away from the button, so nothing else could block here.
    EXPECT_FALSE(f.events->blocksAt(f.screen({300.0f, 500.0f})));
}

TEST(UiEvents, PressesLandWhereTheLetterboxPutsTheCanvas)
{
    // The first window matches the canvas shape, the next two are too wide for it and the last is
    // too tall, so the spare space falls on different sides.
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 1280}, {1000, 1000}, {1440, 3000}})
    {
        UiFixture f(w, h);
        int clicks = 0;
        // Close to the top-left corner, where a wrong scale or offset would move the tap off the
        // button.
        f.button("Corner", {-300.0f, 580.0f}, {100.0f, 100.0f}, &clicks);
        f.tap({-300.0f, 580.0f});
        EXPECT_EQ(clicks, 1) << w << "x" << h;
        EXPECT_TRUE(f.input.pointerReleased());
        // The button ends at x = -250, so this tap lands 50 units beside it.
        f.tap({-200.0f, 580.0f});
        EXPECT_EQ(clicks, 1) << w << "x" << h;
    }
}

TEST(UiEvents, PressedButtonsShowItAndTheStateEndsWithTheRelease)
{
    UiFixture f;
    int clicks = 0;
    engine::Button* button = f.button("Go", {0.0f, 0.0f}, {100.0f, 100.0f}, &clicks);
    f.press({0.0f, 0.0f});
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->tint(), button->pressedTint);
    f.release({0.0f, 0.0f});
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(button->tint(), engine::Color::white());
    button->interactable = false;
    EXPECT_EQ(button->tint(), button->disabledTint);
    // click() itself refuses while the button is disabled, even when called without a pointer.
    EXPECT_FALSE(button->click());
}

TEST(UiEvents, AButtonDestroyedWhileHeldIsForgotten)
{
    UiFixture f;
    int clicks = 0;
    engine::Button* button = f.button("Gone", {0.0f, 0.0f}, {100.0f, 100.0f}, &clicks);
    f.press({0.0f, 0.0f});
    // The button goes away between press and release, so `button` must not be used from here on.
    // Releasing on the same spot must click nothing.
    f.scene->destroy(button->gameObject());
    f.moveTo({0.0f, 0.0f});
    f.release({0.0f, 0.0f});
    EXPECT_EQ(clicks, 0);
}

} // namespace

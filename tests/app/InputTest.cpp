/*
 * Feeds pointer and key events to an Input by hand and checks the edge flags against the held
 * state. beginFrame marks the frame border: it clears pressed and released but leaves held and the
 * position alone. Each test therefore calls it before the events of a frame, and again to see the
 * edges vanish.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::Vec2;

TEST(Input, PointerEdgesLastOneFrame)
{
    Input input;
    input.beginFrame();
    input.press({100, 200});
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 200));

    input.beginFrame();
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_TRUE(input.pointerHeld());

    input.move({110, 210});
    input.release({120, 220});
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(120, 220));

    input.beginFrame();
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_FALSE(input.pointerPressed());
}

// Both edges must survive until the next beginFrame, or a tap that starts and ends between two
// frames would be lost.
TEST(Input, TapWithinOneFrameShowsBothEdges)
{
    Input input;
    input.beginFrame();
    input.press({5, 6});
    input.release({5, 6});
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pressPosition(), Vec2(5, 6));
}

TEST(Input, ReleaseWithoutPressIsNoEdge)
{
    Input input;
    input.beginFrame();
    input.release({1, 1});
    EXPECT_FALSE(input.pointerReleased());
}

TEST(Input, KeyEdgesAndRepeat)
{
    Input input;
    input.beginFrame();
    input.pressKey("L");
    EXPECT_TRUE(input.keyDown("L"));
    EXPECT_TRUE(input.keyHeld("L"));
    EXPECT_FALSE(input.keyDown("R"));

    input.beginFrame();
    // A press of a key already held gives no new edge.
    input.pressKey("L"); // the system's key repeat
    EXPECT_FALSE(input.keyDown("L"));
    EXPECT_TRUE(input.keyHeld("L"));

    input.beginFrame();
    input.releaseKey("L");
    EXPECT_TRUE(input.keyUp("L"));
    EXPECT_FALSE(input.keyHeld("L"));

    input.beginFrame();
    EXPECT_FALSE(input.keyUp("L"));
    input.releaseKey("L");
    EXPECT_FALSE(input.keyUp("L"));
}

TEST(Input, ScreenSizeNeverZero)
{
    Input input;
    input.setScreenSize(450, 800);
    EXPECT_EQ(input.screenWidth(), 450);
    EXPECT_EQ(input.screenHeight(), 800);
    // Zero and negative sizes are raised to 1, so code can divide by them.
    input.setScreenSize(0, -3);
    EXPECT_EQ(input.screenWidth(), 1);
    EXPECT_EQ(input.screenHeight(), 1);
}

#pragma once
// The pointer and the keyboard as the game reads them during one frame. A backend feeds events in (press,
// release, move, key presses) and calls beginFrame() before each frame's events, which clears the "this
// frame" edges: pointerPressed()/pointerReleased() and keyDown()/keyUp() are true only in the frame the
// change arrived. A press and release that arrive in the same frame both show, so a quick tap is never lost.
// Positions are screen pixels, y down from the window's top-left.
#include "engine/core/Vec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Input
{
public:
    // Reading.
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    bool pointerHeld() const { return pointerHeld_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    // Where the pointer went down in this frame (equals pointerPosition() unless it moved after the press).
    Vec2 pressPosition() const { return pressPosition_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    bool keyDown(std::string_view key) const;
    bool keyUp(std::string_view key) const;
    bool keyHeld(std::string_view key) const;
    // Text typed during this frame (for focused text fields).
    const std::string& textThisFrame() const { return text_; }

    // Feeding, for backends.
    void beginFrame();
    void press(Vec2 position);
    void release(Vec2 position);
    void move(Vec2 position);
    void pressKey(std::string_view key);
    void releaseKey(std::string_view key);
    void textInput(std::string_view text);
    void setScreenSize(int width, int height);

private:
    static bool contains(const std::vector<std::string>& keys, std::string_view key);
    static void remove(std::vector<std::string>& keys, std::string_view key);

    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    bool pointerHeld_ = false;
    Vec2 pointerPosition_;
    Vec2 pressPosition_;
    int screenWidth_ = 720;
    int screenHeight_ = 1280;
    std::vector<std::string> held_;
    std::vector<std::string> down_;
    std::vector<std::string> up_;
    std::string text_;
};

} // namespace engine

#include "engine/platform/Input.h"

#include <algorithm>

namespace engine
{

bool Input::keyDown(std::string_view key) const
{
    return contains(down_, key);
}

bool Input::keyUp(std::string_view key) const
{
    return contains(up_, key);
}

bool Input::keyHeld(std::string_view key) const
{
    return contains(held_, key);
}

void Input::beginFrame()
{
    pointerPressed_ = false;
    pointerReleased_ = false;
    down_.clear();
    up_.clear();
    text_.clear();
}

void Input::press(Vec2 position)
{
    pointerPosition_ = position;
    pressPosition_ = position;
    pointerPressed_ = true;
    pointerHeld_ = true;
}

void Input::release(Vec2 position)
{
    pointerPosition_ = position;
    // A release without a press (the press happened outside the window) is ignored.
    if (pointerHeld_)
    {
        pointerReleased_ = true;
        pointerHeld_ = false;
    }
}

void Input::move(Vec2 position)
{
    pointerPosition_ = position;
}

void Input::pressKey(std::string_view key)
{
    // Key repeat from the system sends more presses of a held key: only the first one is an edge.
    if (key.empty() || contains(held_, key))
    {
        return;
    }
    held_.emplace_back(key);
    down_.emplace_back(key);
}

void Input::releaseKey(std::string_view key)
{
    if (!contains(held_, key))
    {
        return;
    }
    remove(held_, key);
    up_.emplace_back(key);
}

void Input::textInput(std::string_view text)
{
    text_.append(text);
}

void Input::setScreenSize(int width, int height)
{
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

bool Input::contains(const std::vector<std::string>& keys, std::string_view key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Input::remove(std::vector<std::string>& keys, std::string_view key)
{
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

} // namespace engine

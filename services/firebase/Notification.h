#pragma once
// The part of a push message meant for the player: a title and a body.
#include <string>

namespace services::firebase
{

struct Notification
{
    std::string title;
    std::string body;
};

} // namespace services::firebase

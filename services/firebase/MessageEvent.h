#pragma once
// A push message has reached the running game.
#include "services/firebase/Message.h"

namespace services::firebase
{

struct MessageEvent
{
    Message message;
};

} // namespace services::firebase

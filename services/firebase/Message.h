#pragma once
// One push message: who sent it, an optional map of data, and an optional notification.
#include "services/firebase/Notification.h"

#include <map>
#include <optional>
#include <string>

namespace services::firebase
{

struct Message
{
    std::string from;
    std::map<std::string, std::string> data;
    std::optional<Notification> notification;
};

} // namespace services::firebase

#pragma once
// The device's messaging token has been issued (the same token on every launch from one data folder).
#include <string>

namespace services::firebase
{

struct TokenEvent
{
    std::string token;
};

} // namespace services::firebase

#pragma once
// A Play Games account of the local sign-in: its Google account id (what the backend links the player to)
// and the name it shows.
#include <string>

namespace services::playgames
{

struct LocalAccount
{
    std::string accountId;
    std::string displayName;
};

} // namespace services::playgames

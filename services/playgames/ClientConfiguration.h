#pragma once
// How the game asks Play Games to sign in: extra OAuth scopes, whether a server auth code is wanted (the code
// the backend exchanges to log the account in), and whether that code must be refreshed.
#include <string>
#include <vector>

namespace services::playgames
{

struct ClientConfiguration
{
    std::vector<std::string> scopes;
    bool requestServerAuthCode = false;
    bool forceRefresh = false;
};

} // namespace services::playgames

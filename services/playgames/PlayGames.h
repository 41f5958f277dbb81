#pragma once
// Play Games sign-in as the game uses it: install a configuration, make Play Games the active sign-in
// platform, authenticate the local user (the answer, a success flag, arrives later on the main loop), then
// read the signed-in account's server auth code and display name.
#include "services/playgames/ClientConfiguration.h"

#include <functional>
#include <string>

namespace services::playgames
{

class PlayGames
{
public:
    using SignInDone = std::function<void(bool success)>;

    virtual ~PlayGames() = default;

    virtual void initialize(const ClientConfiguration& configuration) = 0;
    virtual void setDebugLogging(bool enabled) = 0;
    virtual void activate() = 0;
    virtual void authenticate(SignInDone done) = 0;
    // Both empty unless the last sign-in succeeded; the code also needs requestServerAuthCode.
    virtual std::string serverAuthCode() const = 0;
    virtual std::string displayName() const = 0;
};

} // namespace services::playgames

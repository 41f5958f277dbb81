#pragma once
// The local sign-in's settings: the account signed in on this desktop, if any (without one every sign-in
// fails and the game falls back to the device login), and the key that signs its server auth codes. The key
// must match the title service's googleAuthCodeKey; the default is the same development key.
#include "services/playgames/LocalAccount.h"

#include <optional>
#include <string>

namespace services::playgames
{

struct LocalPlayGamesSettings
{
    std::optional<LocalAccount> account;
    std::string authCodeKey = "sidestrike-local-development-key";
};

} // namespace services::playgames

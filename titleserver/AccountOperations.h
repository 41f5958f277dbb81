#pragma once

#include "titleserver/AccountStore.h"
#include "titleserver/ApiCall.h"
#include "titleserver/Clock.h"
#include "titleserver/RateLimiter.h"
#include "titleserver/TitleConfig.h"

#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// The login and account operations: the three logins, Google linking, device unlinking, account info and
// display names.
// Each operation takes the checked call and answers its data member, or throws ApiError.
class AccountOperations
{
public:
    AccountOperations(const TitleConfig& config, const Clock& clock, RateLimiter& rateLimiter,
                      const AccountStore& accounts);

    nlohmann::json loginWithCustomId(ApiCall& call);
    nlohmann::json loginWithAndroidDeviceId(ApiCall& call);
    nlohmann::json loginWithGoogleAccount(ApiCall& call);
    nlohmann::json linkGoogleAccount(ApiCall& call);
    nlohmann::json unlinkAndroidDeviceId(ApiCall& call);
    nlohmann::json getAccountInfo(ApiCall& call);
    nlohmann::json updateUserTitleDisplayName(ApiCall& call);

private:
    nlohmann::json loginResult(ApiCall& call, const std::string& kind, const std::string& externalId,
                               const std::string& origination);
    // The Google account of a server auth code, which is then spent; throws InvalidGoogleToken.
    std::string verifiedGoogleId(ApiCall& call, const std::string& code);

    const TitleConfig& config_;
    const Clock& clock_;
    RateLimiter& rateLimiter_;
    const AccountStore& accounts_;
};

} // namespace titleserver

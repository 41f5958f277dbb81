#pragma once

#include "titleserver/ApiCall.h"
#include "titleserver/PushStore.h"
#include "titleserver/RateLimiter.h"
#include "titleserver/TitleConfig.h"

#include <nlohmann/json.hpp>
#include <string>

namespace titleserver
{

// The server clock, push registration, and the local collection point of queued push messages.
// Each operation takes the checked call and answers its data member, or throws ApiError.
class MiscOperations
{
public:
    MiscOperations(RateLimiter& rateLimiter, const PushStore& push);

    nlohmann::json getTime(ApiCall& call);
    nlohmann::json androidDevicePushNotificationRegistration(ApiCall& call);
    nlohmann::json collectPushMessages(ApiCall& call);

private:
    RateLimiter& rateLimiter_;
    const PushStore& push_;
};

} // namespace titleserver

#pragma once

#include "titleserver/AccountOperations.h"
#include "titleserver/AccountStore.h"
#include "titleserver/ApiCall.h"
#include "titleserver/Clock.h"
#include "titleserver/CurrencyStore.h"
#include "titleserver/DataOperations.h"
#include "titleserver/Database.h"
#include "titleserver/EconomyOperations.h"
#include "titleserver/HttpExchange.h"
#include "titleserver/MiscOperations.h"
#include "titleserver/PushStore.h"
#include "titleserver/RateLimiter.h"
#include "titleserver/ResetSchedule.h"
#include "titleserver/StatisticOperations.h"
#include "titleserver/StatisticStore.h"
#include "titleserver/TitleConfig.h"
#include "titleserver/UserDataStore.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace titleserver
{

// The PlayFab Client API of the title: checks each request as the hosted service does (method, path,
// size, content type, JSON, session ticket, rate), hands it to its operation (which checks its own fields)
// and wraps the answer or the refusal in PlayFab's envelope. Also serves /Local/CollectPushMessages for
// the local messaging stand-in. Called from the HTTP workers concurrently.
class ClientApi
{
public:
    using Log = std::function<void(std::string_view)>;

    ClientApi(const TitleConfig& config, const Clock& clock, Database& database, Log log);

    HttpResponse handle(const HttpRequest& request);

    // The push queue, for the service's own commands.
    const PushStore& push() const { return push_; }

private:
    struct Route
    {
        std::function<nlohmann::json(ApiCall&)> operation;
        bool needsSession;
    };

    nlohmann::json dispatch(const HttpRequest& request, const Route& route);

    const TitleConfig& config_;
    const Clock& clock_;
    Database& database_;
    Log log_;
    ResetSchedule schedule_;
    RateLimiter rateLimiter_;
    CurrencyStore currencies_;
    AccountStore accounts_;
    StatisticStore statistics_;
    UserDataStore userData_;
    PushStore push_;
    AccountOperations accountOperations_;
    StatisticOperations statisticOperations_;
    DataOperations dataOperations_;
    EconomyOperations economyOperations_;
    MiscOperations miscOperations_;
    std::unordered_map<std::string, Route> routes_;
};

} // namespace titleserver

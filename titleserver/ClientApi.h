#pragma once

#include "titleserver/AccountStore.h"
#include "titleserver/Clock.h"
#include "titleserver/CurrencyStore.h"
#include "titleserver/Database.h"
#include "titleserver/HttpExchange.h"
#include "titleserver/PushStore.h"
#include "titleserver/RateLimiter.h"
#include "titleserver/RequestFields.h"
#include "titleserver/ResetSchedule.h"
#include "titleserver/StatisticStore.h"
#include "titleserver/TitleConfig.h"
#include "titleserver/UserDataStore.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace titleserver
{

// The PlayFab Client API of the title: checks each request as the hosted service does (path, content type,
// title id, session ticket, rate, every field), runs the operation on the store and wraps the answer in
// PlayFab's envelope. Also serves /Local/CollectPushMessages for the local messaging stand-in. Called from
// the HTTP workers concurrently.
class ClientApi
{
public:
    using Log = std::function<void(std::string_view)>;

    ClientApi(const TitleConfig& config, const Clock& clock, Database& database, Log log);

    HttpResponse handle(const HttpRequest& request);

    // The stores, for the service's own commands.
    const PushStore& push() const { return push_; }

private:
    // Everything one operation needs about its request.
    struct Call
    {
        const nlohmann::json& body;
        RequestFields& fields;
        SqlConnection& db;
        std::string playerId;
        long long nowMs;
        long long period;
    };
    using Operation = nlohmann::json (ClientApi::*)(Call&);
    struct Route
    {
        Operation operation;
        bool needsSession;
    };

    nlohmann::json dispatch(const HttpRequest& request, const Route& route);
    void limitRate(const std::string& key);

    // Logins.
    nlohmann::json loginWithCustomId(Call& call);
    nlohmann::json loginWithAndroidDeviceId(Call& call);
    nlohmann::json loginWithGoogleAccount(Call& call);
    nlohmann::json loginResult(Call& call, const std::string& kind, const std::string& externalId,
                               const std::string& origination);
    std::string verifiedGoogleId(Call& call, const std::string& code);
    // Account.
    nlohmann::json linkGoogleAccount(Call& call);
    nlohmann::json unlinkAndroidDeviceId(Call& call);
    nlohmann::json getAccountInfo(Call& call);
    nlohmann::json updateUserTitleDisplayName(Call& call);
    // Statistics and leaderboards.
    nlohmann::json getPlayerStatistics(Call& call);
    nlohmann::json updatePlayerStatistics(Call& call);
    nlohmann::json getLeaderboard(Call& call);
    nlohmann::json getLeaderboardAroundPlayer(Call& call);
    std::string leaderboardStatistic(Call& call);
    int leaderboardCount(Call& call);
    nlohmann::json leaderboardResult(const std::string& statistic, nlohmann::json entries, long long nowMs) const;
    // Player data.
    nlohmann::json getUserData(Call& call);
    nlohmann::json updateUserData(Call& call);
    // Economy.
    nlohmann::json getUserInventory(Call& call);
    nlohmann::json addUserVirtualCurrency(Call& call);
    nlohmann::json subtractUserVirtualCurrency(Call& call);
    nlohmann::json changeCurrency(Call& call, bool add);
    nlohmann::json getCatalogItems(Call& call);
    // Misc.
    nlohmann::json getTime(Call& call);
    nlohmann::json androidDevicePushNotificationRegistration(Call& call);
    nlohmann::json collectPushMessages(Call& call);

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
    std::unordered_map<std::string, Route> routes_;
};

} // namespace titleserver

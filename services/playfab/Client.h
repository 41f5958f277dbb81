#pragma once

#include "services/playfab/AccountModels.h"
#include "services/playfab/ClientSettings.h"
#include "services/playfab/DataModels.h"
#include "services/playfab/EconomyModels.h"
#include "services/playfab/MiscModels.h"
#include "services/playfab/PlayFabError.h"
#include "services/playfab/StatisticModels.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace services::playfab
{

class HttpTransport;

// The game's PlayFab Client API: one method per operation, each sending its typed request and answering
// later through exactly one of its two callbacks. Nothing blocks: requests go out at once and poll(), called
// once per frame by the main loop, moves them on and runs the callbacks there, on the caller's thread. The
// session ticket of the last login is kept and sent as X-Authorization; it is never logged.
class Client
{
public:
    enum class LogLevel
    {
        Info,
        Error
    };
    using Log = std::function<void(LogLevel, std::string_view)>;
    template <typename Result> using Callback = std::function<void(const Result&)>;
    using ErrorCallback = std::function<void(const PlayFabError&)>;

    // Throws std::invalid_argument for settings that cannot work: no title id and no base URL, a title id
    // that is not letters and digits, a base URL that is neither https nor http on a loopback host.
    explicit Client(ClientSettings settings, Log log = {});
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client();

    // Frame loop.
    void poll();
    // Requests sent and not yet answered.
    int inFlight() const;

    // Session and settings.
    bool isLoggedIn() const { return !sessionTicket_.empty(); }
    // The PlayFabId of the last login, empty before one.
    const std::string& playFabId() const { return playFabId_; }
    const std::string& titleId() const { return settings_.titleId; }
    const std::string& baseUrl() const { return baseUrl_; }
    // Forgets the session; later calls go out without a ticket.
    void forgetSession();

    // Logins (no ticket needed; a success keeps the new session).
    void loginWithCustomID(LoginWithCustomIDRequest request, Callback<LoginResult> onSuccess,
                           ErrorCallback onError, std::any customData = {});
    void loginWithAndroidDeviceID(LoginWithAndroidDeviceIDRequest request, Callback<LoginResult> onSuccess,
                                  ErrorCallback onError, std::any customData = {});
    void loginWithGoogleAccount(LoginWithGoogleAccountRequest request, Callback<LoginResult> onSuccess,
                                ErrorCallback onError, std::any customData = {});
    // Account.
    void linkGoogleAccount(const LinkGoogleAccountRequest& request,
                           Callback<LinkGoogleAccountResult> onSuccess, ErrorCallback onError,
                           std::any customData = {});
    void unlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                               Callback<UnlinkAndroidDeviceIDResult> onSuccess, ErrorCallback onError,
                               std::any customData = {});
    void getAccountInfo(const GetAccountInfoRequest& request, Callback<GetAccountInfoResult> onSuccess,
                        ErrorCallback onError, std::any customData = {});
    void updateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                    Callback<UpdateUserTitleDisplayNameResult> onSuccess,
                                    ErrorCallback onError, std::any customData = {});
    // Statistics and leaderboards.
    void getPlayerStatistics(const GetPlayerStatisticsRequest& request,
                             Callback<GetPlayerStatisticsResult> onSuccess, ErrorCallback onError,
                             std::any customData = {});
    void updatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                Callback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError,
                                std::any customData = {});
    void getLeaderboard(const GetLeaderboardRequest& request, Callback<GetLeaderboardResult> onSuccess,
                        ErrorCallback onError, std::any customData = {});
    void getLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    Callback<GetLeaderboardAroundPlayerResult> onSuccess,
                                    ErrorCallback onError, std::any customData = {});
    // Player data.
    void getUserData(const GetUserDataRequest& request, Callback<GetUserDataResult> onSuccess,
                     ErrorCallback onError, std::any customData = {});
    void updateUserData(const UpdateUserDataRequest& request, Callback<UpdateUserDataResult> onSuccess,
                        ErrorCallback onError, std::any customData = {});
    // Economy.
    void getUserInventory(const GetUserInventoryRequest& request, Callback<GetUserInventoryResult> onSuccess,
                          ErrorCallback onError, std::any customData = {});
    void addUserVirtualCurrency(const AddUserVirtualCurrencyRequest& request,
                                Callback<ModifyUserVirtualCurrencyResult> onSuccess, ErrorCallback onError,
                                std::any customData = {});
    void subtractUserVirtualCurrency(const SubtractUserVirtualCurrencyRequest& request,
                                     Callback<ModifyUserVirtualCurrencyResult> onSuccess,
                                     ErrorCallback onError, std::any customData = {});
    void getCatalogItems(const GetCatalogItemsRequest& request, Callback<GetCatalogItemsResult> onSuccess,
                         ErrorCallback onError, std::any customData = {});
    // Misc.
    void getTime(const GetTimeRequest& request, Callback<GetTimeResult> onSuccess, ErrorCallback onError,
                 std::any customData = {});
    void androidDevicePushNotificationRegistration(
        const AndroidDevicePushNotificationRegistrationRequest& request,
        Callback<AndroidDevicePushNotificationRegistrationResult> onSuccess, ErrorCallback onError,
        std::any customData = {});

    // A result (or any request or record) as the JSON text the service sent, for the mirror records.
    template <typename Record> static std::string toJsonText(const Record& record)
    {
        nlohmann::json json = record;
        return json.dump();
    }

private:
    template <typename Result>
    void send(const char* operation, nlohmann::json body, bool withSession, Callback<Result> onSuccess,
              ErrorCallback onError, std::any customData);
    template <typename Request>
    void login(const char* operation, Request request, Callback<LoginResult> onSuccess, ErrorCallback onError,
               std::any customData);
    void fail(const ErrorCallback& onError, PlayFabError error);

    ClientSettings settings_;
    std::string baseUrl_;
    Log log_;
    std::unique_ptr<HttpTransport> transport_;
    std::string sessionTicket_;
    std::string playFabId_;
};

} // namespace services::playfab

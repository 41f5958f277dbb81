/*
 * Sends PlayFab client operations as JSON posts and turns each answer into a typed result or a
 * PlayFabError. The public operations pass their name, request and callbacks to send, the logins
 * by way of login, which fills in the title id. send hands the transport a reply handler that
 * later sorts the answer into success or a kind of failure. A successful login stores the session
 * ticket that later operations put in their headers, so a login must have been answered before
 * they are issued. Failures go through fail, which logs and then calls back.
 */
#include "services/playfab/Client.h"

#include "services/playfab/HttpTransport.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace services::playfab
{

namespace
{

constexpr const char* kSdkHeader = "X-PlayFabSDK: SidestrikeClient-0.1";

// Empty text gives false, although std::all_of alone would give true for it. The unsigned char
// parameter matters because std::isalnum is undefined for negative values, which a plain char can
// hold.
bool isAlphanumeric(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool isLoopbackHttp(const std::string& url)
{
    for (const char* prefix : {"http://127.0.0.1", "http://localhost", "http://[::1]"})
    {
        const std::string start = prefix;
        if (url.compare(0, start.size(), start) == 0 &&
            (url.size() == start.size() || url[start.size()] == ':' || url[start.size()] == '/'))
        {
            return true;
        }
    }
    return false;
}

// Gives the address that send builds on, or throws std::invalid_argument. A title id is checked
// even when a base URL is set, and a base URL takes precedence over the one made from the title
// id.
std::string resolveBaseUrl(const ClientSettings& settings)
{
    // An empty title id is let through here because a client with a base URL can do without one. A
    // filled one becomes part of a host name, so dots, slashes and the like are refused.
    if (!settings.titleId.empty() && !isAlphanumeric(settings.titleId))
    {
        throw std::invalid_argument("the PlayFab title id must be letters and digits");
    }
    if (settings.baseUrl.empty())
    {
        if (settings.titleId.empty())
        {
            throw std::invalid_argument("the PlayFab client needs a title id or a base URL");
        }
        return "https://" + settings.titleId + ".playfabapi.com";
    }
    std::string url = settings.baseUrl;
    while (!url.empty() && url.back() == '/')
    {
        url.pop_back();
    }
    if (url.compare(0, 8, "https://") != 0 && !isLoopbackHttp(url))
    {
        throw std::invalid_argument("the PlayFab base URL must be https, or http on a loopback address");
    }
    return url;
}

} // namespace

// Members are initialised in the order the class declares them, so settings_ must be declared
// before baseUrl_ and transport_, which read it. A bad title id or base URL makes the constructor
// throw.
Client::Client(ClientSettings settings, Log log)
    : settings_(std::move(settings)), baseUrl_(resolveBaseUrl(settings_)), log_(std::move(log)),
      transport_(std::make_unique<HttpTransport>(settings_.requestTimeout, settings_.connectTimeout,
                                                 settings_.caBundle))
{
}

// Defined here, where HttpTransport is a complete type, as std::unique_ptr needs in order to
// delete it.
Client::~Client() = default;

void Client::poll()
{
    transport_->poll();
}

int Client::inFlight() const
{
    return transport_->inFlight();
}

// Later calls go out without X-Authorization, since send leaves the header off when the ticket is
// empty. Requests already handed over keep the headers they were given, and a login answered
// afterwards fills both values again.
void Client::forgetSession()
{
    sessionTicket_.clear();
    playFabId_.clear();
}

// The one way out for every failure send's handler finds. Either the log or the callback may be
// empty; with both empty the error is dropped silently.
void Client::fail(const ErrorCallback& onError, PlayFabError error)
{
    if (log_)
    {
        log_(LogLevel::Error, "PlayFab " + error.summary());
    }
    if (onError)
    {
        onError(error);
    }
}

// Result is the type read from the answer's data and is normally deduced from onSuccess. The
// handler captures this, so the client must neither move nor be destroyed while the handler can
// still run. customData is not looked at; it comes back in the result or in the error.
template <typename Result>
void Client::send(const char* operation, nlohmann::json body, bool withSession, Callback<Result> onSuccess,
                  ErrorCallback onError, std::any customData)
{
    // The last header asks PlayFab to report its errors with HTTP status 200, which is why the
    // handler takes the outcome from the body's code and not from the HTTP status alone.
    std::vector<std::string> headers = {"Content-Type: application/json", "Accept: application/json",
                                        kSdkHeader, "X-ReportErrorAsSuccess: true"};
    // Without a ticket the request is still sent, only without the header, and the service decides
    // what to answer.
    if (withSession && !sessionTicket_.empty())
    {
        headers.push_back("X-Authorization: " + sessionTicket_);
    }
    const std::string name = operation;
    auto done = [this, name, onSuccess = std::move(onSuccess), onError = std::move(onError),
                 customData = std::move(customData)](const HttpTransport::Reply& reply)
    {
        PlayFabError error;
        error.operation = name;
        error.customData = customData;
        // No usable answer exists here, so the body is not parsed. Timeouts and other connection
        // failures share one errorCode and differ in the error text.
        if (!reply.failure.empty())
        {
            error.error = reply.timedOut ? "ConnectionTimeout" : "ConnectionError";
            error.errorCode = 2;
            error.errorMessage = reply.failure;
            fail(onError, std::move(error));
            return;
        }
        // The false argument turns off exceptions: bad JSON yields a discarded value, which is not
        // an object and so lands in the branch below together with valid JSON such as a list.
        const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
        // Set before the shape check so that a non-JSON answer keeps its status: an HTML page sent
        // with 502 is reported as JsonParseError with httpStatus 502.
        error.httpStatus = static_cast<int>(reply.status);
        if (!answer.is_object())
        {
            error.error = "JsonParseError";
            error.errorCode = 3;
            error.errorMessage = "The answer is not PlayFab's JSON";
            fail(onError, std::move(error));
            return;
        }
        try
        {
            // The body's code wins over the HTTP status, which only stands in when code is absent.
            // A reply with status 200 and {"code":400} counts as 400.
            const int code = answer.value("code", static_cast<int>(reply.status));
            // All three conditions are needed. {"code":200} without data falls through and is
            // reported as UnknownError with errorCode 1.
            if (code == 200 && answer.contains("data") && !answer.contains("error"))
            {
                Result result = answer.at("data").get<Result>();
                result.customData = error.customData;
                // if constexpr keeps this block out of the other result types, which need not have
                // these members. It runs before onSuccess, so that callback can already issue
                // calls that need the session.
                if constexpr (std::is_same_v<Result, LoginResult>)
                {
                    sessionTicket_ = result.sessionTicket.value_or("");
                    playFabId_ = result.playFabId.value_or("");
                }
                if (onSuccess)
                {
                    onSuccess(result);
                }
                return;
            }
            error.httpStatus = code;
            error.error = answer.value("error", std::string("UnknownError"));
            error.errorCode = answer.value("errorCode", 1);
            error.errorMessage = answer.value("errorMessage", std::string());
            error.retryAfterSeconds = answer.value("retryAfterSeconds", 0);
            // Absent or null details are skipped. An object whose values are not lists of strings
            // throws, and the catch below then replaces the error's name, code and message.
            if (answer.contains("errorDetails") && answer["errorDetails"].is_object())
            {
                error.errorDetails =
                    answer["errorDetails"].get<std::map<std::string, std::vector<std::string>>>();
            }
        }
        catch (const nlohmann::json::exception& problem)
        {
            // Reached when a field has the wrong type or the data does not fit Result. httpStatus
            // and whatever else was filled before the exception stay as they are.
            error.error = "JsonParseError";
            error.errorCode = 3;
            error.errorMessage = std::string("The answer does not have PlayFab's shape: ") + problem.what();
        }
        fail(onError, std::move(error));
    };
    transport_->post(baseUrl_ + "/Client/" + name, headers, body.dump(), std::move(done));
}

// Works on its own copy of the request, so filling the title id does not touch the caller's.
// withSession is false, so a ticket from an earlier login is not sent along.
template <typename Request>
void Client::login(const char* operation, Request request, Callback<LoginResult> onSuccess,
                   ErrorCallback onError, std::any customData)
{
    // Only an unset title id is replaced; one set to empty text is sent as it stands.
    if (!request.titleId)
    {
        request.titleId = settings_.titleId;
    }
    send<LoginResult>(operation, request, false, std::move(onSuccess), std::move(onError),
                      std::move(customData));
}

// The name given here becomes both the last part of the URL and PlayFabError::operation, so it
// must match the service's spelling exactly.
void Client::loginWithCustomID(LoginWithCustomIDRequest request, Callback<LoginResult> onSuccess,
                               ErrorCallback onError, std::any customData)
{
    login("LoginWithCustomID", std::move(request), std::move(onSuccess), std::move(onError),
          std::move(customData));
}

void Client::loginWithAndroidDeviceID(LoginWithAndroidDeviceIDRequest request,
                                      Callback<LoginResult> onSuccess, ErrorCallback onError,
                                      std::any customData)
{
    login("LoginWithAndroidDeviceID", std::move(request), std::move(onSuccess), std::move(onError),
          std::move(customData));
}

void Client::loginWithGoogleAccount(LoginWithGoogleAccountRequest request, Callback<LoginResult> onSuccess,
                                    ErrorCallback onError, std::any customData)
{
    login("LoginWithGoogleAccount", std::move(request), std::move(onSuccess), std::move(onError),
          std::move(customData));
}

void Client::linkGoogleAccount(const LinkGoogleAccountRequest& request,
                               Callback<LinkGoogleAccountResult> onSuccess, ErrorCallback onError,
                               std::any customData)
{
    // The request becomes JSON through its to_json during this call, so the caller's object need
    // not outlive it. The callback's type fixes Result.
    send("LinkGoogleAccount", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

void Client::unlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                                   Callback<UnlinkAndroidDeviceIDResult> onSuccess, ErrorCallback onError,
                                   std::any customData)
{
    send("UnlinkAndroidDeviceID", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

void Client::getAccountInfo(const GetAccountInfoRequest& request, Callback<GetAccountInfoResult> onSuccess,
                            ErrorCallback onError, std::any customData)
{
    send("GetAccountInfo", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

void Client::updateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                        Callback<UpdateUserTitleDisplayNameResult> onSuccess,
                                        ErrorCallback onError, std::any customData)
{
    send("UpdateUserTitleDisplayName", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

void Client::getPlayerStatistics(const GetPlayerStatisticsRequest& request,
                                 Callback<GetPlayerStatisticsResult> onSuccess, ErrorCallback onError,
                                 std::any customData)
{
    send("GetPlayerStatistics", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

void Client::updatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                    Callback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError,
                                    std::any customData)
{
    send("UpdatePlayerStatistics", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

void Client::getLeaderboard(const GetLeaderboardRequest& request, Callback<GetLeaderboardResult> onSuccess,
                            ErrorCallback onError, std::any customData)
{
    send("GetLeaderboard", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

void Client::getLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                        Callback<GetLeaderboardAroundPlayerResult> onSuccess,
                                        ErrorCallback onError, std::any customData)
{
    send("GetLeaderboardAroundPlayer", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

void Client::getUserData(const GetUserDataRequest& request, Callback<GetUserDataResult> onSuccess,
                         ErrorCallback onError, std::any customData)
{
    send("GetUserData", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

void Client::updateUserData(const UpdateUserDataRequest& request, Callback<UpdateUserDataResult> onSuccess,
                            ErrorCallback onError, std::any customData)
{
    send("UpdateUserData", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

void Client::getUserInventory(const GetUserInventoryRequest& request,
                              Callback<GetUserInventoryResult> onSuccess, ErrorCallback onError,
                              std::any customData)
{
    send("GetUserInventory", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

// Shares its result type with subtractUserVirtualCurrency, so only the operation name and the
// request type tell the two apart.
void Client::addUserVirtualCurrency(const AddUserVirtualCurrencyRequest& request,
                                    Callback<ModifyUserVirtualCurrencyResult> onSuccess,
                                    ErrorCallback onError, std::any customData)
{
    send("AddUserVirtualCurrency", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

void Client::subtractUserVirtualCurrency(const SubtractUserVirtualCurrencyRequest& request,
                                         Callback<ModifyUserVirtualCurrencyResult> onSuccess,
                                         ErrorCallback onError, std::any customData)
{
    send("SubtractUserVirtualCurrency", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

void Client::getCatalogItems(const GetCatalogItemsRequest& request, Callback<GetCatalogItemsResult> onSuccess,
                             ErrorCallback onError, std::any customData)
{
    send("GetCatalogItems", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

void Client::getTime(const GetTimeRequest& request, Callback<GetTimeResult> onSuccess, ErrorCallback onError,
                     std::any customData)
{
    // Passes true like the other non-login operations, but the call also goes out before a login,
    // just without the ticket.
    send("GetTime", request, true, std::move(onSuccess), std::move(onError), std::move(customData));
}

// Uses the stored session ticket, so issue it after a login has been answered if the registration
// is to carry the player's session.
void Client::androidDevicePushNotificationRegistration(
    const AndroidDevicePushNotificationRegistrationRequest& request,
    Callback<AndroidDevicePushNotificationRegistrationResult> onSuccess, ErrorCallback onError,
    std::any customData)
{
    send("AndroidDevicePushNotificationRegistration", request, true, std::move(onSuccess), std::move(onError),
         std::move(customData));
}

} // namespace services::playfab

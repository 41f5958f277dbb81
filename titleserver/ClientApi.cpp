#include "titleserver/ClientApi.h"

#include "titleserver/ApiError.h"
#include "titleserver/AuthCode.h"
#include "titleserver/Crypto.h"
#include "titleserver/SqlError.h"
#include "titleserver/TimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>

namespace titleserver
{

namespace
{

using nlohmann::json;

constexpr std::size_t kIdLength = 100;
constexpr std::size_t kTokenLength = 4096;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isJsonContentType(const std::string& contentType)
{
    return trim(lower(contentType.substr(0, contentType.find(';')))) == "application/json";
}

// Characters of a UTF-8 string (the parser has already refused malformed UTF-8).
std::size_t characterCount(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xc0) != 0x80; }));
}

HttpResponse envelope(int status, json body, bool reportErrorAsSuccess)
{
    HttpResponse response;
    response.status = reportErrorAsSuccess ? 200 : status;
    response.body = body.dump();
    return response;
}

HttpResponse errorResponse(const ApiError& error, bool reportErrorAsSuccess)
{
    json body = {{"code", error.httpStatus()},
                 {"status", ApiError::statusText(error.httpStatus())},
                 {"error", error.name()},
                 {"errorCode", error.errorCode()},
                 {"errorMessage", error.what()}};
    if (!error.details().empty())
    {
        body["errorDetails"] = error.details();
    }
    if (error.retryAfterSeconds() > 0)
    {
        body["retryAfterSeconds"] = error.retryAfterSeconds();
    }
    HttpResponse response = envelope(error.httpStatus(), body, reportErrorAsSuccess);
    if (error.retryAfterSeconds() > 0)
    {
        response.headers.emplace_back("Retry-After", std::to_string(error.retryAfterSeconds()));
    }
    return response;
}

ApiError unknownStatistic(const std::string& field, const std::string& name)
{
    return ApiError("StatisticNotFound", "The title has no statistic " + name,
                    {{field, {"Unknown statistic " + name + "."}}});
}

} // namespace

ClientApi::ClientApi(const TitleConfig& config, const Clock& clock, Database& database, Log log)
    : config_(config), clock_(clock), database_(database), log_(std::move(log)), schedule_(config.dailyReset),
      rateLimiter_(config.rateLimit, clock), currencies_(config), accounts_(config, currencies_),
      statistics_(config, schedule_)
{
    routes_ = {
        {"/Client/LoginWithCustomID", {&ClientApi::loginWithCustomId, false}},
        {"/Client/LoginWithAndroidDeviceID", {&ClientApi::loginWithAndroidDeviceId, false}},
        {"/Client/LoginWithGoogleAccount", {&ClientApi::loginWithGoogleAccount, false}},
        {"/Client/LinkGoogleAccount", {&ClientApi::linkGoogleAccount, true}},
        {"/Client/UnlinkAndroidDeviceID", {&ClientApi::unlinkAndroidDeviceId, true}},
        {"/Client/GetAccountInfo", {&ClientApi::getAccountInfo, true}},
        {"/Client/UpdateUserTitleDisplayName", {&ClientApi::updateUserTitleDisplayName, true}},
        {"/Client/GetPlayerStatistics", {&ClientApi::getPlayerStatistics, true}},
        {"/Client/UpdatePlayerStatistics", {&ClientApi::updatePlayerStatistics, true}},
        {"/Client/GetUserData", {&ClientApi::getUserData, true}},
        {"/Client/UpdateUserData", {&ClientApi::updateUserData, true}},
        {"/Client/GetUserInventory", {&ClientApi::getUserInventory, true}},
        {"/Client/AddUserVirtualCurrency", {&ClientApi::addUserVirtualCurrency, true}},
        {"/Client/SubtractUserVirtualCurrency", {&ClientApi::subtractUserVirtualCurrency, true}},
        {"/Client/GetCatalogItems", {&ClientApi::getCatalogItems, true}},
        {"/Client/GetLeaderboard", {&ClientApi::getLeaderboard, true}},
        {"/Client/GetLeaderboardAroundPlayer", {&ClientApi::getLeaderboardAroundPlayer, true}},
        {"/Client/GetTime", {&ClientApi::getTime, true}},
        {"/Client/AndroidDevicePushNotificationRegistration",
         {&ClientApi::androidDevicePushNotificationRegistration, true}},
        {"/Local/CollectPushMessages", {&ClientApi::collectPushMessages, false}},
    };
}

HttpResponse ClientApi::handle(const HttpRequest& request)
{
    try
    {
        if (request.method != "POST")
        {
            ApiError error("InvalidRequest", "Every API call is a POST");
            error.setHttpStatus(405);
            throw error;
        }
        const auto route = routes_.find(request.path);
        if (route == routes_.end())
        {
            throw ApiError("InvalidAPIEndpoint", "No API at " + request.path);
        }
        if (request.bodyTooLarge)
        {
            ApiError error("InvalidRequest",
                           fmt::format("The request body is larger than {} bytes", config_.limits.maxBodyBytes));
            error.setHttpStatus(413);
            throw error;
        }
        if (!isJsonContentType(request.contentType))
        {
            throw ApiError("InvalidContentType", "Content-Type must be application/json");
        }
        json data = dispatch(request, route->second);
        return envelope(200, {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}, false);
    }
    catch (const ApiError& error)
    {
        return errorResponse(error, request.reportErrorAsSuccess);
    }
    catch (const SqlError& error)
    {
        if (log_)
        {
            log_(fmt::format("{} failed in the store: {}", request.path, error.what()));
        }
        if (error.busy())
        {
            return errorResponse(ApiError("ServiceUnavailable", "The store is busy; try again"),
                                 request.reportErrorAsSuccess);
        }
        return errorResponse(ApiError("InternalServerError", "The store failed"), request.reportErrorAsSuccess);
    }
    catch (const std::exception& error)
    {
        if (log_)
        {
            log_(fmt::format("{} failed: {}", request.path, error.what()));
        }
        return errorResponse(ApiError("InternalServerError", "The service failed"), request.reportErrorAsSuccess);
    }
}

json ClientApi::dispatch(const HttpRequest& request, const Route& route)
{
    json body = request.body.empty() ? json::object() : json::parse(request.body, nullptr, false);
    if (body.is_discarded())
    {
        throw ApiError("InvalidRequest", "The request body is not valid JSON");
    }
    if (!body.is_object())
    {
        throw ApiError("InvalidRequest", "The request body must be a JSON object");
    }
    const long long nowMs = TimeText::toUnixMs(clock_.now());
    const long long period = schedule_.periodAt(nowMs);
    auto db = database_.acquire();
    RequestFields fields(body);
    Call call{body, fields, *db, "", nowMs, period};
    if (route.needsSession)
    {
        if (request.authorization.empty())
        {
            throw ApiError("NotAuthenticated", "This API needs a session ticket in X-Authorization");
        }
        const auto session = accounts_.session(*db, request.authorization, nowMs);
        if (!session)
        {
            throw ApiError("InvalidSessionTicket", "The session ticket is not valid or has expired");
        }
        call.playerId = session->playerId;
        limitRate(call.playerId);
        if (session->resetPeriod < period)
        {
            statistics_.resetIfDue(*db, call.playerId, period, nowMs);
        }
    }
    return (this->*route.operation)(call);
}

void ClientApi::limitRate(const std::string& key)
{
    if (const int wait = rateLimiter_.take(key))
    {
        ApiError error("APIClientRequestRateLimitExceeded",
                       "The client has exceeded the maximum API request rate and is being throttled");
        error.setRetryAfterSeconds(wait);
        throw error;
    }
}

// ---- Logins ----

json ClientApi::loginWithCustomId(Call& call)
{
    const std::string customId = call.fields.requiredString("CustomId", kIdLength);
    return loginResult(call, "custom", customId, "CustomId");
}

json ClientApi::loginWithAndroidDeviceId(Call& call)
{
    const std::string deviceId = call.fields.requiredString("AndroidDeviceId", kIdLength);
    call.fields.optionalString("AndroidDevice", kIdLength);
    call.fields.optionalString("OS", kIdLength);
    return loginResult(call, "android", deviceId, "Android");
}

json ClientApi::loginWithGoogleAccount(Call& call)
{
    const std::string code = call.fields.requiredString("ServerAuthCode", kTokenLength);
    call.fields.optionalBool("SetEmail");
    const std::string titleId = call.fields.requiredString("TitleId", kIdLength);
    call.fields.finish();
    if (titleId != config_.titleId)
    {
        throw ApiError("InvalidTitleId", "The TitleId is not this title's", {{"TitleId", {"Unknown title."}}});
    }
    return loginResult(call, "google", verifiedGoogleId(call, code), "Google");
}

std::string ClientApi::verifiedGoogleId(Call& call, const std::string& code)
{
    const auto googleId = AuthCode::verify(config_.googleAuthCodeKey, code, clock_.now(),
                                           std::chrono::seconds(config_.authCodeMaxAgeSeconds));
    if (!googleId)
    {
        throw ApiError("InvalidGoogleToken", "The server auth code is not valid",
                       {{"ServerAuthCode", {"Not a valid code."}}});
    }
    const long long expiresMs = call.nowMs + (config_.authCodeMaxAgeSeconds + 60) * 1000LL;
    if (!accounts_.consumeAuthCode(call.db, code, expiresMs, call.nowMs))
    {
        throw ApiError("InvalidGoogleToken", "The server auth code was used before",
                       {{"ServerAuthCode", {"This code was used before."}}});
    }
    return *googleId;
}

json ClientApi::loginResult(Call& call, const std::string& kind, const std::string& externalId,
                            const std::string& origination)
{
    const std::string titleId = call.fields.requiredString("TitleId", kIdLength);
    const bool createAccount = call.fields.optionalBool("CreateAccount").value_or(false);
    call.fields.finish();
    if (titleId != config_.titleId)
    {
        throw ApiError("InvalidTitleId", "The TitleId is not this title's", {{"TitleId", {"Unknown title."}}});
    }
    limitRate("login:" + kind + ":" + externalId);
    const AccountStore::Login login =
        accounts_.login(call.db, kind, externalId, origination, createAccount, call.nowMs, call.period);
    const long long entityExpiresMs = call.nowMs + 24 * 3600000LL;
    return {{"SessionTicket", login.sessionTicket},
            {"PlayFabId", login.playerId},
            {"NewlyCreated", login.newlyCreated},
            {"LastLoginTime",
             login.previousLoginMs ? TimeText::formatMs(*login.previousLoginMs) : TimeText::minValue()},
            {"EntityToken",
             {{"EntityToken", Crypto::randomHex(32)},
              {"TokenExpiration", TimeText::formatMs(entityExpiresMs)},
              {"Entity",
               {{"Id", login.entityId}, {"Type", "title_player_account"}, {"TypeString", "title_player_account"}}}}},
            {"SettingsForUser", {{"NeedsAttribution", false}, {"GatherDeviceInfo", false}, {"GatherFocusInfo", false}}},
            {"TreatmentAssignment", {{"Variants", json::array()}, {"Variables", json::array()}}}};
}

// ---- Account ----

json ClientApi::linkGoogleAccount(Call& call)
{
    const bool hasCode = call.body.contains("ServerAuthCode") && !call.body["ServerAuthCode"].is_null();
    const std::string code = call.fields.requiredString("ServerAuthCode", kTokenLength);
    const bool forceLink = call.fields.optionalBool("ForceLink").value_or(false);
    if (!hasCode && call.body.contains("AccessToken"))
    {
        throw ApiError("InvalidGoogleToken", "Access tokens are not accepted; send a ServerAuthCode");
    }
    call.fields.finish();
    accounts_.linkGoogle(call.db, call.playerId, verifiedGoogleId(call, code), forceLink, call.nowMs);
    return json::object();
}

json ClientApi::unlinkAndroidDeviceId(Call& call)
{
    const auto deviceId = call.fields.optionalString("AndroidDeviceId", kIdLength);
    call.fields.finish();
    accounts_.unlinkDevice(call.db, call.playerId, deviceId && !deviceId->empty() ? deviceId : std::nullopt);
    return json::object();
}

json ClientApi::getAccountInfo(Call& call)
{
    const auto playFabId = call.fields.optionalString("PlayFabId", kIdLength);
    const auto username = call.fields.optionalString("Username", kIdLength);
    const auto email = call.fields.optionalString("Email", kIdLength);
    const auto displayName = call.fields.optionalString("TitleDisplayName", kIdLength);
    call.fields.finish();
    std::optional<std::string> target = call.playerId;
    if (playFabId && !playFabId->empty())
    {
        target = accounts_.playerById(call.db, *playFabId);
    }
    else if ((username && !username->empty()) || (email && !email->empty()))
    {
        // Accounts of this title have neither user names nor e-mail addresses.
        target.reset();
    }
    else if (displayName && !displayName->empty())
    {
        target = accounts_.playerByDisplayName(call.db, *displayName);
    }
    if (!target)
    {
        throw ApiError("AccountNotFound", "No such account");
    }
    if (*target != call.playerId)
    {
        throw ApiError("NotAuthorizedByTitle", "A player may read only their own account");
    }
    return {{"AccountInfo", accounts_.accountInfo(call.db, call.playerId)}};
}

json ClientApi::updateUserTitleDisplayName(Call& call)
{
    const std::string name = call.fields.requiredString("DisplayName", 200);
    if (!call.fields.hasProblems())
    {
        const std::size_t length = characterCount(name);
        const bool control = std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
        if (length < 3 || length > 25)
        {
            call.fields.problem("DisplayName", "The DisplayName must have 3 to 25 characters.");
        }
        else if (control || trim(name) != name)
        {
            call.fields.problem("DisplayName", "The DisplayName may not hold control characters or surrounding spaces.");
        }
    }
    call.fields.finish();
    accounts_.setDisplayName(call.db, call.playerId, name);
    return {{"DisplayName", name}};
}

// ---- Statistics and leaderboards ----

json ClientApi::getPlayerStatistics(Call& call)
{
    auto names = call.fields.optionalStringList("StatisticNames", config_.statistics.size() + 100, 128);
    const json* versions = call.fields.optionalArray("StatisticNameVersions");
    std::optional<std::vector<std::string>> versionNames;
    if (versions && !names)
    {
        versionNames.emplace();
        for (const json& item : *versions)
        {
            if (!item.is_object() || !item.contains("StatisticName") || !item["StatisticName"].is_string() ||
                !item.contains("Version") || !item["Version"].is_number_unsigned())
            {
                call.fields.problem("StatisticNameVersions", "Every entry needs a StatisticName and a Version.");
                break;
            }
            // Statistics of this title are never versioned: only version 0 exists.
            if (item["Version"].get<std::uint64_t>() == 0)
            {
                versionNames->push_back(item["StatisticName"].get<std::string>());
            }
        }
    }
    call.fields.finish();
    for (const auto* list : {&names, &versionNames})
    {
        for (const std::string& name : list->value_or(std::vector<std::string>{}))
        {
            if (!config_.statistic(name))
            {
                throw unknownStatistic(list == &names ? "StatisticNames" : "StatisticNameVersions", name);
            }
        }
    }
    return {{"Statistics", statistics_.values(call.db, call.playerId, names ? names : versionNames)}};
}

json ClientApi::updatePlayerStatistics(Call& call)
{
    if (!config_.clientAccess.postStatistics)
    {
        throw ApiError("APINotEnabledForGameClientAccess", "The title does not let clients post statistics");
    }
    const json* list = call.fields.optionalArray("Statistics");
    if (!list && !call.fields.hasProblems())
    {
        call.fields.problem("Statistics", "The Statistics field is required.");
    }
    std::vector<StatisticStore::Update> updates;
    if (list)
    {
        for (const json& item : *list)
        {
            if (!item.is_object())
            {
                call.fields.problem("Statistics", "Every entry must be an object.");
                break;
            }
            RequestFields entry(item);
            const std::string name = entry.requiredString("StatisticName", 128);
            const long long value = entry.requiredInteger("Value", INT_MIN, INT_MAX);
            const auto version = entry.optionalInteger("Version", 0, UINT32_MAX);
            if (entry.hasProblems())
            {
                call.fields.problem("Statistics", "Every entry needs a StatisticName and a 32-bit Value.");
                break;
            }
            if (!config_.statistic(name))
            {
                throw unknownStatistic("Statistics", name);
            }
            if (version && *version != 0)
            {
                throw ApiError("StatisticVersionInvalid", "Statistic " + name + " has only version 0");
            }
            if (std::any_of(updates.begin(), updates.end(), [&](const auto& u) { return u.name == name; }))
            {
                throw ApiError("DuplicateStatisticName", "Statistic " + name + " is listed twice");
            }
            updates.push_back({name, value});
        }
    }
    call.fields.finish();
    statistics_.update(call.db, call.playerId, updates, call.nowMs);
    return json::object();
}

std::string ClientApi::leaderboardStatistic(Call& call)
{
    const std::string name = call.fields.requiredString("StatisticName", 128);
    const bool specific = call.fields.optionalBool("UseSpecificVersion").value_or(false);
    const auto version = call.fields.optionalInteger("Version", INT_MIN, INT_MAX);
    call.fields.optionalObject("ProfileConstraints");
    call.fields.finish();
    if (!config_.statistic(name))
    {
        throw unknownStatistic("StatisticName", name);
    }
    if (specific && version.value_or(0) != 0)
    {
        throw ApiError("LeaderboardVersionNotAvailable", "Statistic " + name + " has only version 0");
    }
    return name;
}

int ClientApi::leaderboardCount(Call& call)
{
    return static_cast<int>(call.fields.optionalInteger("MaxResultsCount", 1, 100).value_or(10));
}

json ClientApi::leaderboardResult(const std::string& statistic, json entries, long long nowMs) const
{
    json result = {{"Leaderboard", std::move(entries)}, {"Version", 0}};
    if (config_.isDailyStatistic(statistic))
    {
        result["NextReset"] = TimeText::formatMs(schedule_.nextBoundaryMs(nowMs));
    }
    return result;
}

json ClientApi::getLeaderboard(Call& call)
{
    const long long start = call.fields.requiredInteger("StartPosition", 0, INT_MAX);
    const int count = leaderboardCount(call);
    const std::string name = leaderboardStatistic(call);
    return leaderboardResult(name, statistics_.top(call.db, name, start, count, call.period), call.nowMs);
}

json ClientApi::getLeaderboardAroundPlayer(Call& call)
{
    const auto playFabId = call.fields.optionalString("PlayFabId", kIdLength);
    const int count = leaderboardCount(call);
    const std::string name = leaderboardStatistic(call);
    const std::string centre = playFabId && !playFabId->empty() ? *playFabId : call.playerId;
    return leaderboardResult(name, statistics_.around(call.db, name, centre, count, call.period), call.nowMs);
}

// ---- Player data ----

json ClientApi::getUserData(Call& call)
{
    const auto keys = call.fields.optionalStringList("Keys", 1000, config_.limits.userDataKeyLength);
    const auto playFabId = call.fields.optionalString("PlayFabId", kIdLength);
    const auto ifChanged = call.fields.optionalInteger("IfChangedFromDataVersion", 0, UINT32_MAX);
    call.fields.finish();
    if (playFabId && !playFabId->empty() && *playFabId != call.playerId)
    {
        throw ApiError("NotAuthorizedByTitle", "A player may read only their own data",
                       {{"PlayFabId", {"Only your own PlayFabId is allowed."}}});
    }
    return userData_.read(call.db, call.playerId, keys, ifChanged);
}

json ClientApi::updateUserData(Call& call)
{
    const json* data = call.fields.optionalObject("Data");
    auto removals = call.fields.optionalStringList("KeysToRemove", 1000, 1000);
    const std::string permission = call.fields.optionalString("Permission", 16).value_or("Private");
    if (permission != "Private" && permission != "Public")
    {
        call.fields.problem("Permission", "The Permission must be Private or Public.");
    }
    std::map<std::string, std::optional<std::string>> writes;
    if (data)
    {
        for (const auto& [key, value] : data->items())
        {
            if (!value.is_string() && !value.is_null())
            {
                call.fields.problem("Data", "Every value must be a string, or null to delete the key.");
                break;
            }
            writes[trim(key)] = value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
        }
    }
    call.fields.finish();
    std::vector<std::string> removeKeys;
    for (const std::string& key : removals.value_or(std::vector<std::string>{}))
    {
        removeKeys.push_back(trim(key));
    }
    if (writes.size() + removeKeys.size() > static_cast<std::size_t>(config_.limits.userDataKeysPerUpdate))
    {
        throw ApiError("TooManyKeys",
                       fmt::format("At most {} keys may change in one update", config_.limits.userDataKeysPerUpdate));
    }
    auto checkKey = [&](const std::string& key, const char* field)
    {
        if (key.empty() || key[0] == '!')
        {
            throw ApiError("InvalidParams", "Invalid input parameters",
                           {{field, {"Keys may not be empty or start with '!'."}}});
        }
        if (key.size() > static_cast<std::size_t>(config_.limits.userDataKeyLength))
        {
            throw ApiError("KeyLengthExceeded",
                           fmt::format("Keys may have at most {} characters", config_.limits.userDataKeyLength));
        }
    };
    for (const auto& [key, value] : writes)
    {
        checkKey(key, "Data");
        if (value && value->size() > config_.limits.userDataValueBytes)
        {
            throw ApiError("DataLengthExceeded",
                           fmt::format("Values may have at most {} bytes", config_.limits.userDataValueBytes));
        }
    }
    for (const std::string& key : removeKeys)
    {
        checkKey(key, "KeysToRemove");
    }
    return {{"DataVersion", userData_.write(call.db, call.playerId, writes, removeKeys, permission, call.nowMs)}};
}

// ---- Economy ----

json ClientApi::getUserInventory(Call& call)
{
    call.fields.finish();
    return currencies_.inventory(call.db, call.playerId, call.nowMs);
}

json ClientApi::addUserVirtualCurrency(Call& call)
{
    if (!config_.clientAccess.addCurrency)
    {
        throw ApiError("APINotEnabledForGameClientAccess", "The title does not let clients add virtual currency");
    }
    return changeCurrency(call, true);
}

json ClientApi::subtractUserVirtualCurrency(Call& call)
{
    if (!config_.clientAccess.subtractCurrency)
    {
        throw ApiError("APINotEnabledForGameClientAccess",
                       "The title does not let clients subtract virtual currency");
    }
    return changeCurrency(call, false);
}

json ClientApi::changeCurrency(Call& call, bool add)
{
    const std::string code = call.fields.requiredString("VirtualCurrency", 16);
    const long long amount = call.fields.requiredInteger("Amount", 0, INT_MAX);
    call.fields.finish();
    const CurrencyStore::Change change =
        currencies_.change(call.db, call.playerId, code, add ? amount : -amount, call.nowMs);
    return {{"PlayFabId", call.playerId},
            {"VirtualCurrency", code},
            {"BalanceChange", change.balanceChange},
            {"Balance", change.balance}};
}

json ClientApi::getCatalogItems(Call& call)
{
    const std::string version = call.fields.optionalString("CatalogVersion", kIdLength).value_or(config_.catalogVersion);
    call.fields.finish();
    json catalog = json::array();
    if (version == config_.catalogVersion)
    {
        for (const json& configured : config_.catalogItems)
        {
            json item = {{"CatalogVersion", version},     {"CanBecomeCharacter", false}, {"IsStackable", false},
                         {"IsTradable", false},           {"IsLimitedEdition", false},   {"InitialLimitedEditionCount", 0}};
            item.update(configured);
            catalog.push_back(std::move(item));
        }
    }
    return {{"Catalog", catalog}};
}

// ---- Misc ----

json ClientApi::getTime(Call& call)
{
    call.fields.finish();
    return {{"Time", TimeText::formatMs(call.nowMs)}};
}

json ClientApi::androidDevicePushNotificationRegistration(Call& call)
{
    const std::string token = call.fields.requiredString("DeviceToken", kTokenLength);
    const bool confirm = call.fields.optionalBool("SendPushNotificationConfirmation").value_or(false);
    const std::string message = call.fields.optionalString("ConfirmationMessage", 1024).value_or("");
    call.fields.finish();
    push_.registerToken(call.db, call.playerId, token, call.nowMs);
    if (confirm)
    {
        push_.queue(call.db, call.playerId, "", message, json::object(), call.nowMs);
    }
    return json::object();
}

json ClientApi::collectPushMessages(Call& call)
{
    const std::string token = call.fields.requiredString("DeviceToken", kTokenLength);
    call.fields.finish();
    limitRate("push:" + token);
    return {{"Messages", push_.collect(call.db, token)}};
}

} // namespace titleserver

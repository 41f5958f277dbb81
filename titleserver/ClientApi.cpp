/*
 * Routes each API request to its operation and turns the result, or whatever was thrown, into one
 * JSON envelope. handle makes the checks that need no body, and dispatch parses the body, takes a
 * connection, resolves the session and runs the operation. Refusals travel as ApiError exceptions
 * from any depth up to handle, which is the one place that builds error responses. The route table
 * is filled in the constructor and only read afterwards, so concurrent calls share it without a
 * lock.
 */
#include "titleserver/ClientApi.h"

#include "titleserver/ApiError.h"
#include "titleserver/SqlError.h"
#include "titleserver/TimeText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fmt/format.h>
#include <set>

namespace titleserver
{

namespace
{

using nlohmann::json;

std::string lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Compares only the media type: "Application/JSON; charset=utf-8" is cut at the semicolon, lowered
// and trimmed before the comparison. Without a semicolon, find returns npos and the whole text is
// used.
bool isJsonContentType(const std::string& contentType)
{
    return RequestFields::trim(lower(contentType.substr(0, contentType.find(';')))) == "application/json";
}

// With reportErrorAsSuccess the HTTP status becomes 200, but the body is left as it is, so its
// "code" field still carries the real status.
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
    // errorDetails and retryAfterSeconds appear only when they hold something; clients must treat
    // both as optional.
    if (!error.details().empty())
    {
        body["errorDetails"] = error.details();
    }
    if (error.retryAfterSeconds() > 0)
    {
        body["retryAfterSeconds"] = error.retryAfterSeconds();
    }
    HttpResponse response = envelope(error.httpStatus(), body, reportErrorAsSuccess);
    // The header is added to the finished response, so it is sent even when the status was turned
    // into 200.
    if (error.retryAfterSeconds() > 0)
    {
        response.headers.emplace_back("Retry-After", std::to_string(error.retryAfterSeconds()));
    }
    return response;
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// schedule, limiter and stores must stay declared ahead of the operations that receive them, and
// currencies_ ahead of accounts_, which keeps a reference to it.
ClientApi::ClientApi(const TitleConfig& config, const Clock& clock, Database& database, Log log)
    : config_(config), clock_(clock), database_(database), log_(std::move(log)), schedule_(config.dailyReset),
      rateLimiter_(config.rateLimit, clock), currencies_(config), accounts_(config, currencies_),
      statistics_(config, schedule_), accountOperations_(config, clock, rateLimiter_, accounts_),
      statisticOperations_(config, schedule_, statistics_), dataOperations_(config, userData_),
      economyOperations_(config, currencies_), miscOperations_(rateLimiter_, push_)
{
    // The flag after each operation is needsSession. It is false for the three logins, whose
    // callers have no ticket yet, and for the local push collection; those operations start with
    // an empty playerId. The lambdas capture this, so a copied or moved ClientApi would hold
    // routes that call the old object.
    routes_ = {
        {"/Client/LoginWithCustomID",
         {[this](ApiCall& call) { return accountOperations_.loginWithCustomId(call); }, false}},
        {"/Client/LoginWithAndroidDeviceID",
         {[this](ApiCall& call) { return accountOperations_.loginWithAndroidDeviceId(call); }, false}},
        {"/Client/LoginWithGoogleAccount",
         {[this](ApiCall& call) { return accountOperations_.loginWithGoogleAccount(call); }, false}},
        {"/Client/LinkGoogleAccount",
         {[this](ApiCall& call) { return accountOperations_.linkGoogleAccount(call); }, true}},
        {"/Client/UnlinkAndroidDeviceID",
         {[this](ApiCall& call) { return accountOperations_.unlinkAndroidDeviceId(call); }, true}},
        {"/Client/GetAccountInfo",
         {[this](ApiCall& call) { return accountOperations_.getAccountInfo(call); }, true}},
        {"/Client/UpdateUserTitleDisplayName",
         {[this](ApiCall& call) { return accountOperations_.updateUserTitleDisplayName(call); }, true}},
        {"/Client/GetPlayerStatistics",
         {[this](ApiCall& call) { return statisticOperations_.getPlayerStatistics(call); }, true}},
        {"/Client/UpdatePlayerStatistics",
         {[this](ApiCall& call) { return statisticOperations_.updatePlayerStatistics(call); }, true}},
        {"/Client/GetUserData", {[this](ApiCall& call) { return dataOperations_.getUserData(call); }, true}},
        {"/Client/UpdateUserData",
         {[this](ApiCall& call) { return dataOperations_.updateUserData(call); }, true}},
        {"/Client/GetUserInventory",
         {[this](ApiCall& call) { return economyOperations_.getUserInventory(call); }, true}},
        {"/Client/AddUserVirtualCurrency",
         {[this](ApiCall& call) { return economyOperations_.addUserVirtualCurrency(call); }, true}},
        {"/Client/SubtractUserVirtualCurrency",
         {[this](ApiCall& call) { return economyOperations_.subtractUserVirtualCurrency(call); }, true}},
        {"/Client/GetCatalogItems",
         {[this](ApiCall& call) { return economyOperations_.getCatalogItems(call); }, true}},
        {"/Client/GetLeaderboard",
         {[this](ApiCall& call) { return statisticOperations_.getLeaderboard(call); }, true}},
        {"/Client/GetLeaderboardAroundPlayer",
         {[this](ApiCall& call) { return statisticOperations_.getLeaderboardAroundPlayer(call); }, true}},
        {"/Client/GetTime", {[this](ApiCall& call) { return miscOperations_.getTime(call); }, true}},
        {"/Client/AndroidDevicePushNotificationRegistration",
         {[this](ApiCall& call) { return miscOperations_.androidDevicePushNotificationRegistration(call); },
          true}},
        {"/Local/CollectPushMessages",
         {[this](ApiCall& call) { return miscOperations_.collectPushMessages(call); }, false}},
    };
}

HttpResponse ClientApi::handle(const HttpRequest& request)
{
    try
    {
        // The first failed check decides the answer: a GET to an unknown path gets 405, not 404,
        // and an oversized body is refused before its content type is looked at.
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
            ApiError error("InvalidRequest", fmt::format("The request body is larger than {} bytes",
                                                         config_.limits.maxBodyBytes));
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
        // The log may be an empty function, and calling that would throw out of the handler. The
        // store's own message goes to the log only; the caller gets a fixed text.
        if (log_)
        {
            log_(fmt::format("{} failed in the store: {}", request.path, error.what()));
        }
        // A busy store is reported as 503 so that the client can tell a call worth repeating from
        // a store failure, which is a 500.
        if (error.busy())
        {
            return errorResponse(ApiError("ServiceUnavailable", "The store is busy; try again"),
                                 request.reportErrorAsSuccess);
        }
        return errorResponse(ApiError("InternalServerError", "The store failed"),
                             request.reportErrorAsSuccess);
    }
    catch (const std::exception& error)
    {
        if (log_)
        {
            log_(fmt::format("{} failed: {}", request.path, error.what()));
        }
        return errorResponse(ApiError("InternalServerError", "The service failed"),
                             request.reportErrorAsSuccess);
    }
}

json ClientApi::dispatch(const HttpRequest& request, const Route& route)
{
    // An empty body counts as {}, so operations without required fields can be called with none.
    // The false argument makes the parser return a discarded value instead of throwing, which lets
    // bad JSON be refused as InvalidRequest rather than end as a 500.
    json body = request.body.empty() ? json::object() : json::parse(request.body, nullptr, false);
    if (body.is_discarded())
    {
        throw ApiError("InvalidRequest", "The request body is not valid JSON");
    }
    if (!body.is_object())
    {
        throw ApiError("InvalidRequest", "The request body must be a JSON object");
    }
    // The time is read once and the period derived from it, so session expiry, the reset check and
    // the operation agree even if midnight or a clock move falls within the request.
    const long long nowMs = TimeText::toUnixMs(clock_.now());
    const long long period = schedule_.periodAt(nowMs);
    // Acquired only after the body has passed its checks, so malformed requests don't take a
    // connection. It is held until the operation returns.
    auto db = database_.acquire();
    RequestFields fields(body);
    // The call refers to the local body, fields and connection, so an operation must not keep it,
    // or references into it, after returning.
    ApiCall call{body, fields, *db, "", nowMs, period};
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
        // Limits are counted per player, so this has to wait until the ticket has been resolved.
        // It comes before the reset so that a refused call causes no statistics work.
        rateLimiter_.check(call.playerId);
        // Runs the reset check before the operation when the session's period is behind: with
        // resetPeriod 99 and period 100 it is called, with both at 100 it is skipped.
        if (session->resetPeriod < period)
        {
            statistics_.resetIfDue(*db, call.playerId, period, nowMs);
        }
    }
    return route.operation(call);
}

} // namespace titleserver

/*
 * Maps an error name to its number and HTTP status, and HTTP statuses to reason phrases. The
 * constructor looks the name up once and copies the result into the error, so later getters don't
 * touch the table. A caller may then replace the status with setHttpStatus, and statusText is
 * given whichever status ends up in the error.
 */
#include "titleserver/ApiError.h"

#include <unordered_map>

namespace titleserver
{

namespace
{

struct ErrorInfo
{
    int code;
    int httpStatus;
};

// Error numbers as PlayFab defines them. Statuses: 400 unless the hosted service is known (or, for the
// authentication errors, very likely) to answer otherwise.
const std::unordered_map<std::string, ErrorInfo>& errorTable()
{
    // Built on first use, with initialisation that C++ makes thread-safe, and only read
    // afterwards, so concurrent requests can look names up without a lock.
    static const std::unordered_map<std::string, ErrorInfo> table = {
        {"InvalidParams", {1000, 400}},
        {"AccountNotFound", {1001, 400}},
        {"InvalidTitleId", {1004, 400}},
        {"AccountAlreadyLinked", {1011, 400}},
        {"LinkedAccountAlreadyClaimed", {1012, 400}},
        {"AccountNotLinked", {1014, 400}},
        {"InvalidGoogleToken", {1026, 400}},
        {"InvalidVirtualCurrency", {1051, 400}},
        {"NameNotAvailable", {1058, 400}},
        {"InsufficientFunds", {1059, 400}},
        {"InvalidRequest", {1071, 400}},
        {"NotAuthenticated", {1074, 401}},
        {"APINotEnabledForGameClientAccess", {1082, 403}},
        {"InternalServerError", {1110, 500}},
        {"InvalidSessionTicket", {1100, 401}},
        {"DeviceNotLinked", {1120, 400}},
        {"InvalidAPIEndpoint", {1131, 404}},
        {"InvalidContentType", {1144, 400}},
        {"KeyLengthExceeded", {1145, 400}},
        {"DataLengthExceeded", {1146, 400}},
        {"TooManyKeys", {1147, 400}},
        {"NotAuthorizedByTitle", {1191, 403}},
        {"StatisticNotFound", {1195, 400}},
        {"StatisticVersionInvalid", {1198, 400}},
        {"APIClientRequestRateLimitExceeded", {1199, 429}},
        {"DuplicateStatisticName", {1253, 400}},
        {"LeaderboardVersionNotAvailable", {1277, 400}},
        {"ServiceUnavailable", {1123, 503}},
        {"StatisticValueAggregationOverflow", {1308, 400}},
    };
    return table;
}

} // namespace

ApiError::ApiError(const std::string& name, const std::string& message, Details details)
    : std::runtime_error(message), name_(name), details_(std::move(details))
{
    const auto& table = errorTable();
    const auto found = table.find(name);
    // A name without a row becomes InternalServerError instead of failing while the exception is
    // being built. The message and details passed in are kept, so what() still tells what was
    // refused.
    if (found == table.end())
    {
        name_ = "InternalServerError";
        errorCode_ = 1110;
        httpStatus_ = 500;
        return;
    }
    errorCode_ = found->second.code;
    httpStatus_ = found->second.httpStatus;
}

// Works from the status alone because 405 and 413 have no row in the table and come from
// setHttpStatus. A status without a case here, 500 included, reads "InternalServerError", so a new
// status in the table needs a case too.
std::string ApiError::statusText(int httpStatus)
{
    switch (httpStatus)
    {
    case 200:
        return "OK";
    case 400:
        return "BadRequest";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "NotFound";
    case 405:
        return "MethodNotAllowed";
    case 413:
        return "RequestEntityTooLarge";
    case 429:
        return "TooManyRequests";
    case 503:
        return "ServiceUnavailable";
    default:
        return "InternalServerError";
    }
}

} // namespace titleserver

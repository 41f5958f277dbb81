#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

namespace services::playfab
{

// Why a request failed, as its error callback receives it: the service's error envelope (HTTP status,
// PlayFab's error name and number, message, per-field details) or, for failures before an answer arrived,
// a client-side record (httpStatus 0; "ConnectionError" or "ConnectionTimeout" with errorCode 2, or
// "JsonParseError" with errorCode 3 for an answer that is not PlayFab's JSON). customData is the value the
// caller attached to the request.
struct PlayFabError
{
    int httpStatus = 0;
    std::string error;
    int errorCode = 0;
    std::string errorMessage;
    std::map<std::string, std::vector<std::string>> errorDetails;
    int retryAfterSeconds = 0;
    // The operation that failed, e.g. "GetPlayerStatistics".
    std::string operation;
    std::any customData;

    // One line for a log: operation, error name and number, message.
    std::string summary() const;
};

} // namespace services::playfab

#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace titleserver
{

// A refused request, as the error envelope will carry it: the HTTP status, PlayFab's error name and number,
// a message for people, and per-field details. Thrown by the request handlers and turned into the envelope
// in one place.
class ApiError : public std::runtime_error
{
public:
    using Details = std::map<std::string, std::vector<std::string>>;

    // Builds the error for a PlayFab error name; the number and HTTP status come from the service's table.
    ApiError(const std::string& name, const std::string& message, Details details = {});

    const std::string& name() const { return name_; }
    int errorCode() const { return errorCode_; }
    int httpStatus() const { return httpStatus_; }
    const Details& details() const { return details_; }
    // Seconds the caller should wait, for rate-limit refusals; 0 otherwise.
    int retryAfterSeconds() const { return retryAfterSeconds_; }
    void setRetryAfterSeconds(int seconds) { retryAfterSeconds_ = seconds; }
    // Overrides the table's HTTP status, for refusals that come before any operation runs (413, 405).
    void setHttpStatus(int status) { httpStatus_ = status; }

    // The CamelCase reason phrase for an HTTP status ("BadRequest", "TooManyRequests").
    static std::string statusText(int httpStatus);

private:
    std::string name_;
    int errorCode_ = 0;
    int httpStatus_ = 400;
    Details details_;
    int retryAfterSeconds_ = 0;
};

} // namespace titleserver

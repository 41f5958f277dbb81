#pragma once

#include "titleserver/Clock.h"
#include "titleserver/TitleConfig.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace titleserver
{

// Per-player request budget: a token bucket of `burst` requests refilled at requestsPerSecond, on the
// service clock. Thread-safe.
class RateLimiter
{
public:
    RateLimiter(const RateLimitConfig& config, const Clock& clock);

    // Takes one request from the key's budget. Returns 0 when allowed, else the whole seconds to wait.
    int take(const std::string& key);
    // take(), throwing APIClientRequestRateLimitExceeded (with the wait) when the budget is spent.
    void check(const std::string& key);

private:
    struct Bucket
    {
        double tokens;
        long long updatedMs;
    };

    RateLimitConfig config_;
    const Clock& clock_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace titleserver

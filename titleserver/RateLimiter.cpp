/*
 * Limits requests with one token bucket per key. A bucket holds up to burst tokens, refills with
 * the time passed, and pays one token per admitted request. take() decides under the mutex and
 * returns the wait in seconds, with 0 meaning admitted; check() turns a wait into an ApiError.
 */
#include "titleserver/RateLimiter.h"

#include "titleserver/ApiError.h"
#include "titleserver/TimeText.h"

#include <algorithm>
#include <cmath>

namespace titleserver
{

namespace
{

constexpr std::size_t kPruneAbove = 100000;

} // namespace

RateLimiter::RateLimiter(const RateLimitConfig& config, const Clock& clock) : config_(config), clock_(clock)
{
}

int RateLimiter::take(const std::string& key)
{
    // A rate of zero or less turns limiting off and also keeps the division below from a zero
    // divisor.
    if (config_.requestsPerSecond <= 0)
    {
        return 0;
    }
    const long long nowMs = TimeText::toUnixMs(clock_.now());
    const double burst = config_.burst;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kPruneAbove)
    {
        // Buckets that have refilled completely carry no information; drop them to bound memory.
        std::erase_if(buckets_,
                      [&](const auto& entry)
                      {
                          const double refill =
                              (nowMs - entry.second.updatedMs) / 1000.0 * config_.requestsPerSecond;
                          return entry.second.tokens + refill >= burst;
                      });
    }
    auto [found, inserted] = buckets_.try_emplace(key, Bucket{burst, nowMs});
    Bucket& bucket = found->second;
    // The clock is read before the lock, so another thread may already have stored a later time;
    // such a bucket is left as it is.
    if (!inserted && nowMs > bucket.updatedMs)
    {
        bucket.tokens =
            std::min(burst, bucket.tokens + (nowMs - bucket.updatedMs) / 1000.0 * config_.requestsPerSecond);
        bucket.updatedMs = nowMs;
    }
    if (bucket.tokens >= 1.0)
    {
        bucket.tokens -= 1.0;
        return 0;
    }
    // At 0.5 requests per second and 0.2 tokens left, 0.8 / 0.5 = 1.6 rounds up to 2 seconds.
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / config_.requestsPerSecond)));
}

void RateLimiter::check(const std::string& key)
{
    if (const int wait = take(key))
    {
        ApiError error("APIClientRequestRateLimitExceeded",
                       "The client has exceeded the maximum API request rate and is being throttled");
        error.setRetryAfterSeconds(wait);
        throw error;
    }
}

} // namespace titleserver

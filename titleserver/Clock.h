#pragma once

#include <atomic>
#include <chrono>

namespace titleserver
{

// The service's sense of "now". Runs on the system clock by default; tests move it forward (or pin it)
// so that recharges, ticket expiry and daily resets can be checked without waiting. Safe to read and move
// from any thread.
class Clock
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current service time: the system clock plus every advance, or the pinned time when one is set.
    TimePoint now() const;

    // Moves the service time forward (or back, with a negative duration).
    void advance(std::chrono::milliseconds by);
    // Pins the service time to a fixed moment; later advances move the pinned moment.
    void pin(TimePoint at);

private:
    std::atomic<long long> offsetMs_{0};
    std::atomic<long long> pinnedMs_{0};
    std::atomic<bool> pinned_{false};
};

} // namespace titleserver

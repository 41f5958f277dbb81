#pragma once
// How the house ad network behaves: how often loads fill and shows fail (drawn from a seeded random source,
// so a run replays), how long a load takes, how long a rewarded ad must be watched, and what it grants.
#include "services/admob/Reward.h"

#include <chrono>
#include <cstdint>

namespace services::admob
{

struct HouseAdSettings
{
    // Share of loads that fill, 0 to 1.
    double fillRate = 1.0;
    // Share of shows of a loaded ad that fail, 0 to 1.
    double showFailureRate = 0.0;
    // Time from load() to its loaded or failed event.
    std::chrono::milliseconds loadDelay{300};
    // The network's own pacing: a load of an ad unit whose last load failed waits at least this long.
    std::chrono::milliseconds retryDelay{2000};
    // Seconds of main-loop time a rewarded card counts down before the reward is earned.
    double rewardedSeconds = 5.0;
    Reward reward{"Reward", 1.0};
    std::uint64_t seed = 1;
};

} // namespace services::admob

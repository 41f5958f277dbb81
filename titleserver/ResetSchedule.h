#pragma once

#include "titleserver/TitleConfig.h"

namespace titleserver
{

// The title's daily boundaries: every periodHours, starting offsetHours after 00:00 UTC. Periods are
// numbered from the Unix epoch, so a player whose stored period is behind the current one is due a reset.
class ResetSchedule
{
public:
    explicit ResetSchedule(const DailyResetConfig& config);

    long long periodAt(long long unixMs) const;
    long long periodStartMs(long long period) const;
    long long nextBoundaryMs(long long unixMs) const { return periodStartMs(periodAt(unixMs) + 1); }

private:
    long long periodMs_;
    long long offsetMs_;
};

} // namespace titleserver

/*
 * Maps Unix milliseconds to numbered reset periods and back, with period 0 starting at the offset.
 */
#include "titleserver/ResetSchedule.h"

namespace titleserver
{

ResetSchedule::ResetSchedule(const DailyResetConfig& config)
    : periodMs_(config.periodHours * 3600000LL), offsetMs_(config.offsetHours * 3600000LL)
{
}

long long ResetSchedule::periodAt(long long unixMs) const
{
    const long long shifted = unixMs - offsetMs_;
    long long period = shifted / periodMs_;
    // Division truncates toward zero, so times before the offset need rounding down: with offset
    // 0, -1 ms gives 0 and becomes period -1.
    if (shifted % periodMs_ < 0)
    {
        --period;
    }
    return period;
}

long long ResetSchedule::periodStartMs(long long period) const
{
    return period * periodMs_ + offsetMs_;
}

} // namespace titleserver

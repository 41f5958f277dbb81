/*
 * Answers from the pinned time when one is set and otherwise from the system clock plus an offset;
 * advance moves whichever is in use.
 */
#include "titleserver/Clock.h"

namespace titleserver
{

using std::chrono::duration_cast;
using std::chrono::milliseconds;

Clock::TimePoint Clock::now() const
{
    if (pinned_.load())
    {
        return TimePoint(duration_cast<TimePoint::duration>(milliseconds(pinnedMs_.load())));
    }
    return std::chrono::system_clock::now() + milliseconds(offsetMs_.load());
}

void Clock::advance(milliseconds by)
{
    if (pinned_.load())
    {
        pinnedMs_ += by.count();
    }
    else
    {
        offsetMs_ += by.count();
    }
}

void Clock::pin(TimePoint at)
{
    // The time is stored before the flag, so a thread that sees the flag can't read an unset time.
    pinnedMs_ = duration_cast<milliseconds>(at.time_since_epoch()).count();
    pinned_ = true;
}

} // namespace titleserver

/*
 * Turns instants into UTC text by way of one count of milliseconds since the Unix epoch.
 */
#include "titleserver/TimeText.h"

#include <ctime>
#include <fmt/format.h>

namespace titleserver
{

std::string TimeText::format(std::chrono::system_clock::time_point at)
{
    return formatMs(toUnixMs(at));
}

std::string TimeText::formatMs(long long unixMs)
{
    long long seconds = unixMs / 1000;
    long long millis = unixMs % 1000;
    // Division truncates toward zero, so an instant before 1970 needs a borrow: -1 gives 0 s and
    // -1 ms, corrected here to -1 s and 999 ms.
    if (millis < 0)
    {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

std::string TimeText::minValue()
{
    return "0001-01-01T00:00:00.000Z";
}

long long TimeText::toUnixMs(std::chrono::system_clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

} // namespace titleserver

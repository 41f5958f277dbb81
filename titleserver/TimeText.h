#pragma once

#include <chrono>
#include <string>

namespace titleserver
{

// Timestamps on the wire: ISO 8601 in UTC with milliseconds, "2024-05-01T12:00:00.000Z".
class TimeText
{
public:
    static std::string format(std::chrono::system_clock::time_point at);
    static std::string formatMs(long long unixMs);
    // The form used for "no such moment" (DateTime.MinValue in the hosted service).
    static std::string minValue();
    static long long toUnixMs(std::chrono::system_clock::time_point at);
};

} // namespace titleserver

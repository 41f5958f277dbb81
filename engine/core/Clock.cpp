/*
 * Reads the system clock as microseconds since the Unix epoch and shifts it by the offset.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine
{

DateTime DeviceClock::now() const
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::fromUnixMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) +
           offset_;
}

} // namespace engine

/*
 * Stores a single 64-bit count of microseconds and derives everything else from it. The factories
 * for larger units convert through fromSeconds(), the totals divide back into a double, and the
 * component getters use integer division. Sums, differences and comparisons work on the count
 * itself.
 */
#pragma once
// A signed length of time with microsecond resolution, with the components a countdown label shows.
#include <compare>
#include <cstdint>

namespace engine
{

class TimeSpan
{
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan fromMicroseconds(std::int64_t us) { return TimeSpan(us); }
    // The cast drops anything finer than a microsecond, toward zero. The product must fit a signed
    // 64-bit integer.
    static constexpr TimeSpan fromSeconds(double s) { return TimeSpan(static_cast<std::int64_t>(s * 1e6)); }
    static constexpr TimeSpan fromMinutes(double m) { return fromSeconds(m * 60.0); }
    static constexpr TimeSpan fromHours(double h) { return fromSeconds(h * 3600.0); }
    static constexpr TimeSpan fromDays(double d) { return fromSeconds(d * 86400.0); }

    // Totals, with the fraction.
    constexpr std::int64_t microseconds() const { return us_; }
    constexpr double totalSeconds() const { return static_cast<double>(us_) / 1e6; }
    constexpr double totalMinutes() const { return totalSeconds() / 60.0; }
    constexpr double totalHours() const { return totalSeconds() / 3600.0; }
    constexpr double totalDays() const { return totalSeconds() / 86400.0; }

    // Whole components, truncated toward zero: days, then hours 0-23, minutes 0-59, seconds 0-59.
    constexpr int days() const { return static_cast<int>(us_ / 86'400'000'000LL); }
    // The remainder removes whole days, as the getters below remove whole hours and minutes: 90061
    // seconds is 1 day, 1 hour, 1 minute and 1 second. Negative spans give negative parts, so -90
    // seconds has minutes -1 and seconds -30.
    constexpr int hours() const { return static_cast<int>((us_ / 3'600'000'000LL) % 24); }
    constexpr int minutes() const { return static_cast<int>((us_ / 60'000'000LL) % 60); }
    constexpr int seconds() const { return static_cast<int>((us_ / 1'000'000LL) % 60); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(us_ + o.us_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(us_ - o.us_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-us_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Private, so callers must name the unit through a factory.
    constexpr explicit TimeSpan(std::int64_t us) : us_(us) {}
    std::int64_t us_ = 0;
};

} // namespace engine

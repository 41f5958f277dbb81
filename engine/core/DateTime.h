/*
 * Wraps a single signed count of microseconds since 1970-01-01 UTC. Comparison and arithmetic work
 * directly on that count, while calendar fields are worked out from it on each call and not
 * stored.
 */
#pragma once
// A moment in UTC with microsecond resolution, with calendar fields and ISO 8601 text as the backend sends it
// ("2026-12-22T18:00:00.000Z").
#include "engine/core/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class DateTime
{
public:
    constexpr DateTime() = default;
    static constexpr DateTime fromUnixMicroseconds(std::int64_t us) { return DateTime(us); }
    // Cuts off whatever is finer than a microsecond, towards zero.
    static DateTime fromUnixSeconds(double s) { return DateTime(static_cast<std::int64_t>(s * 1e6)); }
    static DateTime fromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Parses "YYYY-MM-DDTHH:MM:SS[.fff][Z]"; nullopt on anything else.
    static std::optional<DateTime> parseIso8601(std::string_view text);

    constexpr std::int64_t unixMicroseconds() const { return us_; }
    double unixSeconds() const { return static_cast<double>(us_) / 1e6; }

    // Calendar fields (UTC).
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    // Midnight of the same day.
    DateTime date() const;
    std::string toIso8601() const;

    // Arithmetic.
    constexpr DateTime operator+(TimeSpan span) const { return DateTime(us_ + span.microseconds()); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(us_ - span.microseconds()); }
    // Negative when o is the later moment.
    constexpr TimeSpan operator-(DateTime o) const { return TimeSpan::fromMicroseconds(us_ - o.us_); }
    DateTime addSeconds(double s) const { return *this + TimeSpan::fromSeconds(s); }
    DateTime addHours(double h) const { return *this + TimeSpan::fromHours(h); }
    DateTime addDays(double d) const { return *this + TimeSpan::fromDays(d); }
    // Compares the count alone, and supplies == as well.
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    // Private and explicit, so a bare number cannot turn into a moment; callers go through a
    // factory that names the unit.
    constexpr explicit DateTime(std::int64_t us) : us_(us) {}
    struct Civil
    {
        int year, month, day;
    };
    Civil civil() const;
    // From 0 to 86,399,999,999, also before 1970.
    std::int64_t microsOfDay() const;

    // A default-constructed value is therefore the epoch itself, not an invalid date.
    std::int64_t us_ = 0;
};

} // namespace engine

/*
 * Converts between a count of microseconds since 1970 and calendar fields or ISO 8601 text.
 * fromCalendar() and civil() are inverses built on a year that starts in March, which puts the
 * leap day at the very end. Time-of-day fields come from the remainder within the day, and floor
 * division keeps that remainder positive for moments before 1970.
 */
#include "engine/core/DateTime.h"

#include <charconv>
#include <cstdio>

namespace engine
{

namespace
{
constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(int y, int m, int d)
{
    // January and February count as months 10 and 11 of the previous year. For 1970-01-01 this
    // gives year 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rounds towards minus infinity where plain division rounds towards zero: -1 microsecond falls on
// day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Accepts exactly len digits, with no sign or space, and fails if the text is too short.
bool readInt(std::string_view text, std::size_t pos, std::size_t len, int& out)
{
    if (pos + len > text.size())
    {
        return false;
    }
    for (std::size_t i = pos; i < pos + len; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
    }
    std::from_chars(text.data() + pos, text.data() + pos + len, out);
    return true;
}
} // namespace

// Day, hour, minute and second are simply added up, so hour 24 gives midnight of the next day. The
// month must be 1 to 12.
DateTime DateTime::fromCalendar(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = daysFromCivil(year, month, day);
    return DateTime(days * kMicrosPerDay + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * 1'000'000LL);
}

std::optional<DateTime> DateTime::parseIso8601(std::string_view text)
{
    int y, mo, d, h, mi, s;
    // The length test stands before the first direct index, so short text fails without being read
    // past its end.
    if (!readInt(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !readInt(text, 5, 2, mo) || text[7] != '-' ||
        !readInt(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') || !readInt(text, 11, 2, h) ||
        text[13] != ':' || !readInt(text, 14, 2, mi) || text[16] != ':' || !readInt(text, 17, 2, s))
    {
        return std::nullopt;
    }
    // Second 60 is let through for leap seconds and lands on the first second of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
    {
        return std::nullopt;
    }
    std::size_t pos = 19;
    std::int64_t micros = 0;
    if (pos < text.size() && text[pos] == '.')
    {
        ++pos;
        std::int64_t scale = 100'000;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        {
            // Each digit weighs a tenth of the one before: ".25" gives 200000 + 50000. After six
            // digits the scale is 0, so finer ones are read but add nothing.
            micros += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
            ++digits;
        }
        if (digits == 0)
        {
            return std::nullopt;
        }
    }
    if (pos < text.size() && text[pos] == 'Z')
    {
        ++pos;
    }
    // Whatever is left over fails the parse, including an offset such as "+01:00".
    if (pos != text.size())
    {
        return std::nullopt;
    }
    return fromCalendar(y, mo, d, h, mi, s) + TimeSpan::fromMicroseconds(micros);
}

// Runs daysFromCivil() backwards: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is
// January 1st, and the year moves from 1969 to 1970.
DateTime::Civil DateTime::civil() const
{
    std::int64_t z = floorDiv(us_, kMicrosPerDay) + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + static_cast<int>(era) * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {y + (m <= 2), m, d};
}

std::int64_t DateTime::microsOfDay() const
{
    return us_ - floorDiv(us_, kMicrosPerDay) * kMicrosPerDay;
}

int DateTime::year() const { return civil().year; }
int DateTime::month() const { return civil().month; }
int DateTime::day() const { return civil().day; }
int DateTime::hour() const { return static_cast<int>(microsOfDay() / 3'600'000'000LL); }
int DateTime::minute() const { return static_cast<int>(microsOfDay() / 60'000'000LL % 60); }
int DateTime::second() const { return static_cast<int>(microsOfDay() / 1'000'000LL % 60); }
int DateTime::millisecond() const { return static_cast<int>(microsOfDay() / 1000 % 1000); }

DateTime DateTime::date() const
{
    return DateTime(us_ - microsOfDay());
}

// Digits below a millisecond are cut off, not rounded, so parsing the text back can give a
// slightly earlier moment.
std::string DateTime::toIso8601() const
{
    const Civil c = civil();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, hour(), minute(),
                  second(), millisecond());
    return buf;
}

} // namespace engine

/*
 * Converts between the backend's date-time text and system_clock time points. Parsing checks the
 * fixed 19-character part by position, then takes an optional fraction and Z, and gives nullopt
 * for text left over; formatting writes milliseconds and a Z.
 */
#include "services/playfab/DateTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace services::playfab
{

namespace
{

bool number(std::string_view text, std::size_t at, std::size_t digits, int& out)
{
    if (at + digits > text.size())
    {
        return false;
    }
    const auto result = std::from_chars(text.data() + at, text.data() + at + digits, out);
    // The end pointer must be checked too: "1x" gives 1 without an error but stops one character
    // early.
    return result.ec == std::errc() && result.ptr == text.data() + at + digits;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> DateTime::parse(std::string_view text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test comes first because the separator tests after it index up to position 16.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':' || !number(text, 0, 4, year) || !number(text, 5, 2, month) ||
        !number(text, 8, 2, day) || !number(text, 11, 2, hour) || !number(text, 14, 2, minute) ||
        !number(text, 17, 2, second))
    {
        return std::nullopt;
    }
    std::size_t at = 19;
    long long fractionNs = 0;
    if (at < text.size() && text[at] == '.')
    {
        ++at;
        // The first fraction digit is worth 100,000,000 ns and each later one a tenth of that:
        // ".25" gives 200,000,000 + 50,000,000 ns. A tenth digit stays unread and fails the end
        // check below.
        long long scale = 100000000;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 9)
        {
            fractionNs += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
            ++digits;
        }
        if (digits == 0)
        {
            return std::nullopt;
        }
    }
    if (at < text.size() && text[at] == 'Z')
    {
        ++at;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // An offset such as "+02:00" is left over and rejected, and ok() refuses dates like 30
    // February. Second 60 is let through for leap seconds and rolls over: 12:00:60 becomes
    // 12:01:00.
    if (at != text.size() || !date.ok() || hour > 23 || minute > 59 || second > 60)
    {
        return std::nullopt;
    }
    const auto time = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                      std::chrono::seconds(second) + std::chrono::nanoseconds(fractionNs);
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(time);
}

std::string DateTime::format(std::chrono::system_clock::time_point at)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    // Rounding down rather than toward zero keeps inDay non-negative before 1970: ms = -1 gives
    // day -1 and inDay 86399999, printed as 1969-12-31T23:59:59.999Z.
    const auto days = std::chrono::floor<std::chrono::days>(
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(ms)));
    const std::chrono::year_month_day date{days};
    const long long inDay =
        ms - std::chrono::duration_cast<std::chrono::milliseconds>(days.time_since_epoch()).count();
    char buffer[64];
    // For example, inDay 45296789 splits into 12 hours, 34 minutes, 56 seconds and 789 ms.
    std::snprintf(buffer, sizeof(buffer), "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), inDay / 3600000, inDay / 60000 % 60,
                  inDay / 1000 % 60, inDay % 1000);
    return buffer;
}

} // namespace services::playfab

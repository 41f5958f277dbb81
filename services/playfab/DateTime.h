#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace services::playfab
{

// The backend's date-time text: ISO 8601 in UTC ("2024-05-01T12:00:00.000Z"). Reading accepts 0 to 7
// fraction digits and an optional Z, and always means UTC.
class DateTime
{
public:
    static std::optional<std::chrono::system_clock::time_point> parse(std::string_view text);
    static std::string format(std::chrono::system_clock::time_point at);
};

} // namespace services::playfab

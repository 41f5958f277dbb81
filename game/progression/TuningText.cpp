/*
 * Converts typed text to a float or an int through one shared template, so both kinds follow the
 * same rules.
 */
#include "game/progression/TuningText.h"

#include <charconv>

namespace
{
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first: " +3 " is
// read as 3. Text left over ("1.5x"), empty text and out-of-range numbers give nullopt.
template <class T> std::optional<T> parseWhole(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end)
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

std::optional<float> TuningText::f_ParseFloat(std::string_view p_Text)
{
    return parseWhole<float>(p_Text);
}

std::optional<int> TuningText::f_ParseInt(std::string_view p_Text)
{
    return parseWhole<int>(p_Text);
}

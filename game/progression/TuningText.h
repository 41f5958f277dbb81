#pragma once
// Reading the numbers a tester types into a tuning window: the whole text must be a number (blanks around it
// are allowed); anything else is refused, so the record keeps its value.
#include <optional>
#include <string_view>

class TuningText
{
public:
    static std::optional<float> f_ParseFloat(std::string_view p_Text);
    static std::optional<int> f_ParseInt(std::string_view p_Text);
};

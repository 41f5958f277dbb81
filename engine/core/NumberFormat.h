#pragma once
// The number formats of the game's labels. Rounding is decimal, on the shortest text that reads back as the
// same value (as a float when the value is exactly one), with halves away from zero (2.675 -> "2.68",
// 0.5 -> "1", -2.5 -> "-3").
#include <string>

namespace engine
{

class NumberFormat
{
public:
    // The general format: up to seven significant digits, no trailing zeros, no group separator; exponent
    // notation ("1.234568E+07") from seven integer digits on and from 1E-05 down, as the label format does.
    static std::string general(double value);
    static std::string general(long long value);
    static std::string general(int value) { return general(static_cast<long long>(value)); }
    // "F2": two decimals.
    static std::string fixed2(double value);
    // "0": a whole number.
    static std::string whole(double value);
    // "00": a whole number of at least two digits.
    static std::string twoDigits(double value);
    // "{0:00}:{1:00}", e.g. minutes and seconds.
    static std::string pair(double first, double second);
    // "{00:00}:{01:00}:{02:00}", e.g. hours, minutes and seconds.
    static std::string triple(double first, double second, double third);

    // Fixed-point text with the given number of decimals and at least minIntegerDigits integer digits.
    static std::string fixed(double value, int decimals, int minIntegerDigits = 1);
};

} // namespace engine

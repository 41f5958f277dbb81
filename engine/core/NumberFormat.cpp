/*
 * Turns numbers into label text by working on decimal digits instead of binary values.
 * shortestDecimal() reduces a magnitude to digits and a power of ten, roundTo() cuts the digits,
 * and the layout code adds sign, point and padding. The helpers expect finite, non-negative input,
 * so NaN and the infinities are answered first and the sign is put back at the end. general()
 * chooses between plain and exponent layout, while the fixed formats share fixedText().
 */
#include "engine/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine
{

namespace
{
// A non-negative finite number as decimal digits d1 d2 ... dn with value 0.d1d2...dn x 10^exponent.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

// Values that are exactly a float (every float the game computes) are read with float precision, so that
// 2.675f reads "2.675" and not "2.6749999523162842".
Decimal shortestDecimal(double magnitude)
{
    const bool single = static_cast<double>(static_cast<float>(magnitude)) == magnitude;
    char buf[64];
    std::to_chars_result r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(magnitude),
                                                    std::chars_format::scientific)
                                    : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
    {
        if (c != '.')
        {
            d.digits.push_back(c);
        }
    }
    // Scientific text has the point after the first digit and Decimal has it before, hence the +
    // 1: 2.675 arrives as 2.675e+00 and becomes digits 2675 with exponent 1.
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    while (d.digits.size() > 1 && d.digits.back() == '0')
    {
        d.digits.pop_back();
    }
    // Zero is held as an empty digit string, which is how the callers recognise it.
    if (d.digits == "0")
    {
        d.digits.clear();
        d.exponent = 0;
    }
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero; keep may be 0 or negative.
void roundTo(Decimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
    {
        return;
    }
    // Here the value is below a tenth of the last kept place, so it rounds to zero: 0.004 with no
    // decimals has exponent -2 and keep -2.
    if (keep < 0)
    {
        d.digits.clear();
        return;
    }
    // Only the first dropped digit decides. With keep 0 that is the leading digit: 0.5 loses its
    // 5, the carry below inserts a 1, and the exponent rises from 0 to 1, giving 1.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up)
    {
        int i = keep - 1;
        // Carry through the nines. 9.996 kept to three digits turns 999 into 000, then a leading 1
        // and exponent 2 make it 10.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
        {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
        {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
        else
        {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
    {
        d.digits.pop_back();
    }
    if (d.digits.empty())
    {
        d.exponent = 0;
    }
}

// Places outside the stored digits read as zero. That restores stripped trailing zeros and fills
// the gap after the point: 0.05 has exponent -1, so its first decimal asks for index -1.
char digitAt(const Decimal& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string fixedText(double value, int decimals, int minIntegerDigits)
{
    if (!std::isfinite(value))
    {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    Decimal d = shortestDecimal(std::fabs(value));
    if (!d.digits.empty())
    {
        // The exponent counts the digits left of the point, so the sum is the number to keep:
        // 2.675 to two decimals keeps 1 + 2 digits, and the dropped 5 makes it 2.68.
        roundTo(d, d.exponent + decimals);
    }
    std::string out;
    // Tested after rounding, so -0.001 at two decimals reads 0.00 without a sign.
    if (value < 0 && !d.digits.empty())
    {
        out.push_back('-');
    }
    const int integerDigits = std::max(d.digits.empty() ? 0 : d.exponent, 0);
    for (int i = std::max(integerDigits, minIntegerDigits); i > integerDigits; --i)
    {
        out.push_back('0');
    }
    for (int i = 0; i < integerDigits; ++i)
    {
        out.push_back(digitAt(d, i));
    }
    if (decimals > 0)
    {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i)
        {
            out.push_back(digitAt(d, d.exponent + i));
        }
    }
    return out;
}
} // namespace

std::string NumberFormat::general(double value)
{
    if (!std::isfinite(value))
    {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    Decimal d = shortestDecimal(std::fabs(value));
    roundTo(d, 7);
    if (d.digits.empty())
    {
        return "0";
    }
    std::string out = value < 0 ? "-" : "";
    // Taken after rounding, because a carry can change the layout: 9999999.6 rounds to 1E+07.
    const int scientificExponent = d.exponent - 1;
    if (scientificExponent >= 7 || scientificExponent <= -5)
    {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1)
        {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", scientificExponent < 0 ? '-' : '+', std::abs(scientificExponent));
        out += exp;
        return out;
    }
    if (d.exponent <= 0)
    {
        out += "0.";
        // A negative exponent is the number of zeros between the point and the first digit:
        // 0.00012 is digits 12 with exponent -3.
        out.append(static_cast<std::size_t>(-d.exponent), '0');
        out += d.digits;
        return out;
    }
    for (int i = 0; i < d.exponent; ++i)
    {
        out.push_back(digitAt(d, i));
    }
    if (static_cast<int>(d.digits.size()) > d.exponent)
    {
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
    return out;
}

std::string NumberFormat::general(long long value)
{
    return std::to_string(value);
}

std::string NumberFormat::fixed(double value, int decimals, int minIntegerDigits)
{
    return fixedText(value, decimals, minIntegerDigits);
}

std::string NumberFormat::fixed2(double value)
{
    return fixedText(value, 2, 1);
}

std::string NumberFormat::whole(double value)
{
    return fixedText(value, 0, 1);
}

std::string NumberFormat::twoDigits(double value)
{
    return fixedText(value, 0, 2);
}

// Each part is rounded alone with no carry into its neighbour, so 1 and 59.6 read 01:60; a clock
// label needs parts that are already whole.
std::string NumberFormat::pair(double first, double second)
{
    return twoDigits(first) + ":" + twoDigits(second);
}

std::string NumberFormat::triple(double first, double second, double third)
{
    return twoDigits(first) + ":" + twoDigits(second) + ":" + twoDigits(third);
}

} // namespace engine

/*
 * Turns a list counter into its marker text. FormatListNumber strips the sign, has the magnitude
 * written as letters, roman numerals or decimal, and puts sign and full stop around it; the
 * lower-case styles lower the upper-case result.
 */
#include "control/parser/ListNumber.h"

#include "control/document/COrderedListElement.h"
#include "control/url/StringHelpers.h"

namespace marvik {

std::string FormatAlphaNumber(std::int64_t n)
{
    std::string letters;
    while (n > 0) {
        // Stepping down first maps 1-26 to A-Z, as there is no zero digit: 28 becomes 27, giving B
        // and leaving 1, which becomes 0 and gives A, so AB.
        --n;
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return letters;
}

std::string FormatRomanNumber(std::int64_t n)
{
    if (n > 10000 || n < 0)
        return std::to_string(n);
    static const char* const hundreds[]
        = { "", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM" };
    static const char* const tens[]
        = { "", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC" };
    static const char* const units[]
        = { "", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX" };
    // 1994 gives M, CM, XC and IV; 0 gives an empty string.
    std::string roman(static_cast<std::size_t>(n / 1000), 'M');
    roman += hundreds[n / 100 % 10];
    roman += tens[n / 10 % 10];
    roman += units[n % 10];
    return roman;
}

std::string FormatListNumber(int style, std::int32_t counter)
{
    // Letters and roman numerals have no zero and would leave a bare full stop.
    if (counter == 0)
        return "0.";
    // In 64 bits the magnitude of the lowest counter fits.
    const std::int64_t magnitude = counter < 0 ? -std::int64_t { counter } : counter;
    std::string text;
    using Style = COrderedListElement::NumberingStyle;
    switch (style) {
    case Style::NumberLowerAlpha:
        text = LowerAscii(FormatAlphaNumber(magnitude));
        break;
    case Style::NumberUpperAlpha:
        text = FormatAlphaNumber(magnitude);
        break;
    case Style::NumberLowerRoman:
        text = LowerAscii(FormatRomanNumber(magnitude));
        break;
    case Style::NumberUpperRoman:
        text = FormatRomanNumber(magnitude);
        break;
    default:
        text = std::to_string(magnitude);
        break;
    }
    return (counter < 0 ? "-" : "") + text + ".";
}

} // namespace marvik

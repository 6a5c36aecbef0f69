/*
 * Parses a signed decimal in one pass, summing in 64 bits so that the limits can be tested before
 * narrowing to 32.
 */
#include "platform/base/NumberText.h"

#include <limits>

namespace platform::base {

int32_t readCNumber(std::string_view text)
{
    size_t i = 0;
    auto isCSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kMax + 1)
            value = kMax + 1; // keeps the sum bounded; the sign decides the limit below
    }
    // The negative side reaches one further: -kMin is 2147483648, so "-2147483648" gives kMin,
    // while "2147483648" stops at 2147483647.
    if (negative)
        return static_cast<int32_t>(value >= -kMin ? kMin : -value);
    return static_cast<int32_t>(value > kMax ? kMax : value);
}

} // namespace platform::base

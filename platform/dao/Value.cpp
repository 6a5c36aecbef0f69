#include "platform/dao/Value.h"

#include "platform/dao/DaoError.h"

#include <charconv>
#include <cmath>

namespace platform::dao {
namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

DaoError typeMismatch()
{
    return DaoError(DaoError::TypeMismatch, "Type mismatch");
}

long long rounded(double number)
{
    // Half to even, as the runtime's conversions round.
    const double whole = std::nearbyint(number);
    // The bounds lie just inside the range of long long, about 9.223e18, because casting a double
    // beyond that range is undefined. Infinities and NaN are refused here too.
    if (!std::isfinite(whole) || whole < -9.2e18 || whole > 9.2e18)
        throw DaoError(DaoError::Overflow, "Overflow");
    return static_cast<long long>(whole);
}

} // namespace

std::string Value::text() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return std::to_string(std::get<long long>(data_));
    case Kind::Real: {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, so 2.0 gives "2".
        auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
        return std::string(buffer, result.ptr);
    }
    case Kind::Text:
        return std::get<std::string>(data_);
    }
    return {};
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Null:
        throw DaoError(DaoError::InvalidUseOfNull, "Invalid use of Null");
    case Kind::Integer:
        return static_cast<double>(std::get<long long>(data_));
    case Kind::Real:
        return std::get<double>(data_);
    case Kind::Text:
        break;
    }
    const std::string_view digits = trimmed(std::get<std::string>(data_));
    double number = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "12a" stops the parser before the end and is refused. A number too large for a double, such
    // as "1e999", is a type mismatch too.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        throw typeMismatch();
    return number;
}

long long Value::toInteger() const
{
    if (kind() == Kind::Integer)
        return std::get<long long>(data_);
    if (kind() == Kind::Text) {
        // Whole numbers are read exactly; anything else goes through the real number.
        const std::string_view digits = trimmed(std::get<std::string>(data_));
        long long number = 0;
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (!digits.empty() && result.ec == std::errc()
            && result.ptr == digits.data() + digits.size())
            return number;
    }
    // "2.5" arrives here and gives 2, "3.5" gives 4. A text of twenty nines is too long for long
    // long and ends as Overflow.
    return rounded(toDouble());
}

} // namespace platform::dao

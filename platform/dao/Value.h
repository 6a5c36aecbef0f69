#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace platform::dao {

// One field value or statement parameter: Null, a whole number, a real number or a text (UTF-8).
// Null is kept apart from the empty text: isNull() tells them apart, text() gives "" for both.
// Built implicitly, so parameters read naturally: db.Execute("... WHERE Id = ?", {id, "text"}).
class Value {
public:
    enum class Kind { Null, Integer, Real, Text };

    Value() = default;
    Value(std::nullptr_t) { }
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T number)
        : data_(static_cast<long long>(number))
    {
    }
    Value(double number)
        : data_(number)
    {
    }
    Value(std::string text)
        : data_(std::move(text))
    {
    }
    Value(std::string_view text)
        : data_(std::string(text))
    {
    }
    Value(const char* text)
        : data_(std::string(text))
    {
    }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // The value as text: numbers in decimal, Null as "".
    std::string text() const;
    // The value as a whole number: reals round half to even, texts must hold a number.
    // Throws DaoError InvalidUseOfNull for Null and TypeMismatch for other texts.
    long long toInteger() const;
    // The value as a real number, with the same rules as toInteger().
    double toDouble() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, long long, double, std::string> data_;
};

} // namespace platform::dao

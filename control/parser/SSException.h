#pragma once

#include <exception>
#include <string>

namespace marvik {

// The error the lexer and parser runtime throw: a message number, up to eight parameters in the
// order they were formatted, and the formatted text ("SSLex0105e: Invalid token, ..."), cut to
// 127 characters so that a long resource name can never overrun it.
class SSException : public std::exception {
public:
    static constexpr int parameterSlots = 8;
    static constexpr int maxText = 127;

    enum class Kind { String = 1, Number = 2 };
    struct Parameter {
        Kind kind = Kind::Number;
        long number = 0;
        std::string text;
    };

    SSException(int id, const char* text) noexcept;

    int id() const { return id_; }
    const char* text() const { return text_; }
    const char* what() const noexcept override { return text_; }
    const Parameter& parameter(int slot) const { return parameters_[slot]; }

    void setNumber(int slot, long value);
    // Keeps a private copy; may throw std::bad_alloc.
    void setString(int slot, const char* value);

private:
    int id_;
    char text_[maxText + 1];
    Parameter parameters_[parameterSlots];
};

} // namespace marvik

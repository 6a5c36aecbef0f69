#pragma once

#include "control/parser/SSRef.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marvik {

// A lexeme: token number, text, line and start column. Fields and text are one block; the text
// ends with a 16-bit zero. In 8-bit modes one byte is one character; in mode 1 the text holds
// little-endian 16-bit units. create() hands the lexeme out with count 0 (see SSRef).
class SSLexMatch : public SSRef {
public:
    static SSLexMatch* create(
        std::int32_t token, std::string_view text, bool eightBit, long line, long column);

    std::int32_t token() const { return token_; }
    std::string_view text() const { return { textData(), length_ }; }
    std::size_t length() const { return length_; }
    bool is8Bit() const { return eightBit_; }
    long line() const { return line_; }
    long column() const { return column_; }

    void deleteThis() override;

private:
    SSLexMatch(std::int32_t token, std::size_t length, bool eightBit, long line, long column)
        : eightBit_(eightBit)
        , line_(line)
        , token_(token)
        , length_(length)
        , column_(column)
    {
    }
    const char* textData() const { return reinterpret_cast<const char*>(this + 1); }

    bool eightBit_;
    long line_;
    std::int32_t token_;
    std::size_t length_;
    long column_;
};

} // namespace marvik

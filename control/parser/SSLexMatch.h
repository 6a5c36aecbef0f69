#pragma once

#include "control/parser/SSBlockPool.h"
#include "control/parser/SSRef.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

namespace marvik {

// A lexeme: token number, text, line and start column. Fields and text are one block; the text
// ends with a 16-bit zero. In 8-bit modes one byte is one character; in mode 1 the text holds
// little-endian 16-bit units. create() hands the lexeme out with count 0 (see SSRef).
//
// A lexer makes one per token: the common short lexeme is built inline from the calling thread's
// pool, and, as there are no subclasses, holders release it without a virtual call.
class SSLexMatch final : public SSRef {
public:
    static SSLexMatch* create(
        std::int32_t token, std::string_view text, bool eightBit, long line, long column)
    {
        if (!isShort(text.size()))
            return createLong(token, text, eightBit, line, column);
        void* block = SSBlockPool::takeLocal<sizeof(SSLexMatch) + shortText>();
        return place(block, token, text, eightBit, line, column);
    }

    std::int32_t token() const { return token_; }
    std::string_view text() const { return { textData(), length_ }; }
    std::size_t length() const { return length_; }
    bool is8Bit() const { return eightBit_; }
    long line() const { return line_; }
    long column() const { return column_; }

    void deleteThis() override
    {
        if (!isShort(length_))
            return deleteLong();
        this->SSLexMatch::~SSLexMatch();
        SSBlockPool::giveLocal<sizeof(SSLexMatch) + shortText>(this);
    }

private:
    // Most lexemes are short: their blocks all have room for this much text and are reused.
    static constexpr std::size_t shortText = 48;
    static constexpr bool isShort(std::size_t length) { return length + 2 <= shortText; }

    static SSLexMatch* createLong(
        std::int32_t token, std::string_view text, bool eightBit, long line, long column);
    void deleteLong();
    static SSLexMatch* place(void* block, std::int32_t token, std::string_view text, bool eightBit,
        long line, long column)
    {
        auto* match = new (block) SSLexMatch(token, text.size(), eightBit, line, column);
        // Before the copy, which might overwrite the count as far as the compiler knows.
        match->release(false);
        auto* at = reinterpret_cast<char*>(match + 1);
        if (!text.empty())
            std::memcpy(at, text.data(), text.size());
        at[text.size()] = '\0';
        at[text.size() + 1] = '\0';
        return match;
    }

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

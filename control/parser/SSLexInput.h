#pragma once

#include "control/parser/SSErrorSlot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace marvik {

// The lexer's character source. A subclass supplies bytes through nextBuffer(); this base turns
// them into characters (mode 0 and 2: one byte each; mode 1: two-byte units, little-endian unless
// a leading FE FF mark swaps them), and keeps the lexeme-start mark, the line and column counts and
// the read position.
//
// Positions are absolute offsets into the byte stream; the start-of-input pseudo-character
// (0xFFFFFFFF, yielded first by every input that has a character at all) lies at -1 and ends
// where the text begins (behind a byte-order mark in mode 1). Nothing from the mark on is ever
// discarded, so a position remembered during a scan stays valid across refills.
class SSLexInput {
public:
    static constexpr std::uint32_t startOfInput = 0xFFFFFFFF;

    SSLexInput(int mode, std::size_t bufferSize, std::size_t growStep);
    SSLexInput(const SSLexInput&) = delete;
    SSLexInput& operator=(const SSLexInput&) = delete;
    virtual ~SSLexInput();

    // Makes the next character current; false at the end of input.
    bool readChar()
    {
        // The common case, kept inline for the scanner's loop: a byte already in the buffer.
        if (mode_ == 1 || position_ < 0 || position_ >= base_ + std::int64_t(end_))
            return readCharSlow();
        current_ = buffer_[position_ - base_];
        ++position_;
        ++charactersRead_;
        previousColumn_ = column_;
        if (current_ == '\n') {
            ++newlines_;
            column_ = 1;
        } else {
            ++column_;
        }
        return true;
    }
    std::uint32_t current() const { return current_; }
    // The buffered bytes from the read position on when readChar() would take the next one
    // straight from the buffer, else none. A scanner that takes it so calls noteRead() and sets the
    // position and counts itself (rewind(), consume()).
    std::span<const std::uint8_t> unreadBytes() const
    {
        if (mode_ == 1 || position_ < 0 || position_ >= base_ + std::int64_t(end_))
            return {};
        return { buffer_ + (position_ - base_),
            std::size_t(base_ + std::int64_t(end_) - position_) };
    }
    void noteRead(std::uint8_t character)
    {
        current_ = character;
        ++charactersRead_;
    }

    int mode() const { return mode_; }
    bool is8Bit() const { return mode_ != 1; }
    // Mode 1 after a FE FF mark: the units arrive high byte first.
    bool swapped() const { return swapped_; }
    int unitSize() const { return mode_ == 1 ? 2 : 1; }

    std::int64_t position() const { return position_; }
    std::int64_t mark() const { return mark_; }
    bool atStart() const { return mark_ < 0; }
    // Newlines read since the mark; the running column (1 after a newline); the column before the
    // current character.
    int newlines() const { return newlines_; }
    int column() const { return column_; }
    int previousColumn() const { return previousColumn_; }
    // Newlines before the mark and the column at the mark.
    long line() const { return line_; }
    long startColumn() const { return startColumn_; }
    std::uint64_t charactersRead() const { return charactersRead_; }

    // Inline, as each is called for every token.
    // Reads again from end (at or after the mark), with the counts that held there.
    void rewind(std::int64_t end, int newlines, int column)
    {
        position_ = std::max(end, mark_);
        newlines_ = newlines;
        column_ = column;
        previousColumn_ = column;
    }
    // The text up to end is used up: mark and read position move there.
    void consume(std::int64_t end, int newlines, int column)
    {
        rewind(end, newlines, column);
        mark_ = position_;
        line_ += newlines;
        startColumn_ = column;
        newlines_ = 0;
    }
    // Moves only the mark on, past leading context of the lexeme.
    void advanceMark(std::int64_t to, int newlines, long column);
    // The bytes between two positions at or after the mark (the pseudo-character has none).
    std::span<const std::uint8_t> bytes(std::int64_t from, std::int64_t to) const
    {
        from = std::max({ from, textStart_, base_ });
        to = std::min(to, base_ + std::int64_t(end_));
        if (to <= from)
            return {};
        return { buffer_ + (from - base_), std::size_t(to - from) };
    }

protected:
    // Appends bytes at buffer() + dataEnd() and returns how many (0 = end of input). compact()
    // and grow() make room.
    virtual std::size_t nextBuffer() = 0;

    // Moves the unread tail, from the mark on, to the buffer start; false when nothing moved.
    bool compact();
    // Enlarges the buffer by the grow step; false when the step is 0.
    bool grow();

    std::uint8_t* buffer() { return buffer_; }
    std::size_t bufferSize() const { return size_; }
    std::size_t dataEnd() const { return end_; }
    std::size_t shift() const { return shift_; }
    // The absolute offset of the buffer's first byte.
    std::int64_t bufferStart() const { return base_; }

    SSErrorSlot errors_;

private:
    // Makes the bytes up to the absolute offset `until` present; false at the end of input.
    bool fill(std::int64_t until);
    bool readCharSlow();
    std::uint32_t decode(std::int64_t at) const;
    void checkByteOrderMark();

    std::uint8_t* buffer_;
    std::size_t size_;
    std::size_t growStep_;
    std::size_t end_ = 0;
    std::size_t shift_ = 0;
    std::int64_t base_ = 0;
    int mode_;
    bool swapped_ = false;
    bool markChecked_ = false;
    std::int64_t textStart_ = 0;
    std::int64_t position_ = -1;
    std::int64_t mark_ = -1;
    std::uint32_t current_ = 0;
    long line_ = 0;
    long startColumn_ = 0;
    int newlines_ = 0;
    int column_ = 1;
    int previousColumn_ = 1;
    std::uint64_t charactersRead_ = 0;
};

} // namespace marvik

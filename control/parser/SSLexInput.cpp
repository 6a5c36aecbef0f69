/*
 * Turns the bytes that nextBuffer() appends into characters while keeping positions as absolute
 * stream offsets. Reads that the inline readChar() cannot serve come here: the byte-order mark is
 * checked once, fill() brings in the needed bytes and decode() builds the character. compact() and
 * grow() let nextBuffer() make room, and compact() moves base_ along with the data so that offsets
 * still hold.
 */
#include "control/parser/SSLexInput.h"

#include "control/parser/SSMemory.h"

#include <algorithm>
#include <cstring>

namespace marvik {

SSLexInput::SSLexInput(int mode, std::size_t bufferSize, std::size_t growStep)
    : size_(bufferSize)
    , growStep_(growStep)
    , mode_(mode)
{
    buffer_ = static_cast<std::uint8_t*>(ssAllocate(size_));
}

SSLexInput::~SSLexInput()
{
    ssFree(buffer_);
}

bool SSLexInput::fill(std::int64_t until)
{
    while (base_ + std::int64_t(end_) < until) {
        std::size_t added = nextBuffer();
        if (added == 0)
            return false;
        // Capped at size_, so that a return value larger than the free room cannot move end_ past
        // the buffer.
        end_ = std::min(end_ + added, size_);
    }
    return true;
}

void SSLexInput::checkByteOrderMark()
{
    markChecked_ = true;
    if (mode_ != 1 || !fill(2))
        return;
    std::uint8_t first = buffer_[0 - base_];
    std::uint8_t second = buffer_[1 - base_];
    if (first == 0xFF && second == 0xFE) {
        textStart_ = 2;
    } else if (first == 0xFE && second == 0xFF) {
        textStart_ = 2;
        swapped_ = true;
    }
}

std::uint32_t SSLexInput::decode(std::int64_t at) const
{
    const std::uint8_t* p = buffer_ + (at - base_);
    if (mode_ != 1)
        return p[0];
    return swapped_ ? std::uint32_t(p[0]) << 8 | p[1] : std::uint32_t(p[1]) << 8 | p[0];
}

bool SSLexInput::readCharSlow()
{
    if (!markChecked_)
        checkByteOrderMark();
    if (position_ < 0) {
        // The pseudo-character exists only when a real one follows: an empty input is just empty.
        if (!fill(textStart_ + unitSize()))
            return false;
        position_ = textStart_;
        current_ = startOfInput;
        previousColumn_ = column_;
        return true;
    }
    // Both bytes of a mode 1 unit must be present, so a lone last byte counts as end of input.
    if (!fill(position_ + unitSize()))
        return false;
    current_ = decode(position_);
    position_ += unitSize();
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

void SSLexInput::advanceMark(std::int64_t to, int newlines, long column)
{
    mark_ = std::clamp(to, mark_, position_);
    line_ += newlines;
    startColumn_ = column;
}

bool SSLexInput::compact()
{
    std::int64_t keepFrom = std::max<std::int64_t>(mark_, 0);
    // With base_ 100, end_ 50 and mark_ 130, drop is 30; base_ becomes 130 and end_ 20, so offset
    // 140 moves from index 40 to index 10.
    std::size_t drop = std::size_t(std::min<std::int64_t>(keepFrom - base_, std::int64_t(end_)));
    shift_ = drop;
    if (drop == 0)
        return false;
    std::memmove(buffer_, buffer_ + drop, end_ - drop);
    end_ -= drop;
    base_ += std::int64_t(drop);
    return true;
}

bool SSLexInput::grow()
{
    if (growStep_ == 0)
        return false;
    buffer_ = static_cast<std::uint8_t*>(ssReallocate(buffer_, size_ + growStep_));
    size_ += growStep_;
    return true;
}

} // namespace marvik

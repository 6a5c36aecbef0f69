/*
 * Reads one automaton from a table block and prepares it for scanning. read() checks the header,
 * the state count and the two table offsets, then each row through rowIsValid(), before it builds
 * the set. buildLookups() then unpacks the accept records and merges characters 0 to 255 into
 * classes, giving one next state per state and class. nextInRow() walks the stored row instead and
 * takes any character value.
 */
#include "control/parser/SSLexRuleSet.h"

#include <algorithm>

namespace marvik {

namespace {

constexpr std::uint32_t alternativeMagic = 1;

bool rowIsValid(SSTableBytes table, std::uint32_t row, std::uint32_t states)
{
    if (!table.has(row, 4))
        return false;
    std::uint64_t count = table.word(row);
    // The count is held in 64 bits, so count * 12 cannot wrap to a small product that would pass.
    if (!table.has(row + 4ull, count * 12))
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::int32_t next = table.signedWord(row + 4 + i * 12 + 8);
        if (next != -1 && (next < 0 || std::uint32_t(next) >= states))
            return false;
    }
    return true;
}

} // namespace

std::optional<SSLexRuleSet> SSLexRuleSet::read(SSTableBytes block, std::uint64_t offset)
{
    if (!block.has(offset, headerSize))
        return std::nullopt;
    std::uint32_t tableMagic = block.word(offset);
    std::uint32_t size = block.word(offset + 4);
    if (tableMagic != magic && tableMagic != alternativeMagic)
        return std::nullopt;
    if (size < headerSize || !block.has(offset, size))
        return std::nullopt;
    SSTableBytes table = block.slice(offset, size);
    std::uint32_t states = table.word(40);
    std::uint32_t index = table.word(48);
    std::uint32_t records = table.word(52);
    if (states == 0 || !table.has(index, std::uint64_t(states) * 4)
        || !table.has(records, std::uint64_t(states) * recordSize))
        return std::nullopt;
    // nextInRow() and buildLookups() test neither row bounds nor target states themselves, so all
    // rows must pass here first.
    for (std::uint32_t s = 0; s < states; ++s) {
        if (!rowIsValid(table, table.word(index + 4ull * s), states))
            return std::nullopt;
    }
    SSLexRuleSet set(table, states, index, records);
    set.buildLookups();
    return set;
}

// The row is walked in its own order: the first range that starts above the character ends the
// search, the first that reaches it gives the next state.
std::int32_t SSLexRuleSet::nextInRow(std::uint32_t state, std::uint32_t character) const
{
    std::uint32_t row = bytes_.provenWord(index_ + 4ull * state);
    std::uint32_t count = bytes_.provenWord(row);
    for (std::uint64_t at = row + 4ull, end = at + 12ull * count; at < end; at += 12) {
        // Order matters because of this stop: with ranges 65-90 and then 48-57, character 50 ends
        // at the first range and gets -1, although the second contains it.
        if (bytes_.provenWord(at) > character)
            return -1;
        if (bytes_.provenWord(at + 4) >= character)
            return std::int32_t(bytes_.provenWord(at + 8));
    }
    return -1;
}

void SSLexRuleSet::buildLookups()
{
    accepts_.reserve(states_);
    for (std::uint32_t s = 0; s < states_; ++s) {
        std::uint64_t at = records_ + std::uint64_t(s) * recordSize;
        accepts_.push_back({ std::int32_t(bytes_.provenWord(at)), bytes_.provenWord(at + 4),
            bytes_.provenWord(at + 8) });
    }

    // A row's walk only compares the character with the ranges' ends, so characters between two
    // consecutive ends (over all rows) fare alike everywhere and share a class.
    constexpr std::uint64_t characters = 256;
    // If 48-57 were the only range in all rows, 48 and 58 would be marked, giving the classes
    // 0-47, 48-57 and 58-255.
    std::array<bool, characters> startsClass {};
    for (std::uint32_t s = 0; s < states_; ++s) {
        std::uint32_t row = bytes_.provenWord(index_ + 4ull * s);
        std::uint32_t count = bytes_.provenWord(row);
        for (std::uint64_t at = row + 4ull, end = at + 12ull * count; at < end; at += 12) {
            std::uint64_t low = bytes_.provenWord(at);
            std::uint64_t high = bytes_.provenWord(at + 4);
            if (low < characters)
                startsClass[low] = true;
            // The sum is 64-bit, so a range that ends at 0xFFFFFFFF does not wrap round and mark
            // character 0.
            if (high + 1 < characters)
                startsClass[high + 1] = true;
        }
    }
    std::array<std::uint8_t, characters> first {};
    for (std::uint64_t c = 0; c < characters; ++c) {
        if (c > 0 && startsClass[c])
            ++classCount_;
        // Inside the loop classCount_ is the index of the current class, at most 255, so it fits a
        // byte; the increment after the loop turns it into a count.
        classOf_[c] = std::uint8_t(classCount_);
        if (c == 0 || startsClass[c])
            first[classCount_] = std::uint8_t(c);
    }
    ++classCount_;

    // Each row as the walk would answer: the characters decided by earlier ranges always form a
    // prefix, which a range can only extend.
    transitions_.resize(std::size_t(states_) * classCount_);
    std::array<std::int32_t, characters> out;
    for (std::uint32_t s = 0; s < states_; ++s) {
        out.fill(-1);
        std::uint32_t row = bytes_.provenWord(index_ + 4ull * s);
        std::uint32_t count = bytes_.provenWord(row);
        std::uint64_t decided = 0;
        for (std::uint64_t at = row + 4ull, end = at + 12ull * count;
             at < end && decided < characters; at += 12) {
            std::uint64_t low = bytes_.provenWord(at);
            std::uint64_t high = bytes_.provenWord(at + 4);
            auto next = std::int32_t(bytes_.provenWord(at + 8));
            for (std::uint64_t c = std::max(decided, low); c <= std::min(high, characters - 1); ++c)
                out[c] = next;
            // Characters below low are decided too, as the walk would have stopped there with -1.
            // Ranges 65-90 and then 48-57 set decided to 91 after the first, so the second writes
            // nothing, just as nextInRow() never reaches it.
            decided
                = std::max({ decided, std::min(characters, low), std::min(characters, high + 1) });
        }
        // One character per class is enough, since all members of a class have the same entry in
        // out.
        for (std::uint32_t k = 0; k < classCount_; ++k)
            transitions_[std::size_t(s) * classCount_ + k] = out[first[k]];
    }
    // When twice the number of entries does not fit a signed 32-bit value, cells_ stays empty and
    // only transitions_ is filled.
    if (std::uint64_t(states_) * classCount_ * 2 > std::uint64_t(INT32_MAX))
        return;
    // A rounded-up reciprocal scaled by 2^32: for small enough n, n * rowDivisor_ >> 32 equals n /
    // classCount_. Three classes give 1431655766, and n = 7 then yields 2. One class gives 2^32 +
    // 1, which needs more than 32 bits.
    rowDivisor_ = (std::uint64_t(1) << 32) / classCount_ + 1;
    cells_.resize(transitions_.size());
    for (std::uint32_t s = 0; s < states_; ++s) {
        for (std::uint32_t k = 0; k < classCount_; ++k) {
            const std::size_t at = std::size_t(s) * classCount_ + k;
            cells_[at] = cell(transitions_[at]);
        }
    }
}

} // namespace marvik

#include "control/parser/SSLexRuleSet.h"

namespace marvik {

namespace {

constexpr std::uint32_t alternativeMagic = 1;

bool rowIsValid(SSTableBytes table, std::uint32_t row, std::uint32_t states)
{
    if (!table.has(row, 4))
        return false;
    std::uint64_t count = table.word(row);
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
    for (std::uint32_t s = 0; s < states; ++s) {
        if (!rowIsValid(table, table.word(index + 4ull * s), states))
            return std::nullopt;
    }
    return SSLexRuleSet(table, states, index, records);
}

std::int32_t SSLexRuleSet::next(std::uint32_t state, std::uint32_t character) const
{
    if (state >= states_)
        return -1;
    std::uint32_t row = bytes_.word(index_ + 4ull * state);
    std::uint32_t count = bytes_.word(row);
    for (std::uint64_t at = row + 4ull, end = at + 12ull * count; at < end; at += 12) {
        if (bytes_.word(at) > character)
            return -1;
        if (bytes_.word(at + 4) >= character)
            return bytes_.signedWord(at + 8);
    }
    return -1;
}

SSLexAccept SSLexRuleSet::accept(std::uint32_t state) const
{
    if (state >= states_)
        return {};
    std::uint64_t at = records_ + std::uint64_t(state) * recordSize;
    return { bytes_.signedWord(at), bytes_.word(at + 4), bytes_.word(at + 8) };
}

} // namespace marvik

/*
 * Lays out a parse table as one byte string: a five-word header, a table of row offsets, the
 * productions, then the rows. The fixed parts have computable offsets, but rows vary in length, so
 * their offsets are filled in as each row is reached.
 */
#include "tools/tablegen/CyssWriter.h"

#include "tools/tablegen/ByteWriter.h"

namespace marvik::tablegen {

std::string CyssWriter::write(const ParseTable& table)
{
    const auto stateCount = static_cast<std::uint32_t>(table.rows.size());
    const auto productionCount = static_cast<std::uint32_t>(table.productions.size());
    // The header takes 20 bytes, each row offset 4 and each production 8. With 2 states and 3
    // productions, the productions start at 28 and the first row at 52.
    const std::uint32_t productionOffset = 20 + 4 * stateCount;
    const std::uint32_t firstRow = productionOffset + 8 * productionCount;

    ByteWriter out;
    out.word(Magic);
    out.word(productionCount); // no embedded automata: the high half stays 0
    out.word(stateCount);
    out.word(firstRow);
    out.word(productionOffset);
    out.zeros(stateCount);
    for (const auto& [length, lhs] : table.productions) {
        out.signedWord(length);
        out.signedWord(lhs);
    }
    for (std::uint32_t s = 0; s < stateCount; ++s) {
        const ParseRow& row = table.rows[s];
        out.patch(20 + 4 * s, static_cast<std::uint32_t>(out.size()));
        out.word(0); // flags: no recovery entries
        // The goto count comes before the action count, although the action entries are written
        // first.
        out.word(static_cast<std::uint32_t>(row.gotos.size()));
        out.word(static_cast<std::uint32_t>(row.actions.size()));
        for (const auto& [symbol, word] : row.actions) {
            out.word(word);
            out.signedWord(symbol);
        }
        for (const auto& [symbol, word] : row.gotos) {
            out.word(word);
            out.signedWord(symbol);
        }
    }
    return out.bytes();
}

} // namespace marvik::tablegen

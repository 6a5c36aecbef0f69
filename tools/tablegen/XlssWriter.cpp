/*
 * Serializes automata as 32-bit words: a container header, then one table per automaton, back to
 * back. Each table holds a fixed header, one accept record per state, an index of row offsets and
 * the transition rows. Rows vary in length, so their offsets and the total size are known only
 * after writing and are patched in afterwards.
 */
#include "tools/tablegen/XlssWriter.h"

#include "tools/tablegen/ByteWriter.h"

namespace marvik::tablegen {
namespace {
constexpr std::uint32_t TableHeaderSize = 88;
constexpr std::uint32_t RecordSize = 28;

// Bytes with the same target in one run become one {low, high, next} triple; the triples come
// out sorted by low, the start-of-input pseudo-character last as the largest value.
void writeRow(ByteWriter& out, const std::array<int, AlphabetSize>& next)
{
    // The count precedes the triples but is known only after the scan, hence the separate buffer.
    // If '0' to '9' all lead to state 4, they give the single triple {48, 57, 4}; runs with a
    // negative target are left out.
    ByteWriter triples;
    std::uint32_t count = 0;
    for (unsigned c = 0; c < 256;) {
        const int target = next[c];
        unsigned end = c;
        while (end + 1 < 256 && next[end + 1] == target)
            ++end;
        if (target >= 0) {
            triples.word(c);
            triples.word(end);
            triples.signedWord(target);
            ++count;
        }
        c = end + 1;
    }
    if (next[StartOfInputSymbol] >= 0) {
        triples.word(StartOfInputCode);
        triples.word(StartOfInputCode);
        triples.signedWord(next[StartOfInputSymbol]);
        ++count;
    }
    out.word(count);
    out.append(triples.bytes());
}
} // namespace

std::string XlssWriter::writeList(const Dfa& dfa)
{
    const auto n = static_cast<std::uint32_t>(dfa.stateCount());
    // With two states the index starts at 88 + 28 * 2 = 144 and the first row at 152.
    const std::uint32_t indexOffset = TableHeaderSize + RecordSize * n;
    ByteWriter out;
    out.word(Magic);
    out.word(0); // size, patched below
    out.zeros(8);
    out.word(n);
    out.word(0); // copy of the size, patched below
    out.word(indexOffset);
    out.word(TableHeaderSize);
    // These eight words complete the 88 bytes: 14 words before them and 8 here make 22 words.
    // Adding a field means adjusting TableHeaderSize and the patched offsets 4 and 44.
    out.zeros(8);
    for (const AcceptRecord& record : dfa.records) {
        out.signedWord(record.token);
        out.signedWord(record.list);
        out.word(record.flags);
        out.zeros(4);
    }
    const std::size_t index = out.size();
    out.zeros(n);
    for (std::uint32_t s = 0; s < n; ++s) {
        // Since out holds this table alone, its size is already the row's offset from the table's
        // first byte.
        out.patch(index + 4 * s, static_cast<std::uint32_t>(out.size()));
        writeRow(out, dfa.next[s]);
    }
    const auto size = static_cast<std::uint32_t>(out.size());
    out.patch(4, size);
    out.patch(44, size);
    return out.bytes();
}

std::string XlssWriter::write(const std::vector<Dfa>& lists)
{
    ByteWriter out;
    out.word(static_cast<std::uint32_t>(lists.size()));
    out.word(Magic);
    // Nine words in all, so the first table starts at byte 36; later ones are found by adding each
    // table's own size.
    out.zeros(7);
    for (const Dfa& dfa : lists)
        out.append(writeList(dfa));
    return out.bytes();
}

} // namespace marvik::tablegen

/*
 * Checks the serialised lexer and parser tables byte by byte, reading words at fixed offsets and
 * comparing them with the in-memory tables they were written from. Offsets inside a table count
 * from that table's own start, so the lexer test first cuts one table out of the file. A wrong
 * offset past the end throws from wordAt instead of reading stray memory.
 */
#include "tools/tablegen/CyssWriter.h"
#include "tools/tablegen/LalrBuilder.h"
#include "tools/tablegen/XlssWriter.h"

#include "tools/tablegen/tests/LittleEndian.h"

#include <gtest/gtest.h>

using namespace marvik::tablegen;

namespace {

// The triples of one state's row as {low, high, next}.
std::vector<std::array<std::uint32_t, 3>> rowOf(const std::string& table, std::uint32_t state)
{
    // Word 48 locates an index with one 4-byte row offset per state. The row itself is a count
    // followed by 12-byte triples.
    const std::uint32_t row = wordAt(table, wordAt(table, 48) + 4 * state);
    std::vector<std::array<std::uint32_t, 3>> triples;
    for (std::uint32_t i = 0; i < wordAt(table, row); ++i) {
        const std::size_t at = row + 4 + 12 * i;
        triples.push_back({ wordAt(table, at), wordAt(table, at + 4), wordAt(table, at + 8) });
    }
    return triples;
}

} // namespace

TEST(XlssWriter, WritesHeaderRecordsAndMergedRows)
{
    ExpressionList list;
    list.add(Pattern::bytes(ByteClass::range('a', 'z') | ByteClass::of("_")).oneOrMore(), 7,
        PushList, 3);
    list.add(Pattern::literalNoCase("q") + Pattern::literal("!"), 8, PopList);
    list.add(Pattern::startOfInput(), -1, IgnoreMatch);
    const Dfa dfa = DfaBuilder::build(list);
    // Writing the same automaton twice lets the test require two identical tables, back to back
    // after the 36-byte file header.
    const std::string file = XlssWriter::write({ dfa, dfa });

    EXPECT_EQ(wordAt(file, 0), 2u);
    EXPECT_EQ(wordAt(file, 4), XlssWriter::Magic);
    const std::string table = file.substr(36, wordAt(file, 36 + 4));
    EXPECT_EQ(file.size(), 36 + 2 * table.size());
    EXPECT_EQ(file.substr(36 + table.size()), table);

    const auto n = static_cast<std::uint32_t>(dfa.stateCount());
    EXPECT_EQ(wordAt(table, 0), XlssWriter::Magic);
    EXPECT_EQ(wordAt(table, 40), n);
    EXPECT_EQ(wordAt(table, 44), table.size());
    EXPECT_EQ(wordAt(table, 52), 88u);
    // The 28-byte state records start at 88 and the row index follows them; six states would put
    // it at 88 + 168 = 256.
    EXPECT_EQ(wordAt(table, 48), 88 + 28 * n);

    // State 0: "Q", "_", "a".."p", "q" (word or "q!"), "r".."z", then start of input.
    const auto row = rowOf(table, 0);
    // Stops the test here on a mismatch, since the lines below index all six triples.
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[0][0], std::uint32_t('Q'));
    EXPECT_EQ(row[1][0], std::uint32_t('_'));
    // "_" and "a" lead to the same state but are not adjacent byte values, so they stay separate
    // triples. "q" splits the letters because it may also begin "q!".
    EXPECT_EQ(row[2], (std::array<std::uint32_t, 3> { 'a', 'p', row[1][2] }));
    EXPECT_EQ(row[3][0], std::uint32_t('q'));
    EXPECT_NE(row[3][2], row[0][2]);
    EXPECT_NE(row[3][2], row[1][2]);
    EXPECT_EQ(row[4], (std::array<std::uint32_t, 3> { 'r', 'z', row[1][2] }));
    EXPECT_EQ(row[5][0], StartOfInputCode);
    EXPECT_EQ(row[5][1], StartOfInputCode);

    const std::uint32_t word = row[1][2];
    const std::size_t record = 88 + 28 * word;
    EXPECT_EQ(wordAt(table, record), 7u);
    EXPECT_EQ(wordAt(table, record + 4), 3u);
    // Accepting was not passed to add; it is expected in the record alongside the given flag.
    EXPECT_EQ(wordAt(table, record + 8), std::uint32_t(Accepting | PushList));
}

TEST(CyssWriter, WritesHeaderProductionsAndRows)
{
    Grammar g;
    const int list = g.nonterminal("list");
    g.setStart(list);
    g.add(1, list, { list, 5 });
    g.add(2, list, {});
    const ParseTable table = LalrBuilder::build(g);
    const std::string bytes = CyssWriter::write(table);

    const auto states = static_cast<std::uint32_t>(table.rows.size());
    EXPECT_EQ(wordAt(bytes, 0), CyssWriter::Magic);
    // Two productions were added, yet the table counts three.
    EXPECT_EQ(wordAt(bytes, 4), 3u);
    EXPECT_EQ(wordAt(bytes, 8), states);
    EXPECT_EQ(wordAt(bytes, 16), 20 + 4 * states);
    // Productions take 8 bytes each and sit between the row offsets and the rows. With four states
    // they start at 36 and the rows at 60.
    EXPECT_EQ(wordAt(bytes, 12), 20 + 4 * states + 8 * 3);
    EXPECT_EQ(wordAt(bytes, 16 + 4 + 8 * 0 + 4 * states), 2u);
    EXPECT_EQ(wordAt(bytes, 16 + 8 + 8 * 1 + 4 * states), std::uint32_t(list));

    // Runs along as the expected start of the next row, and after the last row must equal the file
    // size.
    std::size_t expectedSize = wordAt(bytes, 12);
    for (std::uint32_t s = 0; s < states; ++s) {
        const std::uint32_t row = wordAt(bytes, 20 + 4 * s);
        EXPECT_EQ(row, expectedSize) << "rows follow one another";
        EXPECT_EQ(wordAt(bytes, row), 0u);
        EXPECT_EQ(wordAt(bytes, row + 4), table.rows[s].gotos.size());
        EXPECT_EQ(wordAt(bytes, row + 8), table.rows[s].actions.size());
        for (std::size_t a = 0; a < table.rows[s].actions.size(); ++a) {
            // The pair is stored swapped, second before first.
            EXPECT_EQ(wordAt(bytes, row + 12 + 8 * a), table.rows[s].actions[a].second);
            EXPECT_EQ(
                wordAt(bytes, row + 16 + 8 * a), std::uint32_t(table.rows[s].actions[a].first));
        }
        // A row is three header words plus 8 bytes per action and goto: one action and two gotos
        // take 36 bytes. Goto contents are not compared, just their count and space.
        expectedSize = row + 12 + 8 * (table.rows[s].actions.size() + table.rows[s].gotos.size());
    }
    EXPECT_EQ(bytes.size(), expectedSize);
}

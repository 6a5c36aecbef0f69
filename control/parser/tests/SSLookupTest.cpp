/*
 * Compares the answers of loaded lexer lists and parse tables with a plain search through the data
 * they were built from. Each test draws 40 random tables from a fixed seed, writes them with the
 * builders, loads them and asks for many pairs of state and symbol. The lexer test takes its
 * expected values from the written bytes through walkRow, the parser test from the rows still held
 * by its builder. In both, the first fitting entry in stored order is the right answer.
 */
#include "control/parser/SSLexInput.h"
#include "control/parser/SSLexRuleSet.h"
#include "control/parser/SSYaccParseTable.h"
#include "control/parser/tests/SSTableBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

// The dense lookups built at load against the rows they come from, walked here the slow way over
// the table bytes, on random tables: ranges that overlap, run backwards or lie above 255, rows out
// of order, and repeated action symbols.
using namespace marvik;
using namespace marvik::testing;

namespace {

// Words are little-endian. Each byte is widened before the shift, so that a high byte moved up by
// 24 does not land in the sign bit of an int.
std::uint32_t wordAt(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16
        | std::uint32_t(b[at + 3]) << 24;
}

// Word 48 leads to the index, whose entry for the state leads to the row: a count, then 12-byte
// entries of low, high and next. The search gives up at the first low above the character, so the
// stored order matters. With 10..20 stored before 5..8, character 6 finds nothing, although the
// second range holds it.
std::int32_t walkRow(const Bytes& list, std::uint32_t state, std::uint32_t character)
{
    std::uint32_t row = wordAt(list, wordAt(list, 48) + 4 * state);
    for (std::uint32_t i = 0; i < wordAt(list, row); ++i) {
        std::size_t at = row + 4 + 12 * i;
        if (wordAt(list, at) > character)
            return -1;
        if (wordAt(list, at + 4) >= character)
            return std::int32_t(wordAt(list, at + 8));
    }
    return -1;
}

// Reverses the entries of every other row, which the writer sorts.
void unsortRows(Bytes& list)
{
    std::uint32_t states = wordAt(list, 40);
    for (std::uint32_t s = 0; s < states; s += 2) {
        std::uint32_t row = wordAt(list, wordAt(list, 48) + 4 * s);
        std::uint32_t count = wordAt(list, row);
        for (std::uint32_t i = 0; i < count / 2; ++i) {
            // Whole 12-byte entries trade places from the outside in, so low, high and next stay
            // together; with an odd count the middle entry stays where it is.
            std::swap_ranges(list.begin() + row + 4 + 12 * i, list.begin() + row + 16 + 12 * i,
                list.begin() + row + 4 + 12 * (count - 1 - i));
        }
    }
}

} // namespace

TEST(SSLookup, LexerListsAnswerLikeTheirRows)
{
    // A fixed seed yields the same sequence of numbers on each run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        LexListBuilder builder;
        int states = 1 + int(random() % 12);
        for (int s = 1; s < states; ++s)
            builder.state({ s, 0, SSLexAccept::Accepting });
        for (int s = 0; s < states; ++s) {
            for (int n = int(random() % 8); n > 0; --n) {
                std::uint32_t low = random() % 300;
                // One range in four or so runs backwards and holds no character, yet its low still
                // ends the search for smaller ones. For low 0 the subtraction wraps to 0xFFFFFFFF
                // and the range holds every character.
                std::uint32_t high = random() % 4 == 0 ? low - 1 : low + random() % 40;
                builder.on(s, low, high, int(random() % std::uint32_t(states)));
            }
        }
        builder.on(0, SSLexInput::startOfInput, SSLexInput::startOfInput, states - 1);
        Bytes bytes = builder.bytes();
        // Even rounds keep the rows sorted by low, odd rounds load them with every other row
        // reversed.
        if (round % 2)
            unsortRows(bytes);
        auto list = SSLexRuleSet::read(SSTableBytes(bytes), 0);
        ASSERT_TRUE(list);
        for (std::uint32_t s = 0; s < std::uint32_t(states); ++s) {
            for (std::uint32_t c = 0; c < 320; ++c)
                ASSERT_EQ(list->next(s, c), walkRow(bytes, s, c)) << round << " " << s << " " << c;
            EXPECT_EQ(list->next(s, SSLexInput::startOfInput),
                walkRow(bytes, s, SSLexInput::startOfInput));
        }
        // One past the last state must give the answer for no transition, not a read beyond the
        // table.
        EXPECT_EQ(list->next(std::uint32_t(states), 'a'), -1);
    }
}

TEST(SSLookup, ParseActionsAndGotosAnswerLikeTheirRows)
{
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        ParseTableBuilder builder;
        builder.production(1, 16385);
        // Every few rounds the reductions name a production whose number is too large for a
        // dense cell.
        const std::uint32_t reduced = round % 5 == 2 ? 9000 : 0;
        for (std::uint32_t p = 0; p < reduced; ++p)
            builder.production(1, 16385);
        // One production per goto symbol and one whose left-hand side no row names, for the
        // lookup of a reduction's goto.
        const std::uint32_t firstReduction = reduced + 1;
        // The rows below name only 16385 to 16387, so 16384 and 16388 have no goto in any state.
        for (std::int32_t lhs = 16384; lhs < 16389; ++lhs)
            builder.production(2, lhs);
        int states = 1 + int(random() % 10);
        // Every few rounds one symbol lies far off, which the dense table does not cover.
        std::int32_t far = round % 4 == 3 ? 1 << 30 : 20;
        for (int s = 0; s < states; ++s) {
            ParseTableBuilder::Row row;
            for (int n = int(random() % 10); n > 0; --n) {
                // Symbols run from -1 to 22 within at most nine draws, so repeats in a row are
                // common, and they carry different words.
                std::int32_t symbol = random() % 5 == 0 ? far : std::int32_t(random() % 24) - 1;
                std::uint32_t target = random() % std::uint32_t(states);
                const std::uint32_t words[] = { ParseTableBuilder::shiftTo(target),
                    ParseTableBuilder::reduceBy(reduced), ParseTableBuilder::acceptWord, 0 };
                row.actions.emplace_back(words[random() % 4], symbol);
            }
            for (int n = int(random() % 3); n > 0; --n)
                row.gotos.emplace_back(random() % std::uint32_t(states), 16385 + random() % 3);
            builder.state(row);
        }
        auto table = SSYaccParseTable::fromBytes(builder.bytes());
        for (std::uint32_t s = 0; s < std::uint32_t(states); ++s) {
            const ParseTableBuilder::Row& row = builder.row(int(s));
            // -3, 23 and 40 are in no row, and 1 << 30 only in the rounds that use it as the far
            // symbol; these must give the default action.
            for (std::int32_t token : { -3, -1, 0, 5, 19, 20, 22, 23, 40, 1 << 30 }) {
                auto first = std::find_if(row.actions.begin(), row.actions.end(),
                    [&](const auto& a) { return a.second == token; });
                auto expected = first == row.actions.end() ? SSYaccParseTable::Action {}
                                                           : SSYaccParseTable::decode(first->first);
                auto got = table->action(s, token);
                EXPECT_EQ(got.kind, expected.kind) << round << " " << s << " " << token;
                EXPECT_EQ(got.value, expected.value) << round << " " << s << " " << token;
            }
            for (std::int32_t symbol = 16384; symbol < 16389; ++symbol) {
                auto first = std::find_if(row.gotos.begin(), row.gotos.end(),
                    [&](const auto& g) { return g.second == symbol; });
                auto expected = first == row.gotos.end()
                    ? std::nullopt
                    : std::optional<std::uint32_t>(first->first);
                EXPECT_EQ(table->gotoState(s, symbol), expected) << round << " " << s;
                // Productions from firstReduction on follow the symbols in order: with reduced 0,
                // symbol 16386 is production 3. Asking by symbol and by reduction must give the
                // same state.
                const auto reduction = table->reduction(firstReduction + (symbol - 16384));
                EXPECT_EQ(reduction.lhs, symbol);
                EXPECT_EQ(table->gotoState(s, reduction), expected) << round << " " << s;
            }
        }
    }
}

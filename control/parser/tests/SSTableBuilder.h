#pragma once

#include "control/parser/SSLexRuleSet.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Writers of the lexer ("XLSS") and parser ("CYSS") table formats, so that tests can build small
// tables in memory, state by state.
namespace marvik::testing {

using Bytes = std::vector<std::uint8_t>;

// One automaton: states with transition rows (sorted when written) and accept records.
class LexListBuilder {
public:
    LexListBuilder(); // with state 0, whose record is empty

    // A new state with the given record; returns its number.
    int state(SSLexAccept accept = {});
    void setAccept(int state, SSLexAccept accept);
    // A transition on the characters low..high.
    LexListBuilder& on(int from, std::uint32_t low, std::uint32_t high, int to);
    LexListBuilder& on(int from, char c, int to)
    {
        return on(from, std::uint8_t(c), std::uint8_t(c), to);
    }
    // A chain of new states over text from `from`; the last one gets the record.
    int path(int from, std::string_view text, SSLexAccept accept);

    Bytes bytes(std::uint32_t magic = SSLexRuleSet::magic) const;

private:
    struct Transition {
        std::uint32_t low;
        std::uint32_t high;
        std::int32_t next;
    };
    struct State {
        std::vector<Transition> transitions;
        SSLexAccept accept;
    };
    std::vector<State> states_;
};

// The table set: the 36-byte header and the lists back to back.
Bytes lexTable(const std::vector<Bytes>& lists, std::uint32_t magic = SSLexRuleSet::magic);

// A parse table: productions, rows and token automata, laid out header, offset table, production
// table, rows one after another, automata.
class ParseTableBuilder {
public:
    struct Row {
        std::uint32_t flags = 0;
        std::vector<std::pair<std::uint32_t, std::int32_t>> actions; // {word, symbol}
        std::vector<std::pair<std::uint32_t, std::int32_t>> gotos;
        std::optional<std::uint32_t> errorState;
    };

    static std::uint32_t shiftTo(std::uint32_t state) { return 0x40000000 | state; }
    static std::uint32_t reduceBy(std::uint32_t production) { return 0x20000000 | production; }
    static constexpr std::uint32_t acceptWord = 0x10000000;
    static std::uint32_t switchTo(std::uint32_t automaton) { return 0x08000000 | automaton; }

    int production(std::uint32_t length, std::int32_t lhs);
    // A new state's row; returns its number.
    int state(Row row);
    int state();
    Row& row(int state) { return rows_[state]; }
    void automaton(Bytes xlss) { automata_.push_back(std::move(xlss)); }

    Bytes bytes(std::uint32_t magic = 0x53535943) const;

private:
    std::vector<std::pair<std::uint32_t, std::int32_t>> productions_;
    std::vector<Row> rows_;
    std::vector<Bytes> automata_;
};

void putWord(Bytes& out, std::uint32_t value);
void setWord(Bytes& out, std::size_t offset, std::uint32_t value);

} // namespace marvik::testing

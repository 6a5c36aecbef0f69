/*
 * Writes lexer and parse tables as little-endian bytes from states, transitions, productions and
 * rows collected beforehand. Both bytes methods reserve the fixed parts first, append the rows
 * behind them and enter each row's offset as soon as it is known. State and production numbers are
 * positions in the builders' vectors, handed out in the order of the calls.
 */
#include "SSTableBuilder.h"

#include <algorithm>

namespace marvik::testing {

void putWord(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Overwrites four bytes that must already exist; putWord is the one that makes the output longer.
void setWord(Bytes& out, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + i] = std::uint8_t(value >> (8 * i));
}

LexListBuilder::LexListBuilder()
    : states_(1)
{
}

int LexListBuilder::state(SSLexAccept accept)
{
    states_.push_back({ {}, accept });
    return int(states_.size()) - 1;
}

void LexListBuilder::setAccept(int state, SSLexAccept accept)
{
    states_[state].accept = accept;
}

LexListBuilder& LexListBuilder::on(int from, std::uint32_t low, std::uint32_t high, int to)
{
    states_[from].transitions.push_back({ low, high, to });
    return *this;
}

// Adds a new state for every character and shares none with earlier paths. Only the last state
// gets the record; for "}\n" the state after '}' stays empty. An empty text returns from and drops
// the record.
int LexListBuilder::path(int from, std::string_view text, SSLexAccept accept)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        int next = state(i + 1 == text.size() ? accept : SSLexAccept {});
        on(from, text[i], next);
        from = next;
    }
    return from;
}

Bytes LexListBuilder::bytes(std::uint32_t magic) const
{
    const std::uint32_t n = std::uint32_t(states_.size());
    const std::uint32_t records = SSLexRuleSet::headerSize;
    const std::uint32_t index = records + n * SSLexRuleSet::recordSize;
    // Header, records and index are reserved as zeros, since the row offsets are known only while
    // the rows are appended.
    Bytes out(index + 4 * n, 0);
    std::uint32_t row = std::uint32_t(out.size());
    for (std::uint32_t s = 0; s < n; ++s) {
        auto transitions = states_[s].transitions;
        // The sort must be stable: of two ranges with the same low, the one added first stays
        // first and wins the lookup.
        std::stable_sort(transitions.begin(), transitions.end(),
            [](const Transition& a, const Transition& b) { return a.low < b.low; });
        setWord(out, index + 4 * s, row);
        putWord(out, std::uint32_t(transitions.size()));
        for (const Transition& t : transitions) {
            putWord(out, t.low);
            putWord(out, t.high);
            putWord(out, std::uint32_t(t.next));
        }
        row = std::uint32_t(out.size());
        const SSLexAccept& a = states_[s].accept;
        setWord(out, records + s * SSLexRuleSet::recordSize, std::uint32_t(a.token));
        setWord(out, records + s * SSLexRuleSet::recordSize + 4, a.list);
        setWord(out, records + s * SSLexRuleSet::recordSize + 8, a.flags);
    }
    setWord(out, 0, magic);
    // Entered last, because the total size is known only after the final row. Offsets count from
    // the start of this list, so lists can be joined without changing them.
    setWord(out, 4, std::uint32_t(out.size()));
    setWord(out, 40, n);
    setWord(out, 44, std::uint32_t(out.size()));
    setWord(out, 48, index);
    setWord(out, 52, records);
    return out;
}

Bytes lexTable(const std::vector<Bytes>& lists, std::uint32_t magic)
{
    Bytes out(36, 0);
    setWord(out, 0, std::uint32_t(lists.size()));
    setWord(out, 4, magic);
    for (const Bytes& list : lists)
        out.insert(out.end(), list.begin(), list.end());
    return out;
}

int ParseTableBuilder::production(std::uint32_t length, std::int32_t lhs)
{
    productions_.push_back({ length, lhs });
    return int(productions_.size()) - 1;
}

int ParseTableBuilder::state(Row row)
{
    rows_.push_back(std::move(row));
    return int(rows_.size()) - 1;
}

int ParseTableBuilder::state()
{
    return state(Row {});
}

Bytes ParseTableBuilder::bytes(std::uint32_t magic) const
{
    const std::uint32_t states = std::uint32_t(rows_.size());
    // With 3 states and 2 productions the production table starts at 20 + 12 = 32 and the first
    // row at 32 + 16 = 48.
    const std::uint32_t productionTable = 20 + 4 * states;
    const std::uint32_t firstRow = productionTable + 8 * std::uint32_t(productions_.size());
    Bytes out;
    putWord(out, magic);
    // Two counts share this word, so the number of productions must stay below 65536 or it would
    // run into the number of automata.
    putWord(out, std::uint32_t(productions_.size()) | std::uint32_t(automata_.size()) << 16);
    putWord(out, states);
    putWord(out, firstRow);
    putWord(out, productionTable);
    out.resize(productionTable, 0);
    for (auto [length, lhs] : productions_) {
        putWord(out, length);
        putWord(out, std::uint32_t(lhs));
    }
    for (std::uint32_t s = 0; s < states; ++s) {
        const Row& row = rows_[s];
        setWord(out, 20 + 4 * s, std::uint32_t(out.size()));
        putWord(out, row.flags | (row.errorState ? 0x02 : 0));
        // The goto count comes before the action count, although the actions are written first.
        // Two actions and one goto make a row of 12 + 24 = 36 bytes.
        putWord(out, std::uint32_t(row.gotos.size()));
        putWord(out, std::uint32_t(row.actions.size()));
        for (auto [word, symbol] : row.actions) {
            putWord(out, word);
            putWord(out, std::uint32_t(symbol));
        }
        for (auto [word, symbol] : row.gotos) {
            putWord(out, word);
            putWord(out, std::uint32_t(symbol));
        }
        // The error state follows the gotos as an extra pair with symbol -2. It is not part of the
        // goto count; flag 0x02 alone announces it.
        if (row.errorState) {
            putWord(out, *row.errorState);
            putWord(out, std::uint32_t(-2));
        }
    }
    // The header holds only the number of automata and no offset to them, so they must follow the
    // last row directly.
    for (const Bytes& automaton : automata_)
        out.insert(out.end(), automaton.begin(), automaton.end());
    return out;
}

} // namespace marvik::testing

#pragma once

#include "control/parser/SSLexRuleSet.h"
#include "control/parser/SSTableBytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace marvik {

// The LALR parse table in the "CYSS" format: a header, the production table, one row of action and
// goto entries per state (found through the offset table, or one after another when the magic is
// 0), and the token automata of the switch action behind the last row. Loading checks every count,
// offset, row, target state and production against the block, so lookups stay inside it; the
// table is immutable afterwards and shared by reference between parses.
//
// The action lookup runs for every lexeme and reduction, so loading also derives a dense action
// table over the symbols the rows name: symbols that every row treats alike share a column, and
// each cell holds the row's first entry for the symbol. Tables whose symbols are spread too wide
// for that keep walking the rows in place. A reduction's goto is likewise one cell of a dense goto
// table with a column per left-hand side.
class SSYaccParseTable {
public:
    static constexpr std::uint32_t magic = 0x53535943; // "CYSS"
    static constexpr std::uint32_t valueMask = 0x07FFFFFF;
    static constexpr std::uint32_t recoveryMark = 0x80000000;

    enum RowFlag : std::uint32_t {
        RecoverMarked = 0x01, // action symbols whose word has recoveryMark are recovery tokens
        ErrorEntry = 0x02, // an extra entry after the gotos names the state after an error
        RecoverAll = 0x04, // every action symbol is a recovery token
        NoEntries = 0x08, // the row is just its 12-byte header
    };
    // The order is the dense table's cell encoding (three bits).
    enum class Kind { Error, Shift, Reduce, Accept, Switch };
    struct Action {
        Kind kind = Kind::Error;
        std::uint32_t value = 0; // state, production or automaton
    };
    struct Entry {
        std::uint32_t word;
        std::int32_t symbol;
    };
    struct Production {
        std::uint32_t length;
        std::int32_t lhs;
    };
    // A production as the parser reduces it: its left-hand side's column of the dense gotos too.
    struct Reduction {
        std::uint32_t length;
        std::int32_t lhs;
        std::uint32_t gotoColumn;
    };

    // The resource of the given type and name ("#335"), used in place. Raises
    // "SSYacc0114e: Resource not found", "SSYacc0111e: Error reading table" or
    // "SSYacc0112e: Table too big".
    static std::shared_ptr<const SSYaccParseTable> load(
        std::string_view name, std::string_view type = "PARSER_TABLES");
    // A table held in memory (a generator's output); the bytes are copied.
    static std::shared_ptr<const SSYaccParseTable> fromBytes(
        std::span<const std::uint8_t> bytes, std::string_view name = "memory");

    static Action decode(std::uint32_t word);

    std::uint32_t productionCount() const { return productions_; }
    std::uint32_t stateCount() const { return std::uint32_t(rows_.size()); }
    std::uint32_t automatonCount() const { return std::uint32_t(automata_.size()); }

    Production production(std::uint32_t index) const
    {
        const Reduction r = reduction(index);
        return { r.length, r.lhs };
    }
    // The production with what the parser needs to follow its goto.
    Reduction reduction(std::uint32_t index) const
    {
        if (index >= reductions_.size())
            invalidProduction();
        return reductions_[index];
    }
    std::uint32_t rowFlags(std::uint32_t state) const { return rows_[state].flags; }
    std::uint32_t actionCount(std::uint32_t state) const { return rows_[state].actions; }
    Entry actionEntry(std::uint32_t state, std::uint32_t index) const;
    // The first action entry for the token; an absent token is an error.
    Action action(std::uint32_t state, std::int32_t token) const
    {
        return action(state, token, column(token));
    }
    // The same in two steps, for a parser that looks one lookahead up in several states: the
    // token's column of the dense table once, then the cell of each state.
    std::uint32_t column(std::int32_t token) const
    {
        std::uint64_t at = std::uint64_t(std::int64_t(token) - lowestSymbol_);
        return at < columnOf_.size() ? columnOf_[at] : errorColumn_;
    }
    Action action(std::uint32_t state, std::int32_t token, std::uint32_t column) const
    {
        if (actionCells_.empty())
            return actionInRow(state, token);
        const std::uint16_t cell = actionCells_[std::size_t(column) * cellStates_ + state];
        return { Kind(cell >> cellKindShift), std::uint32_t(cell & cellValueMask) };
    }
    bool hasActionSymbol(std::uint32_t state, std::int32_t token) const;
    std::optional<std::uint32_t> gotoState(std::uint32_t state, std::int32_t symbol) const
    {
        const GotoSpan span = gotoSpans_[state];
        const Entry* gotos = gotoEntries_.data() + span.first;
        for (std::uint32_t i = 0; i < span.count; ++i) {
            if (gotos[i].symbol == symbol)
                return gotos[i].word;
        }
        return std::nullopt;
    }
    // The same for the left-hand side of a reduction: one cell of the dense gotos where built.
    std::optional<std::uint32_t> gotoState(std::uint32_t state, const Reduction& reduced) const
    {
        if (gotoCells_.empty())
            return gotoState(state, reduced.lhs);
        const std::uint16_t cell
            = gotoCells_[std::size_t(reduced.gotoColumn) * cellStates_ + state];
        if (cell == 0)
            return std::nullopt;
        return cell - 1u;
    }
    // The state named by the row's extra error entry, if it has one.
    std::optional<std::uint32_t> errorState(std::uint32_t state) const;
    const SSLexRuleSet& automaton(std::uint32_t index) const { return automata_[index]; }

private:
    static constexpr std::uint32_t rowHeaderSize = 12;
    static constexpr std::uint32_t entrySize = 8;

    struct Row {
        std::uint32_t offset;
        std::uint32_t flags;
        std::uint32_t actions;
        std::uint32_t gotos;
        bool extra;
    };

    SSYaccParseTable(std::vector<std::uint8_t> owned, std::span<const std::uint8_t> bytes,
        std::string_view name);
    bool readRows(std::uint32_t tableMagic, std::uint32_t states, std::uint64_t& end);
    bool entriesValid() const;
    void buildLookups();
    Action actionInRow(std::uint32_t state, std::int32_t token) const;
    [[noreturn]] static void invalidProduction();
    void buildActionLookup();
    void buildGotoLookup();
    // Loading found every row's entries inside the block; index stays below the row's count.
    Entry entry(const Row& row, std::uint32_t index) const
    {
        std::uint64_t at = row.offset + rowHeaderSize + std::uint64_t(index) * entrySize;
        return { bytes_.provenWord(at), std::int32_t(bytes_.provenWord(at + 4)) };
    }

    std::vector<std::uint8_t> owned_;
    SSTableBytes bytes_;
    std::uint32_t productions_ = 0;
    std::uint32_t productionOffset_ = 0;
    std::vector<Row> rows_;
    std::vector<SSLexRuleSet> automata_;
    // The dense action table: symbol - lowestSymbol_ gives the column, empty when not built.
    // A cell holds the action itself, its kind above its value, so a lookup is one load; a table
    // whose values do not fit keeps walking the rows.
    static constexpr unsigned cellKindShift = 13;
    static constexpr std::uint32_t cellValueMask = (1u << cellKindShift) - 1;
    std::int64_t lowestSymbol_ = 0;
    std::vector<std::uint32_t> columnOf_;
    // The state count of the dense action and goto tables, which hold one cell per state in each
    // column.
    std::uint32_t cellStates_ = 0;
    // The last column, all errors: the column of every symbol no row names.
    std::uint32_t errorColumn_ = 0;
    // Column after column, one cell per state: a run of reductions keeps its lookahead, so the
    // cells it reads lie within one column's strip.
    std::vector<std::uint16_t> actionCells_;
    // Every row's gotos side by side (rows have few), with targets already masked; each state's
    // span of them apart from the rows, so that a reduction's goto reads few cache lines.
    struct GotoSpan {
        std::uint32_t first;
        std::uint32_t count;
    };
    std::vector<Entry> gotoEntries_;
    std::vector<GotoSpan> gotoSpans_;
    std::vector<Reduction> reductions_;
    // The dense gotos: one column per left-hand side that any row names, the target + 1 in each
    // state's cell, 0 for none; empty when the targets do not fit or the table would be too large.
    std::vector<std::uint16_t> gotoCells_;
};

} // namespace marvik

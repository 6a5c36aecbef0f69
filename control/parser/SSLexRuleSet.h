#pragma once

#include "control/parser/SSTableBytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace marvik {

// What a state of an automaton does when a match ends in it.
struct SSLexAccept {
    enum Flag : std::uint32_t {
        LeadingNewline = 0x02, // the match begins with a newline kept out of the lexeme
        Pop = 0x08, // pop the current expression list after the match
        Accepting = 0x10, // a match ending here may be returned
        Push = 0x20, // push the record's list after the match (with Pop: switch)
        Ignore = 0x40, // consume the match and scan again
        TrailingNewline = 0x80, // give the final newline back to the input
        Production = 0x100, // in a parser's token automaton: the token names a production
    };

    std::int32_t token = 0;
    std::uint32_t list = 0;
    std::uint32_t flags = 0;
};

// One deterministic automaton ("expression list") in the "XLSS" table format, used in place: a
// header, a state index of transition rows and one 28-byte accept record per state. Read()
// checks every count, offset, row and next state against the table's own size, so the lookups
// that follow stay inside it. The lexer runs these over characters, the parser's switch action
// over token numbers.
//
// Characters below 256 take nearly every transition, so read() also derives a dense transition
// table for them: characters that every state treats alike share a column. It gives exactly the
// rows' answers; larger characters walk the row in place.
class SSLexRuleSet {
public:
    static constexpr std::uint32_t magic = 0x53534C58; // "XLSS"
    static constexpr std::uint32_t headerSize = 88;
    static constexpr std::uint32_t recordSize = 28;

    // The table that starts at offset in block, or nothing when it is inconsistent.
    static std::optional<SSLexRuleSet> read(SSTableBytes block, std::uint64_t offset);

    // The table's size in bytes; the next table of a set starts this far on.
    std::uint32_t size() const { return std::uint32_t(bytes_.size()); }
    std::uint32_t stateCount() const { return states_; }
    // The dense table for a scanner's loop over bytes, as plain pointers that stay in registers.
    // A state is named by its cell: its row's offset times two, plus one when it accepts, so that
    // one load per byte gives both the next row and whether a match may end there.
    struct Dense {
        const std::int32_t* cells;
        const std::uint8_t* classOf;
        // 2^32 / classCount + 1: a row's offset, below 2^31 and a multiple of the class count,
        // times this, shifted down by 32, is its state (no division for every lexeme).
        std::uint64_t rowDivisor;

        // The next state's cell, negative when there is no transition; cell is not negative. The
        // column is found apart from the cell, so that a step waits on the last only for a shift
        // and the load.
        std::int32_t next(std::int32_t cell, std::uint8_t character) const
        {
            const std::int32_t* column = cells + classOf[character];
            // Keeps the compiler from folding the column back into the index after the shift.
            asm("" : "+r"(column));
            return column[std::uint32_t(cell) >> 1];
        }
        std::uint32_t state(std::int32_t cell) const
        {
            return std::uint32_t((std::uint64_t(std::uint32_t(cell >> 1)) * rowDivisor) >> 32);
        }
    };
    // Empty (no cells) for an automaton too large for cells of 32 bits.
    Dense dense() const { return { cells_.data(), classOf_.data(), rowDivisor_ }; }
    // The cell of a state below stateCount(), or of none (-1).
    std::int32_t cell(std::int32_t state) const
    {
        if (state < 0 || cells_.empty())
            return -1;
        return std::int32_t(std::uint32_t(state) * classCount_ * 2)
            | (isAccepting(std::uint32_t(state)) ? 1 : 0);
    }

    // The next state on a character (compared as unsigned), or -1 when there is no transition.
    std::int32_t next(std::uint32_t state, std::uint32_t character) const
    {
        if (state >= states_)
            return -1;
        if (character < classOf_.size())
            return transitions_[std::size_t(state) * classCount_ + classOf_[character]];
        return nextInRow(state, character);
    }
    SSLexAccept accept(std::uint32_t state) const
    {
        return state < states_ ? accepts_[state] : SSLexAccept {};
    }
    bool isAccepting(std::uint32_t state) const
    {
        return state < states_ && (accepts_[state].flags & SSLexAccept::Accepting);
    }

private:
    SSLexRuleSet(
        SSTableBytes bytes, std::uint32_t states, std::uint32_t index, std::uint32_t records)
        : bytes_(bytes)
        , states_(states)
        , index_(index)
        , records_(records)
    {
    }

    std::int32_t nextInRow(std::uint32_t state, std::uint32_t character) const;
    void buildLookups();

    SSTableBytes bytes_;
    std::uint32_t states_;
    std::uint32_t index_;
    std::uint32_t records_;
    std::vector<SSLexAccept> accepts_;
    std::array<std::uint8_t, 256> classOf_ {};
    std::uint32_t classCount_ = 0;
    std::vector<std::int32_t> transitions_; // states_ rows of classCount_ next states
    std::vector<std::int32_t> cells_; // the same rows as next cells (see Dense)
    std::uint64_t rowDivisor_ = 0;
};

} // namespace marvik

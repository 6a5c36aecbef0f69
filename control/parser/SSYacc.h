#pragma once

#include "control/parser/SSBlockPool.h"
#include "control/parser/SSErrorSlot.h"
#include "control/parser/SSLexMatch.h"
#include "control/parser/SSLifo.h"
#include "control/parser/SSRefPtr.h"
#include "control/parser/SSYaccParseTable.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace marvik {

class SSLex;
class SSYaccStackEntry;

// The table-driven LALR(1) parser: pulls lexemes from an SSLex, shifts, reduces (handing every
// reduction to the abstract reduce()), follows gotos, accepts, looks further ahead through the
// token automata of the switch action, and recovers from syntax errors through the recovery
// entries of the table. Built per parse; the table is shared.
//
// Rules that keep any table from making it loop: an error met again before anything was shifted
// since the last recovery discards the lookahead first, and a run of reductions without a shift
// longer than a table from a non-cyclic grammar can produce raises "SSYacc0102e".
class SSYacc {
public:
    SSYacc(SSLex* lexer, std::shared_ptr<const SSYaccParseTable> table);
    SSYacc(const SSYacc&) = delete;
    SSYacc& operator=(const SSYacc&) = delete;
    virtual ~SSYacc();

    // 0 after a clean accept; 1 when the parse stopped or met any syntax error.
    int parse();

    // For reduce(): the entry at depth below the top (0 = the last right-hand-side symbol);
    // raises "SSLifo0003e: Invalid index" beyond the stack.
    SSYaccStackEntry* elementFromTop(std::size_t depth) const;
    std::size_t stackDepth() const { return stack_.count(); }
    // The production being reduced while reduce() runs; the last one reduced afterwards.
    std::uint32_t reducingProduction() const { return reducing_; }

    bool errorSeen() const { return errorSeen_; }
    SSLex* lexer() const { return lexer_; }
    const SSYaccParseTable* table() const { return table_.get(); }
    const SSErrorSlot& errors() const { return errors_; }

protected:
    // Returns the error-seen flag.
    virtual int accepted();
    virtual SSRefPtr<SSLexMatch> nextLexeme();
    // An entry of this parse, count 0; it must not outlive the parser.
    virtual SSYaccStackEntry* newStackEntry();
    virtual SSYaccStackEntry* shift(SSLexMatch* lexeme);
    // Asked for each lexeme taken from the lookahead queue; non-zero stops the parse.
    virtual int queuedLexeme(SSLexMatch* lexeme);
    // The base recovers; non-zero stops the parse.
    virtual int error(std::uint32_t state, SSLexMatch* lexeme);
    virtual int switchError(std::uint32_t state, SSLexMatch* lexeme, SSLexMatch* underTest);
    // The entry for the left-hand side (count 0 if new); null stops the parse.
    virtual SSYaccStackEntry* reduce(std::uint32_t production, std::uint32_t length) = 0;

    // The base error(): finds the recovery tokens of the stack, discards lookaheads up to one of
    // them and resumes in a state that takes it.
    int recover();

    SSErrorSlot errors_;

private:
    bool takeLookahead();
    bool takeQueued();
    void noteLookahead();
    SSRefPtr<SSLexMatch> readLexeme();
    bool readLookahead();
    void lookupAction();
    void pushEntry(SSYaccStackEntry* entry);
    void popEntry();
    void popEntries(std::size_t count);
    bool doShift(std::uint32_t state);
    std::size_t reductionLimit(std::size_t depth) const;
    bool doReduce(std::uint32_t production);
    bool doSwitch(std::uint32_t automaton);
    template <typename Report> bool onError(Report report);
    bool resumeAfterError();

    SSLex* lexer_;
    std::shared_ptr<const SSYaccParseTable> table_;
    bool errorSeen_ = false;
    bool recovering_ = false;
    bool atEnd_ = false;
    std::uint32_t state_ = 0;
    std::uint32_t reducing_ = 0;
    SSYaccParseTable::Action action_;
    SSRefPtr<SSLexMatch> lookahead_;
    std::int32_t lookaheadToken_ = 0;
    std::uint32_t lookaheadColumn_ = 0;
    SSRefPtr<SSLexMatch> endOfInput_;
    // Declared before the stack: the entries' blocks go back to it while the stack empties.
    SSBlockPool entryBlocks_;
    SSLifo<SSYaccStackEntry*> stack_ { 64, 64 };
    std::deque<SSRefPtr<SSLexMatch>> queue_;
    std::size_t shiftsSinceError_ = 0;
    // Reductions still allowed before the next shift; the allowance grows with the stack.
    std::size_t reductionsLeft_ = 0;
    std::size_t reductionsPerLevel_ = 0;
};

} // namespace marvik

#pragma once

#include "control/parser/SSErrorSlot.h"
#include "control/parser/SSLexDfaTable.h"
#include "control/parser/SSLifo.h"
#include "control/parser/SSRefPtr.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace marvik {

class SSLexInput;
class SSLexMatch;
struct SSLexAccept;

// The table-driven scanner: runs the automaton of the current expression list over the input's
// characters, takes the longest accepting match and acts on its record's flags (ignore, push, pop,
// switch, newline context). The list stack starts with list 0.
//
// Rules that keep any table from making it loop or read too far: when no later state accepts,
// state 0's record applies with its own flags; a zero-length match whose record neither pops nor
// switches counts as an invalid token, and so does a run of zero-length list changes long enough to
// have revisited a list; an invalid token drops the characters that took transitions (at least
// one) and reads the failing one again; a scan that reaches the optional maximum scan length acts
// on the last accepting match.
class SSLex {
public:
    // Neither is owned: the input must outlive the lexer; the table is shared.
    SSLex(SSLexInput* input, std::shared_ptr<const SSLexDfaTable> table,
        std::size_t maxScanLength = 0);
    SSLex(const SSLex&) = delete;
    SSLex& operator=(const SSLex&) = delete;
    virtual ~SSLex() = default;

    // The next lexeme, or null at the end of input.
    SSRefPtr<SSLexMatch> nextToken();

    void push(std::uint32_t list);
    void pop();
    // Pop, then push.
    void switchTo(std::uint32_t list);
    std::uint32_t currentList() const { return lists_.top(); }
    std::size_t listDepth() const { return lists_.count(); }

    std::size_t tokenCount() const { return tokens_; }
    const SSErrorSlot& errors() const { return errors_; }
    SSLexInput* input() const { return input_; }

    virtual const char* tokenName(std::int32_t token) const;

protected:
    // The base raises "SSLex0105e: Invalid token, Line %ld, Offset %ld, %s"; an override that
    // returns lets the lexer drop the characters and scan on.
    virtual void reportInvalidToken(SSLexInput& input);
    // Builds the lexeme from the mark to end; null means scan again.
    virtual SSLexMatch* complete(SSLexInput& input, const SSLexAccept& accept, std::int64_t end);

    SSErrorSlot errors_;

private:
    struct Scan;
    struct FirstByte;
    bool longestMatch(const SSLexRuleSet& list, Scan& scan);
    bool scanBytes(const SSLexRuleSet& list, Scan& scan, const FirstByte& taken);
    void scanUnits(const SSLexRuleSet& list, Scan& scan);
    // Most lexemes leave the list alone: only those that change it leave the scan loop.
    void applyListChange(const SSLexAccept& accept)
    {
        if (accept.flags & (SSLexAccept::Pop | SSLexAccept::Push))
            changeList(accept);
    }
    void changeList(const SSLexAccept& accept);
    bool idleChangeAllowed();
    void dropInvalid(Scan& scan);

    SSLexInput* input_;
    std::shared_ptr<const SSLexDfaTable> table_;
    std::size_t maxScanLength_;
    SSLifo<std::uint32_t> lists_ { 32, 32 };
    // The automaton of the list on top, null while the stack is empty: looked up once per change,
    // not once per scan.
    const SSLexRuleSet* list_ = nullptr;
    // How many characters a scan may read after its first.
    std::int64_t scanRoom_;
    std::size_t tokens_ = 0;
    std::size_t idleChanges_ = 0;
    std::size_t idleLimit_ = 0;
};

} // namespace marvik

#pragma once

#include "control/parser/SSYacc.h"
#include "control/parser/tests/SSTableBuilder.h"

#include <string>
#include <string_view>
#include <vector>

// Small parse tables that exercise every action of the engine, and a parser that takes its tokens
// from a script and records every reduction.
namespace marvik::testing {

// Terminals of the scripts: n 1, + 2, ; 3, ! 4; end of input -1.
constexpr std::int32_t tokN = 1, tokPlus = 2, tokSemi = 3, tokBang = 4;

// E -> E + n (1) | n (2). Row flags of state 2 (the one that reduces n) as given; with
// markEndOnly, only its end-of-input action word carries the recovery mark.
ParseTableBuilder exprGrammar(std::uint32_t reduceRowFlags = 0, bool markEndOnly = false);
// L -> L S (1) | S (2); S -> n ; (3) | error ; (4): states 0 and 1 name the state after an error.
ParseTableBuilder statementGrammar();
// S -> n + n (1) | n ; (2) | X n ! (4); X -> (3). State 0 looks two tokens ahead through a token
// automaton: "n +" shifts into state 2, "n ;" into state 4, "n !" reduces the empty X first.
// State 3 is an empty row.
ParseTableBuilder switchGrammar();

// Tokens from a script of names ("n + n"); each reduction recorded as production[rhs texts],
// "_" for a symbol that a reduction made.
class ScriptedParser : public SSYacc {
public:
    ScriptedParser(std::shared_ptr<const SSYaccParseTable> table, std::string_view script);
    std::string reductions;
    bool stopOnQueued = false;
    int peekBeyondStack = -1;

protected:
    SSRefPtr<SSLexMatch> nextLexeme() override;
    SSYaccStackEntry* reduce(std::uint32_t production, std::uint32_t length) override;
    int queuedLexeme(SSLexMatch* lexeme) override;

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

// The reductions and the result ("=0", "=1"), or the error text.
std::string parseScript(const Bytes& table, std::string_view script);

} // namespace marvik::testing

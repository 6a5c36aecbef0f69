/*
 * Builds the three small parse tables that the parser tests share, and the ScriptedParser that
 * runs them without a lexer. States and productions are numbered from 0 in the order of the
 * state() and production() calls, and the shift, goto and reduce numbers refer to that order, so
 * inserting a row means renumbering. parseScript() ties it together: it loads a table, feeds the
 * words of a script through nextLexeme(), and returns what reduce() recorded.
 */
#include "control/parser/tests/SSYaccTestTables.h"

#include "control/parser/SSException.h"
#include "control/parser/SSYaccStackEntry.h"

#include <sstream>

namespace marvik::testing {

namespace {

using P = ParseTableBuilder;
constexpr std::int32_t eof = -1;

std::int32_t tokenOf(const std::string& word)
{
    if (word == "n")
        return tokN;
    if (word == "+")
        return tokPlus;
    if (word == ";")
        return tokSemi;
    if (word == "!")
        return tokBang;
    // No row of these tables has an action for 99, so an unknown word is a sure way to cause a
    // syntax error.
    return 99;
}

} // namespace

ParseTableBuilder exprGrammar(std::uint32_t reduceRowFlags, bool markEndOnly)
{
    const std::int32_t E = 16385;
    P t;
    // Each production gives the length of its right-hand side, then its left-hand symbol.
    // Production 0 is the start; reduceBy(1) means "E + n" and reduceBy(2) a single n.
    t.production(1, 0);
    t.production(3, E);
    t.production(1, E);
    t.state({ 0, { { P::shiftTo(2), tokN } }, { { 1, E } }, {} });
    t.state({ 0, { { P::shiftTo(3), tokPlus }, { P::acceptWord, eof } }, {}, {} });
    // The mark is the top bit of an action word, so it can be combined with the reduction without
    // changing it.
    std::uint32_t mark = markEndOnly ? 0x80000000 : 0;
    t.state({ reduceRowFlags, { { P::reduceBy(2), tokPlus }, { P::reduceBy(2) | mark, eof } }, {},
        {} });
    t.state({ 0, { { P::shiftTo(4), tokN } }, {}, {} });
    t.state({ 0, { { P::reduceBy(1), tokPlus }, { P::reduceBy(1), eof } }, {}, {} });
    return t;
}

ParseTableBuilder statementGrammar()
{
    const std::int32_t L = 16385, S = 16386;
    P t;
    t.production(1, 0);
    t.production(2, L);
    t.production(1, L);
    t.production(2, S);
    t.production(2, S);
    // The final 4 is the state entered after an error. State 4 waits for ";", moves to state 7 and
    // reduces by production 4. Rows that leave this field empty are popped during recovery.
    t.state({ 0, { { P::shiftTo(3), tokN } }, { { 1, L }, { 2, S } }, 4 });
    t.state({ 0, { { P::shiftTo(3), tokN }, { P::acceptWord, eof } }, { { 5, S } }, 4 });
    t.state({ 0, { { P::reduceBy(2), tokN }, { P::reduceBy(2), eof } }, {}, {} });
    t.state({ 0, { { P::shiftTo(6), tokSemi } }, {}, {} });
    t.state({ 0, { { P::shiftTo(7), tokSemi } }, {}, {} });
    t.state({ 0, { { P::reduceBy(1), tokN }, { P::reduceBy(1), eof } }, {}, {} });
    t.state({ 0, { { P::reduceBy(3), tokN }, { P::reduceBy(3), eof } }, {}, {} });
    t.state({ 0, { { P::reduceBy(4), tokN }, { P::reduceBy(4), eof } }, {}, {} });
    return t;
}

ParseTableBuilder switchGrammar()
{
    const std::int32_t S = 16385, X = 16386;
    P t;
    t.production(1, 0);
    t.production(3, S);
    t.production(2, S);
    t.production(0, X);
    t.production(3, S);
    // State 0 hands n to automaton 0, the one added at the end. The goto on X leads to state 8,
    // where "n !" is still to come.
    t.state({ 0, { { P::switchTo(0), tokN } }, { { 1, S }, { 8, X } }, {} });
    t.state({ 0, { { P::acceptWord, eof } }, {}, {} });
    t.state({ 0, { { P::shiftTo(5), tokPlus } }, {}, {} });
    t.state({ 0x08, {}, {}, {} });
    t.state({ 0, { { P::shiftTo(7), tokSemi } }, {}, {} });
    t.state({ 0, { { P::shiftTo(6), tokN } }, {}, {} });
    t.state({ 0, { { P::reduceBy(1), eof } }, {}, {} });
    t.state({ 0, { { P::reduceBy(2), eof } }, {}, {} });
    t.state({ 0, { { P::shiftTo(9), tokN } }, {}, {} });
    t.state({ 0, { { P::shiftTo(10), tokBang } }, {}, {} });
    t.state({ 0, { { P::reduceBy(4), eof } }, {}, {} });

    // This list matches token numbers instead of characters. The state after n accepts nothing, so
    // a second token always decides. Accepting 2 or 4 names the state to shift into; with the
    // Production flag, 3 is the production to reduce by, not the empty state 3.
    LexListBuilder lookahead;
    int afterN = lookahead.state();
    lookahead.on(0, tokN, tokN, afterN);
    lookahead.on(afterN, tokPlus, tokPlus, lookahead.state({ 2, 0, SSLexAccept::Accepting }));
    lookahead.on(afterN, tokSemi, tokSemi, lookahead.state({ 4, 0, SSLexAccept::Accepting }));
    lookahead.on(afterN, tokBang, tokBang,
        lookahead.state({ 3, 0, SSLexAccept::Accepting | SSLexAccept::Production }));
    t.automaton(lookahead.bytes());
    return t;
}

ScriptedParser::ScriptedParser(
    std::shared_ptr<const SSYaccParseTable> table, std::string_view script)
    : SSYacc(nullptr, std::move(table))
{
    // Words are split at white space only: "n+n" would be one unknown word.
    std::istringstream in { std::string(script) };
    for (std::string word; in >> word;)
        words_.push_back(word);
}

SSRefPtr<SSLexMatch> ScriptedParser::nextLexeme()
{
    // An empty pointer stands for the end of input.
    if (next_ == words_.size())
        return {};
    const std::string& word = words_[next_++];
    return SSRefPtr<SSLexMatch>(SSLexMatch::create(tokenOf(word), word, true, 0, long(next_)));
}

SSYaccStackEntry* ScriptedParser::reduce(std::uint32_t production, std::uint32_t length)
{
    // A test may set a depth here to have an entry read that the stack does not hold; the default
    // of -1 turns this off.
    if (peekBeyondStack >= 0)
        elementFromTop(std::size_t(peekBeyondStack));
    std::string rhs;
    // Runs from the deepest entry to the top, so length 3 reads depths 2, 1, 0 and the texts come
    // out left to right. Length 0 records "[]".
    for (std::uint32_t i = length; i-- > 0;) {
        SSLexMatch* lexeme = elementFromTop(i)->lexeme();
        rhs += lexeme ? std::string(lexeme->text()) : "_";
        if (i)
            rhs += " ";
    }
    reductions += (reductions.empty() ? "" : " ") + std::to_string(production) + "[" + rhs + "]";
    return newStackEntry();
}

int ScriptedParser::queuedLexeme(SSLexMatch*)
{
    // A result other than 0 stops the parse.
    return stopOnQueued ? 1 : 0;
}

std::string parseScript(const Bytes& table, std::string_view script)
{
    try {
        // If loading or parsing raises, the reductions recorded so far are dropped and only the
        // message is returned.
        ScriptedParser parser(SSYaccParseTable::fromBytes(table), script);
        int result = parser.parse();
        return parser.reductions + (parser.reductions.empty() ? "=" : " =")
            + std::to_string(result);
    } catch (const SSException& e) {
        return e.what();
    }
}

} // namespace marvik::testing

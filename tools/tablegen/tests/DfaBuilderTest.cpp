#include "tools/tablegen/Dfa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marvik::tablegen;

namespace {

// Longest match as the lexer runtime performs it: run from state 0, remember the last accepting
// state; the start-of-input pseudo-character is fed first when asked for.
struct Match {
    int token;
    std::size_t length;
};

Match longestMatch(const Dfa& dfa, const std::string& input, bool atStart = false)
{
    int state = 0;
    Match last { dfa.records[0].flags & Accepting ? dfa.records[0].token : 0, 0 };
    std::vector<unsigned> symbols;
    if (atStart)
        symbols.push_back(StartOfInputSymbol);
    for (unsigned char c : input)
        symbols.push_back(c);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        state = dfa.next[state][symbols[i]];
        if (state < 0)
            break;
        if (dfa.records[state].flags & Accepting)
            last = { dfa.records[state].token, i + 1 };
    }
    return last;
}

const ByteClass Letters = ByteClass::range('a', 'z') | ByteClass::range('A', 'Z');

ExpressionList wordsList()
{
    ExpressionList list;
    list.add(Pattern::literalNoCase("if"), 1, 0);
    list.add(Pattern::bytes(Letters).oneOrMore(), 2, 0);
    list.add(Pattern::literal("<") + Pattern::literal("!--").optional(), 3, PushList, 4);
    list.add(Pattern::literal("\xE9t\xE9"), 5, 0);
    list.add(Pattern::bytes(ByteClass::of(" \t")).oneOrMore(), -1, IgnoreMatch);
    list.add(Pattern::startOfInput(), -1, IgnoreMatch);
    return list;
}

} // namespace

TEST(DfaBuilder, MatchesLikeTheRuntime)
{
    const Dfa dfa = DfaBuilder::build(wordsList());
    struct Case {
        const char* input;
        int token;
        std::size_t length;
    };
    const Case cases[] = {
        { "if", 1, 2 }, // equal length: the first-listed rule wins over the word rule
        { "IF(", 1, 2 }, // letters fold in either case
        { "iffy", 2, 4 }, // the longer match wins
        { "<!--x", 3, 4 },
        { "<!-x", 3, 1 }, // characters read past the last accept are given back
        { "\xE9t\xE9", 5, 3 }, // bytes above 0x7F match themselves only
        { "\xC9T\xC9", 0, 0 }, // no case folding outside ASCII
        { "  \t", -1, 3 },
        { "(", 0, 0 },
    };
    for (const Case& c : cases) {
        const Match m = longestMatch(dfa, c.input);
        EXPECT_EQ(m.token, c.token) << c.input;
        EXPECT_EQ(m.length, c.length) << c.input;
    }
}

TEST(DfaBuilder, RecordsCarryTheRuleFlagsAndList)
{
    const Dfa dfa = DfaBuilder::build(wordsList());
    int state = dfa.next[0]['<'];
    ASSERT_GE(state, 0);
    EXPECT_EQ(dfa.records[state], (AcceptRecord { 3, 4, Accepting | PushList }));
    EXPECT_EQ(dfa.records[0], AcceptRecord {}) << "state 0 accepts nothing here";
}

TEST(DfaBuilder, StartOfInputIsASymbolOfItsOwn)
{
    const Dfa dfa = DfaBuilder::build(wordsList());
    const int state = dfa.next[0][StartOfInputSymbol];
    ASSERT_GE(state, 0);
    EXPECT_EQ(dfa.records[state], (AcceptRecord { -1, 0, Accepting | IgnoreMatch }));
    // A negated class must not swallow the pseudo-character.
    ExpressionList list;
    list.add(Pattern::bytes(ByteClass::of("\"").negated()).oneOrMore(), 7, 0);
    const Dfa negated = DfaBuilder::build(list);
    EXPECT_EQ(negated.next[0][StartOfInputSymbol], -1);
    EXPECT_GE(negated.next[0][0xFF], 0);
    EXPECT_GE(negated.next[0][0], 0);
    EXPECT_EQ(negated.next[0]['"'], -1);
}

TEST(DfaBuilder, EmptyMatchGivesStateZeroARecord)
{
    ExpressionList list;
    list.add(Pattern::bytes(ByteClass::range('0', '9')).oneOrMore(), 9, PopList);
    list.add(Pattern::empty(), -1, IgnoreMatch | PopList);
    const Dfa dfa = DfaBuilder::build(list);
    EXPECT_EQ(dfa.records[0], (AcceptRecord { -1, 0, Accepting | IgnoreMatch | PopList }));
    EXPECT_EQ(longestMatch(dfa, ">").length, 0u);
    EXPECT_EQ(longestMatch(dfa, "42>").token, 9);
}

TEST(DfaBuilder, EquivalentStatesAreMerged)
{
    // "ab|cb" needs three states once the two "b" states are merged: start, after a or c, end.
    ExpressionList list;
    list.add(Pattern::literal("ab") | Pattern::literal("cb"), 1, 0);
    const Dfa dfa = DfaBuilder::build(list);
    EXPECT_EQ(dfa.stateCount(), 3);
    EXPECT_EQ(dfa.next[0]['a'], dfa.next[0]['c']);
}

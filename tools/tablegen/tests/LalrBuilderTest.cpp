#include "tools/tablegen/LalrBuilder.h"
#include "tools/tablegen/tests/AssignmentGrammar.h"

#include <gtest/gtest.h>

using namespace marvik::tablegen;
using namespace marvik::tablegen::testing;

namespace {

enum : int { Eq = AssignEq, Id = AssignId, Plus = 4, Num = 5 };

std::uint32_t actionOf(const ParseRow& row, int symbol)
{
    for (const auto& [s, word] : row.actions) {
        if (s == symbol)
            return word;
    }
    return 0;
}

} // namespace

TEST(LalrBuilder, LalrButNotSlrGrammarHasNoConflict)
{
    Grammar g = assignmentGrammar();
    ASSERT_TRUE(g.problems().empty());
    const ParseTable table = LalrBuilder::build(g);
    EXPECT_TRUE(table.conflicts.empty()) << table.conflicts.front();
    // The ten LR(0) states of the textbook plus the state after the end of input.
    EXPECT_EQ(table.rows.size(), 11u);

    // The state reached on L from the start must shift "=" and reduce R -> L only on end of input.
    const int afterL = static_cast<int>(table.rows[0].gotos[1].second);
    ASSERT_EQ(table.rows[0].gotos[1].first, g.nonterminal("L"));
    const ParseRow& row = table.rows[afterL];
    EXPECT_TRUE(actionOf(row, Eq) & ShiftAction);
    EXPECT_EQ(actionOf(row, Grammar::EndOfInput), ReduceAction | 5);
    EXPECT_EQ(row.actions.size(), 2u);
}

TEST(LalrBuilder, AcceptsOnEndOfInputAfterTheStartSymbol)
{
    const ParseTable table = LalrBuilder::build(assignmentGrammar());
    const int afterS = static_cast<int>(table.rows[0].gotos[0].second);
    EXPECT_EQ(actionOf(table.rows[afterS], Grammar::EndOfInput), AcceptAction);
    EXPECT_EQ(table.productions[0], (std::pair<int, int> { 2, 0 }));
    EXPECT_EQ(table.productions[3], (std::pair<int, int> { 2, Grammar::FirstNonterminal + 1 }));
}

TEST(LalrBuilder, EveryLookaheadIsListedWithoutDefaultReductions)
{
    const ParseTable table = LalrBuilder::build(assignmentGrammar());
    // After "id" the reduction L -> id is listed once per lookahead ("=" and end of input), and
    // no other symbol has an action.
    const int afterId = static_cast<int>(actionOf(table.rows[0], Id) & 0x7FFFFFF);
    const ParseRow& row = table.rows[afterId];
    ASSERT_EQ(row.actions.size(), 2u);
    EXPECT_EQ(
        row.actions[0], (std::pair<int, std::uint32_t> { Grammar::EndOfInput, ReduceAction | 4 }));
    EXPECT_EQ(row.actions[1], (std::pair<int, std::uint32_t> { Eq, ReduceAction | 4 }));
}

TEST(LalrBuilder, AmbiguousGrammarIsReported)
{
    Grammar g;
    const int e = g.nonterminal("E");
    g.nameTerminal(Plus, "'+'");
    g.setStart(e);
    g.add(1, e, { e, Plus, e });
    g.add(2, e, { Num });
    const ParseTable table = LalrBuilder::build(g);
    ASSERT_EQ(table.conflicts.size(), 1u);
    EXPECT_NE(table.conflicts[0].find("on '+': [shift to state"), std::string::npos)
        << table.conflicts[0];
    EXPECT_NE(table.conflicts[0].find("[reduce E -> E '+' E (production 1)]"), std::string::npos)
        << table.conflicts[0];
}

TEST(LalrBuilder, GrammarProblemsAreNamed)
{
    Grammar g;
    const int a = g.nonterminal("A");
    const int b = g.nonterminal("B");
    g.setStart(a);
    g.add(2, a, { b });
    g.add(2, a, { Num });
    const auto problems = g.problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "production 2 is defined twice");
    EXPECT_EQ(problems[1], "production 1 is missing");
    EXPECT_EQ(problems[2], "nonterminal B has no production");
}

TEST(LalrBuilder, EmptyProductionsReduceOnTheirFollowers)
{
    // list -> list x | (empty): the empty reduction happens in state 0 on x and on end of input.
    Grammar g;
    const int list = g.nonterminal("list");
    g.setStart(list);
    g.add(1, list, { list, Num });
    g.add(2, list, {});
    const ParseTable table = LalrBuilder::build(g);
    EXPECT_TRUE(table.conflicts.empty());
    EXPECT_EQ(actionOf(table.rows[0], Num), ReduceAction | 2);
    EXPECT_EQ(actionOf(table.rows[0], Grammar::EndOfInput), ReduceAction | 2);
}

#include "control/parser/SSException.h"
#include "control/parser/SSLex.h"
#include "control/parser/SSLexStringInput.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/parser/tests/SSYaccTestTables.h"

#include <gtest/gtest.h>

#include <thread>

using namespace marvik;
using namespace marvik::testing;

namespace {

struct ParseCase {
    const char* script;
    const char* outcome;
};

void expectParses(const Bytes& table, std::initializer_list<ParseCase> cases, const char* name)
{
    for (const ParseCase& c : cases)
        EXPECT_EQ(parseScript(table, c.script), c.outcome) << name << ": " << c.script;
}

} // namespace

TEST(SSYacc, ShiftReduceGotoAccept)
{
    expectParses(exprGrammar().bytes(),
        {
            { "n", "2[n] =0" },
            { "n + n", "2[n] 1[_ + n] =0" },
            { "n + n + n", "2[n] 1[_ + n] 1[_ + n] =0" },
            { "", "SSYacc0105e: Error token failed, no valid token" },
            { "n n", "SSYacc0105e: Error token failed, no valid token" },
        },
        "expression");
}

TEST(SSYacc, AllThreeMagicsReadTheSameTable)
{
    for (std::uint32_t magic : { 0x53535943u, 1u, 0u }) {
        Bytes table = exprGrammar().bytes(magic);
        if (magic == 0) {
            // Packed rows: the offset words are not read at all.
            for (std::size_t s = 0; s < 5; ++s)
                setWord(table, 20 + 4 * s, 0xDEADBEEF);
        }
        EXPECT_EQ(parseScript(table, "n + n"), "2[n] 1[_ + n] =0") << magic;
    }
}

TEST(SSYacc, ErrorRecovery)
{
    expectParses(statementGrammar().bytes(),
        {
            { "n ; n ;", "3[n ;] 2[_] 3[n ;] 1[_ _] =0" },
            { "n n ; n ;", "4[%error ;] 2[_] 3[n ;] 1[_ _] =1" },
            { "; n ;", "4[%error ;] 2[_] 3[n ;] 1[_ _] =1" },
            // The error shows before "n ;" is reduced, so recovery pops it.
            { "n ; ; n ;", "4[%error ;] 2[_] 3[n ;] 1[_ _] =1" },
            { "n + + ; n ;", "4[%error ;] 2[_] 3[n ;] 1[_ _] =1" },
            { "n ; n", "SSYacc0106e: Error token failed, eof" },
        },
        "statements");
    expectParses(exprGrammar(0x04).bytes(),
        {
            { "n n + n", "2[n] 1[_ + n] =1" },
            { "n n n", "2[n] =1" },
        },
        "every action symbol recovers");
    expectParses(exprGrammar(0x01, true).bytes(),
        {
            { "n n + n", "2[n] =1" },
            { "n + n n", "SSYacc0105e: Error token failed, no valid token" },
        },
        "marked action symbols recover");
}

TEST(SSYacc, TablesThatWouldLoopAreStopped)
{
    // A recovery token whose action is an error: recovery resumes into the same error, so the
    // second error discards the lookahead instead of recovering there forever.
    ParseTableBuilder recovery = exprGrammar(0x01);
    recovery.row(2).actions.push_back({ 0x80000000, tokBang });
    EXPECT_EQ(parseScript(recovery.bytes(), "n !"), "SSYacc0106e: Error token failed, eof");
    ParseTableBuilder endRecovers = exprGrammar(0x01, true);
    endRecovers.row(2).actions.push_back({ 0x80000000, tokBang });
    EXPECT_EQ(parseScript(endRecovers.bytes(), "n ! !"), "2[n] =1");

    // An empty production whose goto leads back to the state that reduces it.
    ParseTableBuilder reducing;
    reducing.production(1, 0);
    reducing.production(0, 16385);
    reducing.state({ 0, { { ParseTableBuilder::reduceBy(1), tokN } }, { { 0, 16385 } }, {} });
    EXPECT_EQ(parseScript(reducing.bytes(), "n"), "SSYacc0102e: Parse failed, invalid table");
}

TEST(SSYacc, SwitchLooksFurtherAhead)
{
    expectParses(switchGrammar().bytes(),
        {
            { "n + n", "1[n + n] =0" },
            { "n ;", "2[n ;] =0" },
            { "n !", "3[] 4[_ n !] =0" },
            { "n n", "SSYacc0105e: Error token failed, no valid token" },
            { "n", "SSYacc0105e: Error token failed, no valid token" },
        },
        "switch");
}

TEST(SSYacc, QueuedLexemesCanStopTheParse)
{
    ScriptedParser parser(SSYaccParseTable::fromBytes(switchGrammar().bytes()), "n + n");
    parser.stopOnQueued = true;
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_EQ(parser.reductions, "");
}

namespace {

// Numbers and "+" from text, for the whole path from characters to reductions.
Bytes numberLexTable()
{
    LexListBuilder l;
    const SSLexAccept thrownAway { -1, 0, SSLexAccept::Accepting | SSLexAccept::Ignore };
    l.on(0, SSLexInput::startOfInput, SSLexInput::startOfInput, l.state(thrownAway));
    int number = l.state({ tokN, 0, SSLexAccept::Accepting });
    l.on(0, '0', '9', number).on(number, '0', '9', number);
    l.path(0, "+", { tokPlus, 0, SSLexAccept::Accepting });
    l.path(0, " ", thrownAway);
    return lexTable({ l.bytes() });
}

class RecordingParser : public SSYacc {
public:
    using SSYacc::SSYacc;
    std::string reductions;

protected:
    SSYaccStackEntry* reduce(std::uint32_t production, std::uint32_t length) override
    {
        reductions += std::to_string(production) + "(" + std::to_string(length) + ")";
        if (SSLexMatch* last = elementFromTop(0)->lexeme())
            reductions += std::string(last->text());
        reductions += " ";
        return newStackEntry();
    }
};

} // namespace

TEST(SSYacc, ParsesLexemesFromTheLexer)
{
    auto lexTable = SSLexDfaTable::fromBytes(numberLexTable());
    auto parseTable = SSYaccParseTable::fromBytes(exprGrammar().bytes());
    SSLexStringInput input("1 + 22+3");
    SSLex lex(&input, lexTable);
    RecordingParser parser(&lex, parseTable);
    EXPECT_EQ(parser.parse(), 0);
    EXPECT_EQ(parser.reductions, "2(1)1 1(3)22 1(3)3 ");
    EXPECT_FALSE(parser.errorSeen());
}

TEST(SSYacc, SharedTablesServeParsesOnSeveralThreads)
{
    auto lexTable = SSLexDfaTable::fromBytes(numberLexTable());
    auto parseTable = SSYaccParseTable::fromBytes(exprGrammar().bytes());
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                // Every other parse fails, so error records come and go on all threads at once.
                SSLexStringInput input(round % 2 ? "1+2" : "1 2");
                SSLex lex(&input, lexTable);
                RecordingParser parser(&lex, parseTable);
                try {
                    parser.parse();
                    results[t] += "ok ";
                } catch (const SSException& e) {
                    results[t] += std::to_string(e.id()) + " ";
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::string expected;
    for (int round = 0; round < 200; ++round)
        expected += round % 2 ? "ok " : "16 ";
    for (const std::string& r : results)
        EXPECT_EQ(r, expected);
}

TEST(SSYacc, ParseKeepsItsTablesAlive)
{
    auto lexTable = SSLexDfaTable::fromBytes(numberLexTable());
    auto parseTable = SSYaccParseTable::fromBytes(exprGrammar().bytes());
    SSLexStringInput input("4+5");
    SSLex lex(&input, lexTable);
    RecordingParser parser(&lex, parseTable);
    std::weak_ptr<const SSYaccParseTable> watch = parseTable;
    lexTable.reset();
    parseTable.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(parser.parse(), 0);
}

/*
 * Runs the parse engine on small hand-built tables and compares the reductions, the result or the
 * error text with what each grammar calls for. Most tests take their tokens from a script through
 * parseScript() or a ScriptedParser subclass; the last ones go from characters through SSLex to a
 * RecordingParser. Beyond plain parsing they cover error recovery, tables that would loop or pop
 * too much, ownership of stack entries, token lookahead, and tables shared between threads or
 * released by their creator.
 */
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

// The outcome is what parseScript() returns: the reductions followed by "=" and the result, or
// only the error text if the parse raised.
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
    // In "n + n" the first n is shifted into state 2, "+" reduces it by production 2, and state 1
    // shifts "+" and n. The end of input then reduces all three by production 1, and state 1
    // accepts. The failing scripts meet a token without an action while no row on the stack offers
    // recovery.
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
    // Only states 0 and 1 name a state to enter after an error. In "n n ; n ;" the second n has no
    // action in state 3, so that state is popped and state 0 leads to state 4 with %error on the
    // stack. Tokens are then dropped until ";" fits, and production 4 reduces "%error ;". The last
    // script ends before any ";" turns up.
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
    // State 2 keeps its n and drops tokens until one has an action there: "+" in the first script,
    // the end of input in the second.
    expectParses(exprGrammar(0x04).bytes(),
        {
            { "n n + n", "2[n] 1[_ + n] =1" },
            { "n n n", "2[n] =1" },
        },
        "every action symbol recovers");
    // With only the end of input marked, "+" no longer ends the recovery, so the first script
    // loses everything after its first n. In the second the error arises in state 4, and neither
    // that row nor those below it on the stack offer recovery.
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
    // The action word holds the recovery mark and nothing else. In this table the end of input is
    // unmarked, so once "!" is discarded the parse fails there; in the next table it is marked,
    // and the parse ends with result 1.
    recovery.row(2).actions.push_back({ 0x80000000, tokBang });
    EXPECT_EQ(parseScript(recovery.bytes(), "n !"), "SSYacc0106e: Error token failed, eof");
    ParseTableBuilder endRecovers = exprGrammar(0x01, true);
    endRecovers.row(2).actions.push_back({ 0x80000000, tokBang });
    EXPECT_EQ(parseScript(endRecovers.bytes(), "n ! !"), "2[n] =1");

    // An empty production whose goto leads back to the state that reduces it.
    ParseTableBuilder reducing;
    // On n, production 1 pops nothing and the goto pushes state 0 again with n still waiting, so
    // the same reduction would repeat without end. The engine has to give up with an error.
    reducing.production(1, 0);
    reducing.production(0, 16385);
    reducing.state({ 0, { { ParseTableBuilder::reduceBy(1), tokN } }, { { 0, 16385 } }, {} });
    EXPECT_EQ(parseScript(reducing.bytes(), "n"), "SSYacc0102e: Parse failed, invalid table");
}

namespace {

// Reduces without looking at the stack: a table's production lengths alone decide what is popped.
class BlindParser : public ScriptedParser {
public:
    using ScriptedParser::ScriptedParser;

protected:
    // ScriptedParser's own reduce() reads every entry of the right-hand side, which would reach
    // below the stack before the engine pops anything.
    SSYaccStackEntry* reduce(std::uint32_t, std::uint32_t) override { return newStackEntry(); }
};

} // namespace

TEST(SSYacc, ReductionsLongerThanTheStackRaise)
{
    struct Case {
        std::uint32_t length;
        const char* outcome;
    };
    // The two entries are the starting one and n. Length 1 leaves the starting entry, whose goto
    // leads to the accepting state. Length 2 empties the stack, so there is no top to take the
    // goto from. Length 3 already fails while popping.
    for (const Case& c : {
             Case { 1, "0" },
             Case { 2, "SSLifo0002e: No top, stack empty" },
             Case { 3, "SSLifo0004e: Cannot pop empty stack" },
         }) {
        // S -> n, with a right-hand side of the given length; the stack holds two entries.
        const std::int32_t S = 16385;
        ParseTableBuilder t;
        t.production(1, 0);
        t.production(c.length, S);
        t.state({ 0, { { ParseTableBuilder::shiftTo(2), tokN } }, { { 1, S } }, {} });
        t.state({ 0, { { ParseTableBuilder::acceptWord, -1 } }, {}, {} });
        t.state({ 0, { { ParseTableBuilder::reduceBy(1), -1 } }, {}, {} });
        // A result and an error text are both compared with the same outcome field, so a case that
        // raises where it should accept, or the reverse, fails too.
        try {
            BlindParser parser(SSYaccParseTable::fromBytes(t.bytes()), "n");
            EXPECT_EQ(std::to_string(parser.parse()), c.outcome) << c.length;
        } catch (const SSException& e) {
            EXPECT_STREQ(e.what(), c.outcome) << c.length;
        }
    }
}

namespace {

// An entry that carries a value, as grammar actions make them; counts the live ones.
class ValueEntry : public SSYaccStackEntry {
public:
    explicit ValueEntry(int& live)
        : live_(live)
    {
        ++live_;
    }
    ~ValueEntry() override { --live_; }
    // The entry comes from new in newValue(), so it ends with a plain delete, which runs this
    // class's destructor and thereby frees the string and lowers the count.
    void deleteThis() override { delete this; }

    // Long enough to live on the heap: a leak or a wrong destructor shows.
    std::string value = std::string(64, 'v');

private:
    // Belongs to the test, which has to keep it alive longer than the parser and its entries.
    int& live_;
};

// Fresh returns the entry ScriptedParser made; the other two discard it, except for an empty
// right-hand side, which has no entry to reuse.
enum class Made { Fresh, Reused, Subclass };

// Records as ScriptedParser does, but hands back an entry of the chosen kind for each reduction:
// a fresh one, the deepest of the entries reduced (still on the stack while reduce() runs), or a
// subclass entry.
class EntryChoosingParser : public ScriptedParser {
public:
    EntryChoosingParser(std::shared_ptr<const SSYaccParseTable> table, std::string_view script,
        Made made, int& live)
        : ScriptedParser(std::move(table), script)
        , made_(made)
        , live_(live)
    {
    }

protected:
    SSYaccStackEntry* shift(SSLexMatch* lexeme) override
    {
        // newValue() sets no lexeme, yet the expected text still reads "2[n]": the lexeme is
        // attached after shift() returns.
        if (made_ == Made::Subclass)
            return newValue();
        return ScriptedParser::shift(lexeme);
    }
    SSYaccStackEntry* reduce(std::uint32_t production, std::uint32_t length) override
    {
        // Called for every kind of entry because it also records the reduction, and it must read
        // the lexemes while the entries are still on the stack.
        SSYaccStackEntry* fresh = ScriptedParser::reduce(production, length);
        if (made_ == Made::Fresh || length == 0)
            return fresh;
        // The fresh entry goes unused.
        SSRefPtr<SSYaccStackEntry> unused(fresh);
        // Depth 0 is the top, so length - 1 is the leftmost symbol: depth 2 for "E + n". A length
        // of 0 would wrap around here, which the check above prevents.
        return made_ == Made::Reused ? elementFromTop(length - 1) : newValue();
    }

private:
    SSYaccStackEntry* newValue()
    {
        auto* entry = new ValueEntry(live_);
        entry->release(false);
        return entry;
    }

    Made made_;
    int& live_;
};

} // namespace

TEST(SSYacc, EntriesMayBeReusedOrCarryValues)
{
    struct Case {
        Made made;
        const char* script;
        const char* outcome;
    };
    for (const Case& c : {
             Case { Made::Fresh, "n + n", "2[n] 1[_ + n] =0" },
             // The entry of "n" becomes the expression, with its lexeme.
             Case { Made::Reused, "n + n + n", "2[n] 1[n + n] 1[n + n] =0" },
             Case { Made::Subclass, "n + n + n", "2[n] 1[_ + n] 1[_ + n] =0" },
             Case { Made::Subclass, "n n", "SSYacc0105e: Error token failed, no valid token" },
         }) {
        // Declared outside the try block, so that the parser is gone, by normal exit or by
        // unwinding, before the count is compared with 0. The Subclass run of "n + n + n" makes
        // eight counted entries: five shifts and three reductions.
        int live = 0;
        std::string outcome;
        try {
            EntryChoosingParser parser(
                SSYaccParseTable::fromBytes(exprGrammar().bytes()), c.script, c.made, live);
            const int result = parser.parse();
            outcome = parser.reductions + " =" + std::to_string(result);
        } catch (const SSException& e) {
            outcome = e.what();
        }
        EXPECT_EQ(outcome, c.outcome) << c.script;
        EXPECT_EQ(live, 0) << c.script;
    }
}

TEST(SSYacc, SwitchLooksFurtherAhead)
{
    // State 0 cannot decide on n alone, so the automaton reads the token after it as well. The
    // tokens read ahead are not lost: "n !" first reduces the empty X and then still shifts both.
    // "n n" and a lone n match no path of the automaton.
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
    // queuedLexeme() now returns 1 for the first token read ahead, and parse() returns 1 before
    // anything is reduced; without the flag the same script gives "1[n + n] =0".
    parser.stopOnQueued = true;
    EXPECT_EQ(parser.parse(), 1);
    EXPECT_EQ(parser.reductions, "");
}

namespace {

// Numbers and "+" from text, for the whole path from characters to reductions.
Bytes numberLexTable()
{
    // The token numbers are the terminals of exprGrammar(), which is what lets the two tables work
    // together. Spaces match a rule of their own whose lexeme is ignored, so they never reach the
    // parser.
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
    // Writes the production, its length and the text of the topmost symbol, if that symbol has a
    // lexeme. Reading depth 0 relies on a length of at least 1, which holds for both productions
    // of the expression grammar.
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
    // "22" arrives as a single number, and the spaces leave no trace. Each sum is reduced as soon
    // as its right operand is complete, so the additions group from the left.
    EXPECT_EQ(parser.reductions, "2(1)1 1(3)22 1(3)3 ");
    EXPECT_FALSE(parser.errorSeen());
}

TEST(SSYacc, SharedTablesServeParsesOnSeveralThreads)
{
    auto lexTable = SSLexDfaTable::fromBytes(numberLexTable());
    auto parseTable = SSYaccParseTable::fromBytes(exprGrammar().bytes());
    // Sized before the threads start: each one appends only to its own string, and the vector is
    // never reallocated under them.
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The index is captured by value because the loop variable changes while the threads run.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                // Every other parse fails, so error records come and go on all threads at once.
                SSLexStringInput input(round % 2 ? "1+2" : "1 2");
                SSLex lex(&input, lexTable);
                RecordingParser parser(&lex, parseTable);
                // An exception that left the thread function would end the whole process, so the
                // error is noted as its id and compared after the join.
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
    // Round 0 is even and parses "1 2", which fails with id 16, so the text begins "16 ok 16 ok".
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
    // From here on only the lexer and the parser can keep the tables alive, and the parse below
    // still reads both.
    lexTable.reset();
    parseTable.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(parser.parse(), 0);
}

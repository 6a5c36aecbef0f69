/*
 * Provokes the errors of the lexer, the parser and their containers one after another, and checks
 * the number, the finished text and the stored parameters of each exception. A table of cases
 * pairs the expected result with a function that has to raise it, mostly by spoiling a working
 * table or by leaving out something required. Two further tests look at the cutting of long texts
 * and at the order of the parameters.
 */
#include "control/parser/SSException.h"
#include "control/parser/SSLex.h"
#include "control/parser/SSLexStringInput.h"
#include "control/parser/SSMemory.h"
#include "control/parser/SSSetArray.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/parser/tests/SSLexTestTables.h"
#include "control/parser/tests/SSYaccTestTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// A refused allocation must come back as null so that the runtime can report it itself.
extern "C" const char* __asan_default_options()
{
    // By default AddressSanitizer ends the process on a request of this size, and the
    // out-of-storage case would never see its exception.
    return "allocator_may_return_null=1";
}

using namespace marvik;
using namespace marvik::testing;

namespace {

// Receives a null lexer below, so that parse itself has to report the missing one.
class NoLexParser : public SSYacc {
public:
    using SSYacc::SSYacc;

protected:
    SSYaccStackEntry* reduce(std::uint32_t, std::uint32_t) override { return newStackEntry(); }
};

class Plain : public SSRef {
public:
    void deleteThis() override { delete this; }
};

// Uses SSLex itself rather than RecordingLex, so an invalid token is raised and leaves this
// function. A grow of 0 keeps the buffer at its first size: four characters cannot hold
// "abcdefgh".
void scanAllBase(
    const Bytes& table, std::string_view text, std::size_t size = 2048, std::size_t grow = 2048)
{
    SSLexStringInput input(text, 0, size, grow);
    SSLex lex(&input, SSLexDfaTable::fromBytes(table));
    while (lex.nextToken()) { }
}

void parse(const Bytes& table, std::string_view script, int peekBeyondStack = -1)
{
    ScriptedParser parser(SSYaccParseTable::fromBytes(table), script);
    parser.peekBeyondStack = peekBeyondStack;
    parser.parse();
}

// Serves both formats, since the lexer table set has its magic at offset 4 and the parse table at
// offset 0. The parameter is a copy, so the shared tables stay usable for the other cases.
Bytes badMagic(Bytes table)
{
    table[4] ^= 0x40;
    table[0] ^= 0x40;
    return table;
}

} // namespace

TEST(SSMessages, EveryMessageTheEnginesRaise)
{
    struct Case {
        int id;
        const char* text;
        std::function<void()> raise;
    };
    const Bytes lexTable = mainLexTable();
    const Bytes parseTable = exprGrammar().bytes();
    const Case cases[] = {
        { -1, "SSException0001e: Out of storage", [] { ssAllocate(SIZE_MAX - 4096); } },
        { 3, "SSLex0103e: Lexeme too long, 4", [&] { scanAllBase(lexTable, "abcdefgh", 4, 0); } },
        { 4, "SSLex0104e: Invalid table, tbl",
            [&] { SSLexDfaTable::fromBytes(badMagic(lexTable), "tbl"); } },
        { 5, "SSLex0105e: Invalid token, Line 0, Offset 2, @",
            [&] { scanAllBase(lexTable, "a@"); } },
        { 6, "SSLex0106e: Invalid expression list index, 99",
            [&] {
                SSLexStringInput input("");
                SSLex(&input, SSLexDfaTable::fromBytes(lexTable)).push(99);
            } },
        { 7, "SSLex0107e: Table or consumer missing, required",
            [&] { SSLex(nullptr, SSLexDfaTable::fromBytes(lexTable)).nextToken(); } },
        { 8, "SSLifo0001e: Stack full",
            [] {
                // Room for one element and a growth step of 0 make the second push fail.
                SSLifo<int> stack(1, 0);
                stack.push(1);
                stack.push(2);
            } },
        { 9, "SSLifo0002e: No top, stack empty",
            [&] {
                SSLexStringInput input("a");
                SSLex lex(&input, SSLexDfaTable::fromBytes(lexTable));
                // A new lexer starts with one list on its stack. This pop takes it away without
                // complaint, and nextToken then finds no list to work with.
                lex.pop();
                lex.nextToken();
            } },
        { 10, "SSLifo0004e: Cannot pop empty stack",
            [&] {
                SSLexStringInput input("a");
                SSLex lex(&input, SSLexDfaTable::fromBytes(lexTable));
                lex.pop();
                lex.pop();
            } },
        { 11, "SSLifo0003e: Invalid index", [&] { parse(parseTable, "n", 5); } },
        { 13, "SSYacc0102e: Parse failed, invalid table",
            [] {
                ParseTableBuilder t = switchGrammar();
                LexListBuilder automaton;
                // The automaton answers the token with 77, a value that has none of the bits by
                // which the builder marks shift, reduce, accept or switch.
                automaton.on(0, tokN, tokN, automaton.state({ 77, 0, SSLexAccept::Accepting }));
                t.row(0).actions = { { ParseTableBuilder::switchTo(1), tokN } };
                t.automaton(automaton.bytes());
                parse(t.bytes(), "n");
            } },
        { 14, "SSYacc0103e: Attempted read past eof",
            [&] {
                ParseTableBuilder t = exprGrammar();
                // State 1 shifts symbol -1 and stays where it is, so the parser asks for another
                // token after the end.
                t.row(1).actions = { { ParseTableBuilder::shiftTo(1), -1 } };
                parse(t.bytes(), "n");
            } },
        { 16, "SSYacc0105e: Error token failed, no valid token",
            [&] { parse(parseTable, "n n"); } },
        { 17, "SSYacc0106e: Error token failed, eof",
            [] { parse(statementGrammar().bytes(), "n ; n"); } },
        { 18, "SSYacc0107e: Invalid goto on 16385",
            [] {
                ParseTableBuilder t = exprGrammar();
                // The reduction to 16385 uncovers state 0, which no longer says where to go from
                // there.
                t.row(0).gotos.clear();
                parse(t.bytes(), "n");
            } },
        { 20, "SSYacc0109e: setTable missing, required",
            [] { ScriptedParser(nullptr, "n").parse(); } },
        { 21, "SSYacc0110e: setLex missing, required",
            [&] { NoLexParser(nullptr, SSYaccParseTable::fromBytes(parseTable)).parse(); } },
        { 22, "SSYacc0111e: Error reading table, tbl",
            [&] { SSYaccParseTable::fromBytes(badMagic(parseTable), "tbl"); } },
        { 23, "SSSetArray0001e: Set full",
            [] {
                SSSetArray set(1, 0);
                set.add(1);
                set.add(1);
                set.add(2);
            } },
        { 26, "SSYacc0112e: Table too big",
            [&] {
                Bytes t = parseTable;
                // Word 8 is the number of states. At four bytes for each offset, 0x40000000 states
                // would need 0x100000000 bytes, which no longer fits in 32 bits.
                setWord(t, 8, 0x40000000);
                SSYaccParseTable::fromBytes(t, "tbl");
            } },
        { 28, "SSRef0001e: Reference count less than zero",
            [] {
                Plain* p = new Plain;
                // A new object starts with a count of one. This release brings it to zero but does
                // not delete, so the next one would go below zero.
                p->release(false);
                try {
                    p->release(true);
                } catch (...) {
                    EXPECT_EQ(p->refCount(), 0);
                    // The refused release has not deleted the object, so it is freed here before
                    // the exception goes on to the loop that checks it.
                    p->deleteThis();
                    throw;
                }
            } },
        { 36, "SSLex0108e: Resource not found, #999", [] { SSLexDfaTable::load("#999"); } },
        { 37, "SSYacc0114e: Resource not found, #998", [] { SSYaccParseTable::load("#998"); } },
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "nothing raised for " << c.id;
        } catch (const SSException& e) {
            EXPECT_EQ(e.id(), c.id);
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST(SSMessages, LongNamesAreCutAt127Characters)
{
    std::string name(200, 'N');
    try {
        // Ten bytes are less than the 36-byte header, so the table is refused and its name goes
        // into the message.
        SSLexDfaTable::fromBytes(Bytes(10, 0), name);
        FAIL();
    } catch (const SSException& e) {
        std::string full = "SSLex0104e: Invalid table, " + name;
        // The text before the name takes 27 characters, which leaves room for 100 of the 200
        // letters. The parameter still holds the full name.
        EXPECT_EQ(std::string(e.what()), full.substr(0, 127));
        EXPECT_EQ(e.parameter(0).kind, SSException::Kind::String);
        EXPECT_EQ(e.parameter(0).text, name);
    }
}

TEST(SSMessages, ParametersAreStoredInArgumentOrder)
{
    try {
        scanAllBase(mainLexTable(), "ab\n\n  @");
        FAIL();
    } catch (const SSException& e) {
        EXPECT_EQ(e.parameter(0).kind, SSException::Kind::Number);
        // Lines count from 0, so two newlines give 2. The offset lies behind the refused
        // character: two blanks and the "@" give 3.
        EXPECT_EQ(e.parameter(0).number, 2);
        EXPECT_EQ(e.parameter(1).number, 3);
        EXPECT_EQ(e.parameter(2).kind, SSException::Kind::String);
        EXPECT_EQ(e.parameter(2).text, "@");
        // The message has three arguments; a slot beyond them reads as the number 0.
        EXPECT_EQ(e.parameter(3).kind, SSException::Kind::Number);
        EXPECT_EQ(e.parameter(3).number, 0);
    }
}

/*
 * Feeds the lexer and parser table loaders every shorter length and every single-byte change of
 * small tables, then runs the engines on whatever still loads. everyCorruption() makes the damaged
 * copies and hands each to scanDamaged() or parseDamaged(), which accept only certain error ids
 * from the loader and ignore an SSException from the engine. The remaining tests fix what the
 * undamaged tables produce and load tables by number from the resource registry.
 */
#include "control/parser/SSException.h"
#include "control/parser/SSLexDfaTable.h"
#include "control/parser/SSLexMatch.h"
#include "control/parser/SSLexStringInput.h"
#include "control/parser/SSYaccParseTable.h"
#include "control/parser/tests/SSLexTestTables.h"
#include "control/parser/tests/SSYaccTestTables.h"
#include "platform/base/ResourceRegistry.h"

#include <gtest/gtest.h>

// The loaders against damaged tables: run under AddressSanitizer, a read outside a table block
// fails the test run, and a table that made an engine loop would hang it.
using namespace marvik;
using namespace marvik::testing;
using platform::base::ResourceRegistry;

namespace {

// Two lists: words 1 and "<" pushing the tag list, whose words are 2 and whose ">" pops.
Bytes smallLexTable()
{
    const SSLexAccept thrownAway { -1, 0, SSLexAccept::Accepting | SSLexAccept::Ignore };
    LexListBuilder content;
    content.on(0, SSLexInput::startOfInput, SSLexInput::startOfInput, content.state(thrownAway));
    int word = content.state({ 1, 0, SSLexAccept::Accepting });
    content.on(0, 'a', 'z', word).on(word, 'a', 'z', word);
    // The 1 after the token is the index of the list to push, so the tag list has to stay second
    // in the lexTable() call below.
    content.path(0, "<", { 4, 1, SSLexAccept::Accepting | SSLexAccept::Push });
    LexListBuilder tag;
    int name = tag.state({ 2, 0, SSLexAccept::Accepting });
    tag.on(0, 'a', 'z', name).on(name, 'a', 'z', name);
    tag.path(0, ">", { 3, 0, SSLexAccept::Accepting | SSLexAccept::Pop });
    return lexTable({ content.bytes(), tag.bytes() });
}

// Scans a small input to its end; errors are fine, a runaway is not.
void scanDamaged(const Bytes& table)
{
    std::shared_ptr<const SSLexDfaTable> loaded;
    try {
        loaded = SSLexDfaTable::fromBytes(table);
    } catch (const SSException& e) {
        // A failed ASSERT only leaves this helper, so everyCorruption() checks for it after each
        // run.
        ASSERT_EQ(e.id(), 4);
        return;
    }
    SSLexStringInput input("ab<cd e>f\n@g", 0, 4, 4);
    RecordingLex lex(&input, loaded, 64);
    try {
        int tokens = 0;
        // The input has 12 characters; a count near 1000 means that tokens keep coming without the
        // input moving on.
        while (lex.nextToken())
            ASSERT_LT(++tokens, 1000);
    } catch (const SSException&) {
    }
}

void parseDamaged(const Bytes& table, const char* script)
{
    std::shared_ptr<const SSYaccParseTable> loaded;
    try {
        loaded = SSYaccParseTable::fromBytes(table);
    } catch (const SSException& e) {
        ASSERT_TRUE(e.id() == 22 || e.id() == 26) << e.what();
        return;
    }
    try {
        ScriptedParser parser(loaded, script);
        parser.parse();
    } catch (const SSException&) {
    }
}

// Tries the 255 other values at each position, each on a fresh copy, so that damage never adds up.
// The first fatal failure ends the walk and is reported with its position and value.
template <typename Run> void everyCorruption(const Bytes& table, Run run)
{
    for (std::size_t at = 0; at < table.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            if (value == table[at])
                continue;
            Bytes damaged = table;
            damaged[at] = std::uint8_t(value);
            run(damaged);
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "byte " << at << " set to " << value;
                return;
            }
        }
    }
}

} // namespace

TEST(SSTableLoad, EveryTruncationIsRejected)
{
    const Bytes lex = smallLexTable();
    // Size 0 is the empty table; the full size is left out because that table must load.
    for (std::size_t size = 0; size < lex.size(); ++size) {
        Bytes cut(lex.begin(), lex.begin() + std::ptrdiff_t(size));
        EXPECT_THROW(SSLexDfaTable::fromBytes(cut), SSException) << size;
    }
    for (const Bytes& parse : { statementGrammar().bytes(), switchGrammar().bytes() }) {
        for (std::size_t size = 0; size < parse.size(); ++size) {
            Bytes cut(parse.begin(), parse.begin() + std::ptrdiff_t(size));
            EXPECT_THROW(SSYaccParseTable::fromBytes(cut), SSException) << size;
        }
    }
}

TEST(SSTableLoad, TheUndamagedTablesRun)
{
    // The tag list has no rule for a space and the content list none for a newline or "@", hence
    // the "!" entries. "f" is word 1 again because ">" popped the tag list.
    EXPECT_EQ(scanAll(smallLexTable(), "ab<cd e>f\n@g"),
        "1'ab' 4'<' 2'cd' !' ' 2'e' 3'>' 1'f' !'\\n' !'@' 1'g'");
    // The third n has no action after the second, so recovery turns that statement into "%error ;"
    // and the result becomes 1.
    EXPECT_EQ(
        parseScript(statementGrammar().bytes(), "n ; n n ;"), "3[n ;] 2[_] 4[%error ;] 1[_ _] =1");
}

TEST(SSTableLoad, EverySingleByteCorruptionOfTheLexerTable)
{
    everyCorruption(smallLexTable(), [](const Bytes& t) { scanDamaged(t); });
}

TEST(SSTableLoad, EverySingleByteCorruptionOfARecoveringParseTable)
{
    everyCorruption(
        statementGrammar().bytes(), [](const Bytes& t) { parseDamaged(t, "n ; n n ; ; n + ;"); });
}

TEST(SSTableLoad, EverySingleByteCorruptionOfAParseTableWithAnAutomaton)
{
    everyCorruption(switchGrammar().bytes(), [](const Bytes& t) {
        parseDamaged(t, "n + n");
        parseDamaged(t, "n ! n ;");
    });
}

TEST(SSTableLoad, TablesLoadInPlaceFromNumberedResources)
{
    // Static storage keeps the bytes valid for as long as a registry entry or a loaded table may
    // refer to them.
    static const Bytes lexBytes = mainLexTable();
    static const Bytes parseBytes = exprGrammar().bytes();
    ResourceRegistry::add("TEST_TABLES", 334, lexBytes);
    ResourceRegistry::add("TEST_TABLES", 335, parseBytes);
    auto lex = SSLexDfaTable::load("#334", "TEST_TABLES");
    auto parse = SSYaccParseTable::load("#335", "TEST_TABLES");
    EXPECT_EQ(lex->listCount(), 7u);
    EXPECT_EQ(parse->stateCount(), 5u);
    try {
        // Resource 335 holds a parse table, which the lexer's loader must refuse with a message
        // naming the resource.
        SSLexDfaTable::load("#335", "TEST_TABLES");
        FAIL();
    } catch (const SSException& e) {
        EXPECT_STREQ(e.what(), "SSLex0104e: Invalid table, #335");
    }
    ResourceRegistry::remove("TEST_TABLES", "#334");
    ResourceRegistry::remove("TEST_TABLES", "#335");
}

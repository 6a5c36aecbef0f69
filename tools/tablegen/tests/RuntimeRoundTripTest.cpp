/*
 * Builds lexer and parser tables from a small grammar in memory, serialises them, loads the bytes
 * through the runtime's own readers and compares what the runtime does with expected strings. The
 * lexer test looks at tokens alone; the parser test feeds the same lexer into a recording parser.
 * Token numbers are therefore shared between the lexer list and the grammar.
 */
#include "tools/tablegen/CyssWriter.h"
#include "tools/tablegen/LalrBuilder.h"
#include "tools/tablegen/XlssWriter.h"
#include "tools/tablegen/tests/AssignmentGrammar.h"

#include "control/parser/SSException.h"
#include "control/parser/SSLex.h"
#include "control/parser/SSLexStringInput.h"
#include "control/parser/SSYacc.h"
#include "control/parser/SSYaccStackEntry.h"

#include <gtest/gtest.h>

using namespace marvik;
using namespace marvik::tablegen;
using namespace marvik::tablegen::testing;

namespace {

// The view owns nothing, so it is valid only while the string lives. The temporaries passed below
// last until the enclosing fromBytes call returns.
std::span<const std::uint8_t> asBytes(const std::string& s)
{
    return { reinterpret_cast<const std::uint8_t*>(s.data()), s.size() };
}

// Identifiers, "*" and "=", blanks dropped, "#" comments to the end of the line in a list of their
// own; "IF" in either case is a keyword that wins over the identifier of the same length.
std::shared_ptr<const SSLexDfaTable> lexerTable()
{
    // Lists are numbered by their place in the write call: main is 0 and comment is 1, the number
    // "#" pushes. Reordering them there would break that push.
    ExpressionList main;
    main.add(Pattern::startOfInput(), -1, IgnoreMatch);
    main.add(Pattern::literalNoCase("if"), 9, 0);
    main.add(Pattern::bytes(ByteClass::range('a', 'z') | ByteClass::range(0x80, 0xFF)).oneOrMore(),
        AssignId, 0);
    main.add(Pattern::literal("*"), AssignStar, 0);
    main.add(Pattern::literal("="), AssignEq, 0);
    main.add(Pattern::bytes(ByteClass::of(" \n")).oneOrMore(), -1, IgnoreMatch);
    main.add(Pattern::literal("#"), -1, IgnoreMatch | PushList, 1);
    ExpressionList comment;
    comment.add(Pattern::startOfInput(), -1, IgnoreMatch);
    // The run excludes the newline, leaving it for the next pattern, which pops back to main.
    comment.add(Pattern::bytes(ByteClass::of("\n").negated()).oneOrMore(), -1, IgnoreMatch);
    comment.add(Pattern::literal("\n"), -1, IgnoreMatch | PopList);
    return SSLexDfaTable::fromBytes(
        asBytes(XlssWriter::write({ DfaBuilder::build(main), DfaBuilder::build(comment) })));
}

// The assignment grammar, whose identifiers, "*" and "=" the lexer above returns.
std::shared_ptr<const SSYaccParseTable> parseTable()
{
    return SSYaccParseTable::fromBytes(
        asBytes(CyssWriter::write(LalrBuilder::build(assignmentGrammar()))));
}

std::string tokens(const std::string& text)
{
    SSLexStringInput input(text);
    SSLex lexer(&input, lexerTable());
    std::string out;
    // A null match ends the loop, so empty input yields an empty string.
    while (SSRefPtr<SSLexMatch> m = lexer.nextToken())
        out += std::to_string(m->token()) + "'" + std::string(m->text()) + "' ";
    return out;
}

class Recorder : public SSYacc {
public:
    using SSYacc::SSYacc;
    std::string reductions;

protected:
    // Reductions arrive bottom-up, so the string spells out the order in which the parse tree is
    // built.
    SSYaccStackEntry* reduce(std::uint32_t production, std::uint32_t) override
    {
        reductions += std::to_string(production) + " ";
        return SSYaccStackEntry::create();
    }
};

// On an exception the message replaces the whole result, including any reductions already
// recorded.
std::string reductions(const std::string& text)
{
    try {
        SSLexStringInput input(text);
        SSLex lexer(&input, lexerTable());
        Recorder parser(&lexer, parseTable());
        const int result = parser.parse();
        return parser.reductions + "=" + std::to_string(result);
    } catch (const SSException& e) {
        return e.what();
    }
}

} // namespace

TEST(RuntimeRoundTrip, LexerTokenStreams)
{
    const std::pair<const char*, const char*> cases[] = {
        { "*x = y", "2'*' 3'x' 1'=' 3'y' " },
        { "if iffy IF", "9'if' 3'iffy' 9'IF' " },
        { "a # note = *\nb", "3'a' 3'b' " },
        { "caf\xE9", "3'caf\xE9' " },
        { "", "" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tokens(text), expected) << text;
}

TEST(RuntimeRoundTrip, ParserReductionSequences)
{
    // In "x", 4 is followed by 5 and 2, but in "x = y" the left identifier stops at 4, because the
    // parser sees "=" next. Each "*" adds one 3: "*x = **y" has three.
    const std::pair<const char*, const char*> cases[] = {
        { "x", "4 5 2 =0" },
        { "x = y", "4 4 5 1 =0" },
        { "*x = **y", "4 5 3 4 5 3 5 3 5 1 =0" },
        { "x = = y", "SSYacc0105e: Error token failed, no valid token" },
        { "", "SSYacc0105e: Error token failed, no valid token" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(reductions(text), expected) << text;
}

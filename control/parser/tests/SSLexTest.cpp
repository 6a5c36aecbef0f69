/*
 * Tests the table-driven lexer on small hand-made tables, mostly by comparing the string scanAll()
 * returns with an expected one. In these strings 3'if' is token 3 with its lexeme, !'x' is text
 * that matched nothing, and @1:5 adds the position. The tables, their token numbers and scanAll()
 * are shared test helpers, so a changed table number shows up here as many failures. The last
 * tests use SSLex directly for its list stack and its error report.
 */
#include "control/parser/SSLex.h"
#include "control/parser/SSException.h"
#include "control/parser/SSLexMatch.h"
#include "control/parser/SSLexStringInput.h"
#include "control/parser/tests/SSLexTestTables.h"

#include <gtest/gtest.h>

using namespace marvik;
using namespace marvik::testing;

namespace {

// One input with the token string it must give. maxScan stays 0 in the cases that do not test the
// scan limit.
struct ScanCase {
    const char* name;
    std::string input;
    const char* tokens;
    std::size_t maxScan = 0;
};

// Turns each 16-bit unit into two bytes, low byte first unless swapped: U+263A becomes 3A 26, or
// 26 3A when swapped.
std::string wide(std::u16string_view text, bool swapped = false)
{
    std::string out;
    for (char16_t c : text) {
        char low = char(c & 0xFF), high = char(c >> 8);
        out += swapped ? std::string { high, low } : std::string { low, high };
    }
    return out;
}

// Every case runs with a large buffer and with tiny ones, so that refills (compaction and growth)
// happen inside lexemes, and must give the same tokens.
void expectScans(const Bytes& table, const ScanCase& c, int mode)
{
    // Pairs of initial size and growth step. With 1 and 1 even a two-character lexeme cannot fit
    // without a refill, while 2048 holds each of these inputs whole.
    const std::pair<std::size_t, std::size_t> buffers[] = { { 2048, 2048 }, { 1, 1 }, { 4, 3 } };
    for (auto [size, grow] : buffers) {
        EXPECT_EQ(scanAll(table, c.input, mode, c.maxScan, size, grow), c.tokens)
            << c.name << " with buffer " << size << "+" << grow;
    }
}

} // namespace

TEST(SSLex, TokenStreamsOfTheMainTable)
{
    // In "==x===" the lexer reads "==" hoping for the three-character token 5, but x breaks it. It
    // falls back to the last accept, one '=', and reads the second '=' again, giving 4 twice; the
    // final "===" then matches whole. With a scan limit of 2 that longer token is out of reach, so
    // the same "===" comes out as three 4s. A limit of 3 likewise cuts "abcdefgh" into abc, def
    // and gh.
    const ScanCase cases[] = {
        { "empty input", "", "" },
        { "longest match and keyword", "if iffy i x", "3'if' 1'iffy' 1'i' 1'x'" },
        { "characters past the last accept are read again", "==x===", "4'=' 4'=' 1'x' 5'==='" },
        { "newline token", "a\nb", "1'a' 6'\\n' 1'b'" },
        { "trailing newline given back", "a//c\nb", "1'a' 12'//c' 6'\\n' 1'b'" },
        { "leading newline left out", "a\n#def x", "1'a' 13'#def' 1'x'" },
        { "leading newline at the first character", "\n#x", "13'#x'" },
        { "push and pop", "<a b>c", "7'<' 8'a' 8'b' 9'>' 1'c'" },
        { "switch replaces the list", "<a \"s t\"c", "7'<' 8'a' 10'\"' 11's t' 15'\"' 1'c'" },
        { "state 0 record pops with an empty token", "<(x)>", "7'<' 14'(' 20'x' 0'' !')' 9'>'" },
        { "zero-length match without pop is invalid", "!yz", "16'!' 21'y' !'z'" },
        { "zero-length switches cannot loop", "%z%", "17'%' 22'z' !'%'" },
        { "unmatched character dropped", "@a", "!'@' 1'a'" },
        { "only characters that took transitions are dropped", "/x", "!'/x' 1'x'" },
        { "input ending inside a match", "a//b", "1'a' !'//b'" },
        { "scan limit acts on the last accept", "abcdefgh", "1'abc' 1'def' 1'gh'", 3 },
        { "scan limit before a longer accept", "===", "4'=' 4'=' 4'='", 2 },
        { "scan limit of one", "ab", "1'a' 1'b'", 1 },
        { "high bytes are unsigned characters", "a\xE9", "1'a' !'\\xE9'" },
    };
    Bytes table = mainLexTable();
    // Both modes must read the input as single bytes and give the same tokens; the two-byte mode 1
    // has its own test.
    for (int mode : { 0, 2 }) {
        for (const ScanCase& c : cases)
            expectScans(table, c, mode);
    }
}

TEST(SSLex, WideInputWithByteOrderMarks)
{
    // The mark decides the byte order and never reaches a lexeme; without one, units are read low
    // byte first. A lone last byte, as in the three-byte input, makes no unit and gives no token.
    const ScanCase cases[] = {
        { "little-endian without mark", wide(u"ab c"), "1'ab' 1'c'" },
        { "FF FE mark skipped", "\xFF\xFE" + wide(u"ab"), "1'ab'" },
        { "FE FF mark swaps the units", "\xFE\xFF" + wide(u"ab \u263A", true), "1'ab' 2'\\x263A'" },
        { "wide character", wide(u"a\u263A"), "1'a' 2'\\x263A'" },
        { "odd final byte ignored", wide(u"a") + "b", "1'a'" },
        { "only a mark", "\xFF\xFE", "" },
    };
    Bytes table = wideLexTable();
    for (const ScanCase& c : cases)
        expectScans(table, c, 1);
}

TEST(SSLex, StartStateWithoutThePseudoCharacterReportsOnce)
{
    Bytes table = noStartLexTable();
    // The failed start gives one empty invalid token, after which "ab" still matches as a whole.
    // Empty input ends before anything is reported.
    EXPECT_EQ(scanAll(table, "ab"), "!'' 1'ab'");
    EXPECT_EQ(scanAll(table, ""), "");
}

TEST(SSLex, LinesAndColumns)
{
    Bytes table = mainLexTable();
    // Lines count from 0 and columns from 1. The two blanks give no token but still take columns 3
    // and 4, which puts e at 1:5.
    EXPECT_EQ(scanAll(table, "ab\ncd  e", 0, 0, 2048, 2048, true),
        "1'ab'@0:1 6'\\n'@0:3 1'cd'@1:1 1'e'@1:5");
    // The lexeme #def leaves out the newline that was matched before it, so its position must be
    // the start of the next line, not the end of the first.
    EXPECT_EQ(scanAll(table, "a\n#def x", 0, 0, 2, 1, true), "1'a'@0:1 13'#def'@1:1 1'x'@1:6");
    EXPECT_EQ(scanAll(table, "//c\n\nb", 0, 0, 2048, 2048, true),
        "12'//c'@0:1 6'\\n'@0:4 6'\\n'@1:1 1'b'@2:1");
    // In the first case the string starts at 0:5 and holds two newlines, so u is at 2:1 and the
    // closing quote at 2:2. The other cases hand a newline back after reading it, so the line
    // count must be taken back with it or the following tokens would land a line too low.
    const std::pair<const char*, const char*> cases[] = {
        // Newlines inside a run that one state keeps.
        { "<a \"s\nt\nu\"c\nd",
            "7'<'@0:1 8'a'@0:2 10'\"'@0:4 11's\\nt\\nu'@0:5 15'\"'@2:2 1'c'@2:3 6'\\n'@2:4 "
            "1'd'@3:1" },
        // A newline read past the dropped text is read again on its own line.
        { "a /\nb", "1'a'@0:1 !'/\\n' 6'\\n'@0:4 1'b'@1:1" },
        // A trailing newline given back after an earlier one in the lexeme.
        { "{a\nb}\nc", "18'{a\\nb}'@0:1 6'\\n'@1:3 1'c'@2:1" },
        // A lexeme of only the trailing newline gives all of it back.
        { "<ab\nc", "7'<'@0:1 8'ab'@0:2 19''@0:4 6'\\n'@0:4 1'c'@1:1" },
    };
    // Whole and across refills.
    for (auto [size, grow] : { std::pair<std::size_t, std::size_t> { 2048, 2048 }, { 2, 1 } }) {
        for (auto [input, tokens] : cases)
            EXPECT_EQ(scanAll(table, input, 0, 0, size, grow, true), tokens) << input << size;
    }
}

TEST(SSLex, ListStackOperations)
{
    SSLexStringInput input("");
    SSLex lex(&input, SSLexDfaTable::fromBytes(mainLexTable()));
    EXPECT_EQ(lex.currentList(), 0u);
    lex.push(2);
    // switchTo() replaces the top entry instead of adding one, so the depth stays 2 and a single
    // pop() returns to list 0.
    lex.switchTo(3);
    EXPECT_EQ(lex.currentList(), 3u);
    EXPECT_EQ(lex.listDepth(), 2u);
    lex.pop();
    EXPECT_EQ(lex.currentList(), 0u);
    EXPECT_STREQ(lex.tokenName(1), "SSLexTokenNotFound");
}

// The base lexer throws on an invalid token, where the scans above carry on. The error is also
// kept in errors(), with the offset and the text as separate parameters.
TEST(SSLex, InvalidTokenStopsTheBaseLexerWithTheReadText)
{
    SSLexStringInput input("ab\n  @c");
    SSLex lex(&input, SSLexDfaTable::fromBytes(mainLexTable()));
    EXPECT_EQ(lex.nextToken()->text(), "ab");
    EXPECT_EQ(lex.nextToken()->token(), 6);
    try {
        lex.nextToken();
        FAIL() << "no error";
    } catch (const SSException& e) {
        EXPECT_STREQ(e.what(), "SSLex0105e: Invalid token, Line 1, Offset 3, @");
        ASSERT_NE(lex.errors().last(), nullptr);
        EXPECT_EQ(lex.errors().last()->id(), 5);
        EXPECT_EQ(lex.errors().last()->parameter(1).number, 3);
        EXPECT_EQ(lex.errors().last()->parameter(2).text, "@");
    }
    // Only ab and the newline count; the failed call adds nothing.
    EXPECT_EQ(lex.tokenCount(), 2u);
}

TEST(SSLex, LongLexemeGrowsTheBuffer)
{
    // Far longer than the 16-byte buffer, so the start of the word must survive many refills
    // before the match ends.
    std::string word(5000, 'q');
    EXPECT_EQ(scanAll(mainLexTable(), word + " a", 0, 0, 16, 16), "1'" + word + "' 1'a'");
}

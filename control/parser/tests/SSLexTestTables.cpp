/*
 * Builds small lexer tables in memory and turns a scan over them into one line of readable text.
 * The tables are written state by state with LexListBuilder, and a list's position in the final
 * lexTable call is the number by which push records name it. scanAll joins an input, a table and a
 * RecordingLex; returned lexemes and refused tokens go to the same dump string, in the order in
 * which they were met.
 */
#include "control/parser/tests/SSLexTestTables.h"

#include "control/parser/SSLexMatch.h"
#include "control/parser/SSLexStringInput.h"

#include <cstdio>

namespace marvik::testing {

namespace {

constexpr std::uint32_t pseudo = SSLexInput::startOfInput;

SSLexAccept token(
    std::int32_t number, std::uint32_t flags = SSLexAccept::Accepting, std::uint32_t list = 0)
{
    return { number, list, flags };
}

const SSLexAccept thrownAway { -1, 0, SSLexAccept::Accepting | SSLexAccept::Ignore };

void words(LexListBuilder& l, int from, int to)
{
    l.on(from, 'a', 'z', to);
}

} // namespace

Bytes mainLexTable()
{
    LexListBuilder content;
    content.on(0, pseudo, pseudo, content.state(thrownAway));
    int i = content.state(token(1));
    int ifWord = content.state(token(3));
    int word = content.state(token(1));
    content.on(0, 'a', 'h', word).on(0, 'i', i).on(0, 'j', 'z', word);
    // The ranges leave out 'f' because the first fitting entry of a row decides. "i" alone is 1,
    // "if" is 3, and "ifx" goes on from ifWord to word and is 1 again.
    content.on(i, 'a', 'e', word).on(i, 'f', ifWord).on(i, 'g', 'z', word);
    words(content, ifWord, word);
    words(content, word, word);
    int eq = content.path(0, "=", token(4));
    // The state after the second '=' keeps an empty record, so "==" is no token of its own; only
    // the third '=' reaches 5.
    content.path(eq, "==", token(5));
    int blank = content.state(thrownAway);
    content.on(0, '\t', blank).on(0, ' ', blank).on(blank, '\t', blank).on(blank, ' ', blank);
    int newline = content.path(0, "\n", token(6));
    int directive = content.path(newline, "#", token(13, 0x10 | SSLexAccept::LeadingNewline));
    words(content, directive, directive);
    int comment = content.path(0, "//", {});
    // Character 10 is the gap between the two ranges, so a newline can only take the path added
    // below and end the comment.
    content.on(comment, 0, 9, comment).on(comment, 11, 255, comment);
    content.path(comment, "\n", token(12, 0x10 | SSLexAccept::TrailingNewline));
    int block = content.path(0, "{", {});
    content.on(block, 0, '}' - 1, block).on(block, '}' + 1, 255, block);
    content.path(block, "}\n", token(18, 0x10 | SSLexAccept::TrailingNewline));
    content.path(0, "<", token(7, 0x10 | SSLexAccept::Push, 1));
    content.path(0, "!", token(16, 0x10 | SSLexAccept::Push, 4));
    content.path(0, "%", token(17, 0x10 | SSLexAccept::Push, 5));

    LexListBuilder tag;
    int name = tag.state(token(8));
    words(tag, 0, name);
    words(tag, name, name);
    int tagBlank = tag.state(thrownAway);
    tag.on(0, ' ', tagBlank);
    tag.path(0, ">", token(9, 0x10 | SSLexAccept::Pop));
    // Pop together with push replaces the tag list, so the pop on the closing quote uncovers the
    // list below it: 0, 1 becomes 0, 2 and then 0.
    tag.path(0, "\"", token(10, 0x10 | SSLexAccept::Pop | SSLexAccept::Push, 2));
    tag.path(0, "(", token(14, 0x10 | SSLexAccept::Push, 3));
    tag.path(0, "\n", token(19, 0x10 | SSLexAccept::Pop | SSLexAccept::TrailingNewline));

    LexListBuilder string;
    int chars = string.state(token(11));
    string.on(0, 0, '"' - 1, chars).on(0, '"' + 1, 255, chars);
    string.on(chars, 0, '"' - 1, chars).on(chars, '"' + 1, 255, chars);
    string.path(0, "\"", token(15, 0x10 | SSLexAccept::Pop));

    LexListBuilder popsAlone;
    // The record sits on state 0 itself, so it applies without a character being consumed; "x"
    // leads to a state without the pop flag.
    popsAlone.setAccept(0, { 0, 0, SSLexAccept::Accepting | SSLexAccept::Pop });
    popsAlone.path(0, "x", token(20));

    LexListBuilder staysAlone;
    staysAlone.setAccept(0, { 0, 0, SSLexAccept::Accepting | SSLexAccept::Ignore });
    staysAlone.path(0, "y", token(21));

    const std::uint32_t switching = SSLexAccept::Ignore | SSLexAccept::Pop | SSLexAccept::Push;
    LexListBuilder ping;
    ping.setAccept(0, { 0, 6, switching });
    ping.path(0, "z", token(22));
    LexListBuilder pong;
    pong.setAccept(0, { 0, 5, switching });

    // The order fixes the list numbers 0 to 6 used in the records above. ping must stay at 5 and
    // pong at 6, since each names the other.
    return lexTable({ content.bytes(), tag.bytes(), string.bytes(), popsAlone.bytes(),
        staysAlone.bytes(), ping.bytes(), pong.bytes() });
}

Bytes wideLexTable()
{
    LexListBuilder l;
    l.on(0, pseudo, pseudo, l.state(thrownAway));
    int word = l.state(token(1));
    words(l, 0, word);
    words(l, word, word);
    l.on(0, ' ', l.state(thrownAway));
    l.on(0, 0x263A, 0x263A, l.state(token(2)));
    // Set to one, the table magic is accepted as well as "XLSS".
    return lexTable({ l.bytes(1) }, 0);
}

Bytes noStartLexTable()
{
    LexListBuilder l;
    int word = l.state(token(1));
    words(l, 0, word);
    words(l, word, word);
    return lexTable({ l.bytes() });
}

std::string showText(std::string_view text, bool eightBit)
{
    std::string out;
    auto put = [&](std::uint32_t c) {
        if (c == '\n') {
            out += "\\n";
        } else if (c >= 32 && c < 127) {
            out += char(c);
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\x%X", c);
            out += hex;
        }
    };
    if (eightBit) {
        for (unsigned char c : text)
            put(c);
    } else {
        // Wide text is read as little-endian pairs: the bytes 3A 26 give 0x263A and print as
        // \x263A. A single byte left over at the end is skipped.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2)
            put(std::uint8_t(text[i]) | std::uint32_t(std::uint8_t(text[i + 1])) << 8);
    }
    return out;
}

// Returning instead of raising lets the scan go on, so one dump can show several refused tokens
// between the lexemes.
void RecordingLex::reportInvalidToken(SSLexInput& input)
{
    auto bytes = input.bytes(input.mark(), input.position());
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    dump += (dump.empty() ? "" : " ") + std::string("!'") + showText(text, input.is8Bit()) + "'";
}

// With the main table, "if a" gives 3'if' 1'a', because the blank is thrown away and never comes
// back as a match. A null match ends the scan.
std::string scanAll(const Bytes& table, std::string_view text, int mode, std::size_t maxScan,
    std::size_t bufferSize, std::size_t growStep, bool positions)
{
    SSLexStringInput input(text, mode, bufferSize, growStep);
    RecordingLex lex(&input, SSLexDfaTable::fromBytes(table), maxScan);
    // No case needs more; a runaway lexer ends the dump instead of the test run.
    for (int n = 0; n < 1000; ++n) {
        SSRefPtr<SSLexMatch> match = lex.nextToken();
        if (!match)
            return lex.dump;
        lex.dump += (lex.dump.empty() ? "" : " ") + std::to_string(match->token()) + "'"
            + showText(match->text(), match->is8Bit()) + "'";
        if (positions)
            lex.dump += "@" + std::to_string(match->line()) + ":" + std::to_string(match->column());
    }
    return lex.dump + " (runaway)";
}

} // namespace marvik::testing

#pragma once

#include "control/parser/SSLex.h"
#include "control/parser/SSLexInput.h"
#include "control/parser/tests/SSTableBuilder.h"

#include <string>
#include <string_view>

// Small lexer tables that exercise every rule of the engine, and a lexer that writes what it
// meets as a readable dump.
namespace marvik::testing {

// List 0: the start-of-input pseudo-character and blanks are thrown away; "if" 3, [a-z]+ 1; "=" 4
// and "===" 5; "\n" 6, "\n#"[a-z]* 13 (leading newline); "//" to the end of the line 12 (trailing
// newline given back); "{" to "}\n" 18 (trailing newline given back); "<" 7 pushes list 1; "!"
// 16 pushes list 4; "%" 17 pushes list 5.
// List 1 (tag): [a-z]+ 8, ">" 9 pops, '"' 10 switches to list 2, "(" 14 pushes list 3, "\n" 19
// pops (the newline given back: an empty token).
// List 2 (string): [^"]+ 11, '"' 15 pops. List 3: "x" 20, anything else an empty token 0
// that pops (state 0's record). List 4: "y" 21; state 0's record ignores without changing the list.
// Lists 5 and 6: "z" 22 in 5; otherwise each switches to the other without a match.
Bytes mainLexTable();
// Mode 1: pseudo-character and blank thrown away, [a-z]+ 1, U+263A 2.
Bytes wideLexTable();
// Like list 0 of the main table without the pseudo-character transition.
Bytes noStartLexTable();

// A lexer whose invalid tokens are recorded in the dump instead of raised.
class RecordingLex : public SSLex {
public:
    using SSLex::SSLex;
    std::string dump;

protected:
    void reportInvalidToken(SSLexInput& input) override;
};

std::string showText(std::string_view text, bool eightBit);

// Every lexeme as token'text' (with @line:column when asked), separated by blanks.
std::string scanAll(const Bytes& table, std::string_view input, int mode = 0,
    std::size_t maxScan = 0, std::size_t bufferSize = 2048, std::size_t growStep = 2048,
    bool positions = false);

} // namespace marvik::testing

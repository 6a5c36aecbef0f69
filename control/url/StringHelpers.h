#pragma once

#include <string>
#include <string_view>

// Helpers over the control's 8-bit strings (one byte, one character), shared by URL parsing, the
// parser, the form elements and layout. Case folding is ASCII only: bytes above 0x7F are letters of
// the code page that no helper changes.
namespace marvik {

// Removes blanks, tabs, CR, LF and apostrophes at both ends; then one pair of double quotes that
// encloses the rest. A text left as a lone double quote gives the empty text.
std::string TrimString(std::string_view text);

// Removes every tab, CR and LF, and every blank too unless keepBlanks is set.
std::string StripWhitespace(std::string_view text, bool keepBlanks);

void ReplaceChar(std::string& text, char from, char to);

// Replaces every occurrence of search, left to right; the inserted text is not searched again. An
// empty search text changes nothing.
void ReplaceAllInString(std::string& text, std::string_view search, std::string_view replacement);

// Decodes "%" followed by two hexadecimal digits (either case) into that byte. Any other "%" stays
// as it is and decoding goes on behind it; a decoded byte is never decoded again.
void UrlDecode(std::string& text);

// ASCII case folding and comparison for the code that parses URLs and markup.
std::string LowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

} // namespace marvik

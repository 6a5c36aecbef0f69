#pragma once

#include <string>
#include <string_view>

namespace marvik {

// Takes the next token of a header value. Leading delimiters are skipped; the token runs to the
// first delimiter outside double quotes and outside a "<...>" section. Double quotes toggle quoting
// and are dropped; "<" opens a section that the next ">" closes, and the whole section is dropped
// (quotes in it included). text keeps what follows the delimiter that ended the token, or nothing
// when none did.
std::string NextToken(std::string& text, std::string_view delimiters);

} // namespace marvik

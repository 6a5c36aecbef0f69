#pragma once

#include <string_view>

namespace marvik {

// An HTML colour value, a name or hexadecimal digits, as a colour reference: red in the low
// byte, then green, then blue. -1 when the value holds no hexadecimal digit at all.
//
// The name table keeps its historic spellings "fuchia", "cornflower" and "lightgrey"; any other
// text is read as digits, where a character that is no digit counts its code minus 87 (so a-f
// give 10-15) and each component keeps its low 8 bits.
int ParseHtmlColor(std::string_view text);

} // namespace marvik

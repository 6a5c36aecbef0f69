#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marvik::testing {

// The attribute readers of the HTML parser, applied to the lexemes a page really gives: the page
// is parsed through the HTML tables into a fresh document, and each time the chosen production is
// reduced the chosen reader reads the value on top of the stack.
enum class HtmlReader {
    Text, // decoded text
    Raw, // text as written, quotes stripped
    Number, // AttrNumber: "50" or "50%"
    NumberAtLeast1, // AttrNumberAtLeast(1)
    Colour, // "RRGGBB" in hexadecimal, or "-1"
    SideText, // AddSideText(22): "kind [hidden] 'side text'", or "-1" when nothing was added
};

// Every value production (a text or number lexeme on top of the stack).
constexpr int AnyValueProduction = -1;

// One result per reduction of the production; a parse error after them is left out.
std::vector<std::string> htmlReadValues(std::string_view html, int production, HtmlReader reader);

} // namespace marvik::testing

/*
 * Cuts one token off the front of a string in a single pass, with two flags for quotes and skipped
 * sections. With ";" as delimiter, a="b;c";d yields a=b;c and leaves d.
 */
#include "control/load/net/NextToken.h"

namespace marvik {

std::string NextToken(std::string& text, std::string_view delimiters)
{
    std::size_t i = text.find_first_not_of(delimiters);
    std::string token;
    bool quoted = false;
    bool skipping = false;
    for (; i != std::string::npos && i < text.size(); ++i) {
        const char c = text[i];
        if (skipping) {
            skipping = c != '>';
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == '<') {
            skipping = true;
            continue;
        }
        if (!quoted && delimiters.find(c) != std::string_view::npos)
            break;
        token += c;
    }
    // npos means that the text held only delimiters.
    if (i == std::string::npos || i >= text.size())
        text.clear();
    else
        text.erase(0, i + 1);
    return token;
}

} // namespace marvik

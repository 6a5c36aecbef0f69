/*
 * Copies the input byte by byte and swaps markup characters for references, with separate rules
 * for text and for quoted attribute values.
 */
#include "control/load/navigation/HtmlEscape.h"

namespace marvik {

std::string EscapeHtmlText(std::string_view text)
{
    std::string escaped;
    // A lower bound, since replacements lengthen the result: "a<b" is 3 bytes in and 6 out.
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string EscapeHtmlAttribute(std::string_view value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        if (c == '"')
            escaped += "&quot;";
        else if (c == '<')
            escaped += "&lt;";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace marvik

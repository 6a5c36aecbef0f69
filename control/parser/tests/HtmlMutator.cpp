/*
 * Makes one edit per call, drawing its position, kind and content from the caller's generator, so
 * the caller's seed decides the whole run of edits.
 */
#include "control/parser/tests/HtmlMutator.h"

#include <iterator>

namespace marvik::testing {

void MutateHtml(std::string& text, std::mt19937& random)
{
    static const std::string markup = "<>=\"'&#;/!- \r\n\t\x80\xff";
    static const char* const snippets[] = { "<", "</", "<!--", "-->", "=\"", "<a href=", "&#", "<p",
        "<table border", ">", "\"", "'" };
    auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    // May equal the length: insert, erase and substr take that as the end, but replacing a byte
    // needs the check below.
    const std::size_t pos = at(text.size());
    switch (random() % 6) {
    case 0:
        if (pos < text.size())
            text[pos] = static_cast<char>(random() & 0xFF);
        break;
    case 1:
        text.insert(pos, 1, markup[random() % markup.size()]);
        break;
    case 2:
        text.insert(pos, snippets[random() % std::size(snippets)]);
        break;
    case 3:
        text.erase(pos, at(16));
        break;
    case 4:
        // Texts of 8192 bytes or more are not doubled, which curbs growth over repeated calls.
        if (text.size() < 8192)
            text.insert(pos, text.substr(pos, at(64)));
        break;
    default:
        text.resize(pos);
    }
}

} // namespace marvik::testing

/*
 * Byte-by-byte string edits and ASCII-only comparisons, with no state kept between calls. The
 * file-local lowerAscii and hexValue do the case folding and digit decoding that the exported
 * functions build on. Functions taking a std::string reference edit it in place, while those
 * taking views return a new string or an answer.
 */
#include "control/url/StringHelpers.h"

namespace marvik {

namespace {

constexpr std::string_view kTrimmed = " \t\r\n'";

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value of one hexadecimal digit, or -1.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string TrimString(std::string_view text)
{
    const size_t first = text.find_first_not_of(kTrimmed);
    if (first == std::string_view::npos)
        return {};
    // A kept character exists here, so find_last_not_of cannot return npos.
    text = text.substr(first, text.find_last_not_of(kTrimmed) - first + 1);
    // The size test stops a lone quote from counting as both ends. Blanks inside the removed
    // quotes stay, because trimming is not repeated.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    else if (text == "\"")
        return {};
    return std::string(text);
}

std::string StripWhitespace(std::string_view text, bool keepBlanks)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '\t' || c == '\r' || c == '\n' || (c == ' ' && !keepBlanks))
            continue;
        result += c;
    }
    return result;
}

void ReplaceChar(std::string& text, char from, char to)
{
    for (char& c : text) {
        if (c == from)
            c = to;
    }
}

void ReplaceAllInString(std::string& text, std::string_view search, std::string_view replacement)
{
    if (search.empty())
        return;
    // Searching resumes behind the inserted text, so replacing "a" with "aa" ends.
    for (size_t at = text.find(search); at != std::string::npos;
         at = text.find(search, at + replacement.size()))
        text.replace(at, search.size(), replacement);
}

void UrlDecode(std::string& text)
{
    // out never passes in, so unread bytes survive: "%41b" writes "A" at 0 and "b" at 1, then
    // shrinks to 2.
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in) {
        // Both digits must lie inside the text, so a trailing "%4" is copied as it is.
        const int high = text[in] == '%' && in + 2 < text.size() ? hexValue(text[in + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[in + 2]) : -1;
        if (low < 0) {
            text[out++] = text[in];
            continue;
        }
        text[out++] = static_cast<char>(high * 16 + low);
        in += 2;
    }
    text.resize(out);
}

std::string LowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = lowerAscii(c);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // Equal sizes let one index serve both views below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size()
        && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace marvik

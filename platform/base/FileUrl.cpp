/*
 * Converts absolute paths to file: URLs and back, one byte at a time. Going out, backslashes
 * become slashes and needsEscape picks the bytes written as percent escapes; coming back, the
 * scheme and leading separators give way to one slash and hexValue decodes the escapes.
 */
#include "platform/base/FileUrl.h"

#include <cctype>

namespace platform::base {
namespace {

bool needsEscape(unsigned char c)
{
    return c <= 0x20 || c >= 0x7F || c == '%' || c == '#' || c == '?' || c == '"' || c == '<' ||
           c == '>';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::string fileUrlFromPath(std::string_view absolutePath)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    if (absolutePath.empty() || (absolutePath[0] != '/' && absolutePath[0] != '\\'))
        url += '/';
    for (char ch : absolutePath) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            url += '/';
        } else if (needsEscape(c)) {
            url += '%';
            // High four bits first, then the low four: a blank, 0x20, becomes "%20".
            url += kHex[c >> 4];
            url += kHex[c & 15];
        } else {
            url += ch;
        }
    }
    return url;
}

std::string pathFromFileUrl(std::string_view url)
{
    if (!startsWithNoCase(url, "file:"))
        return {};
    url.remove_prefix(5);
    std::string path = "/";
    size_t i = 0;
    while (i < url.size() && (url[i] == '/' || url[i] == '\\'))
        ++i;
    for (; i < url.size(); ++i) {
        char c = url[i];
        if (c == '\\') {
            path += '/';
        } else if (c == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 &&
                   hexValue(url[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, "A"; a "%" without two hex digits after it is kept as
            // it stands.
            path += static_cast<char>(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
            i += 2;
        } else {
            path += c;
        }
    }
    return path;
}

} // namespace platform::base

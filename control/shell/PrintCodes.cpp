/*
 * Expands the codes of a header or footer in a single pass over the text. Replacements go straight
 * to the output and are not scanned again, so a title that contains "&p" prints just as it is. The
 * date and time codes share one strftime helper, which gives an empty text when the time cannot be
 * converted.
 */
#include "control/shell/PrintCodes.h"

#include <array>

namespace marvik {

namespace {

// The local time formatted by strftime, which follows the C locale that setlocale chose; a C++
// stream would use the C++ global locale instead, which stays "C".
std::string FormatTime(const PrintClock& clock, const char* format)
{
    const std::time_t now = clock ? clock() : std::time(nullptr);
    std::tm local {};
    if (!localtime_r(&now, &local))
        return {};
    // strftime returns 0 when the result does not fit in these 128 bytes, so an overlong form
    // becomes an empty text, not a cut one.
    std::array<char, 128> buffer {};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &local);
    return std::string(buffer.data(), length);
}

std::string OrBlank(const std::string& text)
{
    return text.empty() ? std::string(" ") : text;
}

} // namespace

std::string ExpandPrintCodes(
    std::string_view text, const PrintCodeValues& values, const PrintClock& clock)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test also keeps the ++i below inside the text.
        if (text[i] != '&' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Steps past the ampersand so that the pair is used up whole: "&&p" gives "&p", not "&"
        // and a page number.
        const char code = text[++i];
        switch (code) {
        case '&':
            out += '&';
            break;
        case 'w':
            out += OrBlank(values.title);
            break;
        case 'u':
            out += OrBlank(values.url);
            break;
        case 'p':
            out += std::to_string(values.page);
            break;
        case 'P':
            out += std::to_string(values.pageCount);
            break;
        case 'd':
        case 'D':
            out += FormatTime(clock, "%x");
            break;
        case 't':
            out += FormatTime(clock, "%X");
            break;
        case 'T':
            out += FormatTime(clock, "%H:%M");
            break;
        default:
            out += '&';
            out += code;
            break;
        }
    }
    return out;
}

} // namespace marvik

/*
 * Converts between Windows-1252 bytes and Unicode with one table for 0x80 to 0x9F; the other bytes
 * equal their code points. The string functions apply the single-character ones in order, and the
 * QString functions go through the UTF-16 forms. Text keeps its length on the way to Unicode but
 * can shrink on the way back.
 */
#include "platform/base/Cp1252.h"

#include <QString>

namespace platform::base {
namespace {

// 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

char16_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

char unicodeToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // Searches the table backwards from value to index: 0x20AC stands at index 0 and gives byte
    // 0x80. U+0080 itself is not in the table and ends as "?".
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::u16string cp1252ToUtf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    // Where char is signed, 0xE9 would be negative without the cast.
    for (char b : bytes)
        out.push_back(cp1252ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

std::string utf16ToCp1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // A surrogate pair is one character outside the code page: one "?".
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            out.push_back('?');
            ++i;
            continue;
        }
        // A surrogate without its partner also arrives here and becomes "?".
        out.push_back(unicodeToCp1252(c));
    }
    return out;
}

QString cp1252ToQString(std::string_view bytes)
{
    std::u16string wide = cp1252ToUtf16(bytes);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string qstringToCp1252(const QString& text)
{
    // The size is passed along, so a NUL inside the text does not end it.
    return utf16ToCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<size_t>(text.size())));
}

} // namespace platform::base

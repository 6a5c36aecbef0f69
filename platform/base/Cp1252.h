#pragma once

#include <string>
#include <string_view>

class QString;

// The Windows-1252 code page, the one 8-bit encoding of the system: the control keeps its text in
// it and the pages the program writes for the control use it. One byte is one character. The five
// bytes the code page leaves undefined map to the C1 controls of the same value, so every byte
// round-trips; a character with no byte becomes "?".
namespace platform::base {

char16_t cp1252ToUnicode(unsigned char byte);
// The byte for a code point, or '?' when the code page has none.
char unicodeToCp1252(char32_t codePoint);

std::u16string cp1252ToUtf16(std::string_view bytes);
std::string utf16ToCp1252(std::u16string_view text);

// The lower-case letter of a byte: A to Z, À to Þ but × (0xD7), Š, Œ, Ž and Ÿ; every other byte
// is itself.
constexpr unsigned char cp1252ToLower(unsigned char byte)
{
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<unsigned char>(byte + 0x20);
    switch (byte) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<unsigned char>(byte + 0x10);
    case 0x9F: // Ÿ
        return 0xFF;
    default:
        return byte;
    }
}

QString cp1252ToQString(std::string_view bytes);
std::string qstringToCp1252(const QString& text);

} // namespace platform::base

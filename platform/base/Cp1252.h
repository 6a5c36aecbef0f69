#pragma once

#include <string>
#include <string_view>

class QString;

// The Windows-1252 code page, the one 8-bit encoding of the system: the control keeps its text in it
// and the pages the program writes for the control use it. One byte is one character. The five bytes
// the code page leaves undefined map to the C1 controls of the same value, so every byte round-trips;
// a character with no byte becomes "?".
namespace platform::base {

char16_t cp1252ToUnicode(unsigned char byte);
// The byte for a code point, or '?' when the code page has none.
char unicodeToCp1252(char32_t codePoint);

std::u16string cp1252ToUtf16(std::string_view bytes);
std::string utf16ToCp1252(std::u16string_view text);

QString cp1252ToQString(std::string_view bytes);
std::string qstringToCp1252(const QString& text);

} // namespace platform::base

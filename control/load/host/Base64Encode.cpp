/*
 * Packs each three bytes into a 24-bit group, first byte highest, and writes it as four six-bit
 * characters.
 */
#include "control/load/host/Base64Encode.h"

#include <cstdint>

namespace marvik {

std::string Base64Encode(std::string_view bytes)
{
    static constexpr char Alphabet[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The unsigned cast keeps bytes from 0x80 up from sign-extending into the group.
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1)
            group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2)
            group |= static_cast<std::uint8_t>(bytes[i + 2]);
        text += Alphabet[(group >> 18) & 0x3F];
        text += Alphabet[(group >> 12) & 0x3F];
        // Positions without an input byte become padding: "M" (0x4D) gives indexes 19 and 16, then
        // "TQ==".
        text += left > 1 ? Alphabet[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? Alphabet[group & 0x3F] : '=';
    }
    return text;
}

} // namespace marvik

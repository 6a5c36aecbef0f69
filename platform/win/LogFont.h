#pragma once

#include <cstdint>
#include <string>

namespace platform::win {

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// lfPitchAndFamily: pitch in the low bits, family in the high ones.
inline constexpr std::uint8_t FIXED_PITCH = 0x01;
inline constexpr std::uint8_t VARIABLE_PITCH = 0x02;
inline constexpr std::uint8_t FF_ROMAN = 0x10;
inline constexpr std::uint8_t FF_SWISS = 0x20;
inline constexpr std::uint8_t FF_MODERN = 0x30;

inline constexpr std::uint8_t ANSI_CHARSET = 0;

// The description a font is made from, in logical units.
//
// lfHeight < 0 is the character height (the font's pixel size); > 0 is the cell height, and the
// font is the largest size whose metrics height does not exceed it; 0 asks for a default. lfWeight
// runs from 100 to 900 (400 normal, 700 bold; 0 counts as normal). An empty face with FF_SWISS,
// FF_ROMAN or FF_MODERN asks for a sans, serif or monospace face. Character set, clip precision and
// quality are kept for whoever reads the description back; they change nothing.
struct LogFont {
    static constexpr std::size_t kMaxFace = 31;

    int lfHeight = 0;
    int lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = ANSI_CHARSET;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    // Windows-1252 bytes, at most kMaxFace of them.
    std::string lfFaceName;

    bool operator==(const LogFont&) const = default;
};

} // namespace platform::win

#pragma once

#include <cstdint>

namespace marvik {

// The packed style of an element. Bits 0-3 hold the current alignment and bits 4-7 the block
// alignment (the one a new paragraph inside the block starts with), each a signed 4-bit code;
// only the low 16 bits carry anything.
using StyleWord = std::uint32_t;

inline constexpr StyleWord StyleNoWrap = 0x100;
inline constexpr StyleWord StyleInLink = 0x200; // inside an anchor with HREF
inline constexpr StyleWord StyleClearLeft = 0x400;
inline constexpr StyleWord StyleClearRight = 0x800;
// The text lives in the side store and keeps its blanks.
inline constexpr StyleWord StyleHiddenText = 0x1000;
// Closed element, auto-closing cell, complete FRAMESET start or reusable aligned block, depending
// on where it is set; never inherited.
inline constexpr StyleWord StyleClosed = 0x2000;
inline constexpr StyleWord StyleSubscript = 0x4000;
inline constexpr StyleWord StyleSuperscript = 0x8000;

enum Alignment : int {
    AlignLeft = 0,
    AlignRight = 1,
    AlignCentre = 2,
    // Never stored: operations taking an alignment read it as "leave it as it is".
    AlignUnchanged = 8,
};

// The bits a new element takes from the style it is created under: everything but the closed mark.
inline constexpr StyleWord InheritedStyleBits = 0xDFFF;

inline int signedNibble(StyleWord bits)
{
    int v = static_cast<int>(bits & 0xF);
    return (v & 0x8) ? v - 16 : v;
}

inline int currentAlignment(StyleWord style)
{
    return signedNibble(style);
}
inline int blockAlignment(StyleWord style)
{
    return signedNibble(style >> 4);
}

inline void setCurrentAlignment(StyleWord& style, int alignment)
{
    style = (style & ~StyleWord { 0xF }) | (static_cast<StyleWord>(alignment) & 0xF);
}

inline void setBlockAlignment(StyleWord& style, int alignment)
{
    style = (style & ~StyleWord { 0xF0 }) | ((static_cast<StyleWord>(alignment) & 0xF) << 4);
}

} // namespace marvik

#pragma once

namespace marvik {

// The control's fourteen document fonts as they are made by default, FontHeading1 to FontAddress
// (font classes 0 to 13): face, size in points, bold (weight 700, else normal), italic. None is
// underlined or struck out.
struct DocumentFont {
    const char* face;
    int points;
    bool bold;
    bool italic;
};

inline constexpr DocumentFont DocumentFonts[] = {
    { "Arial", 16, true, false }, // FontHeading1
    { "Arial", 14, true, false }, { "Arial", 12, true, false }, { "Arial", 11, true, false },
    { "Arial", 10, true, false }, { "Arial", 9, true, false }, // FontHeading6
    { "Times New Roman", 11, false, false }, // FontMenu
    { "Courier New", 11, false, false }, // FontDir
    { "Arial", 11, false, false }, // FontBlockQuote
    { "Arial", 11, false, false }, // FontExample
    { "Courier New", 11, false, false }, // FontPreformatted
    { "Courier New", 11, false, false }, // FontListing
    { "Times New Roman", 11, false, false }, // FontNormal
    { "Arial", 11, false, true }, // FontAddress
};

} // namespace marvik

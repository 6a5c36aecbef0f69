#pragma once

#include <string>
#include <string_view>

namespace marvik {

// What a font of the page's font cache is made of.
struct FontDescription {
    std::string face;
    int weight = 400; // 700 is bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int size = 3; // HTML size 1-7; a negative size -k is three quarters of size k
};

// The page's fonts as the parser reaches them: elements carry only a font index, and the grammar
// actions derive new fonts from the one in effect. Index 0 to 13 are the control's font classes
// (FontHeading1 to FontAddress), later indexes derived fonts; an index once given stays valid.
// Called on the parsing thread while other threads use the same cache.
class IFontCache {
public:
    virtual ~IFontCache() = default;

    // The index of the font derived from the base font with the first usable face of a
    // comma-separated face list (the base font's face when none is), the given style and the
    // size (0: the base font's size); made when no such font exists yet.
    virtual int FindFont(int baseIndex, std::string_view faces, bool bold, bool italic,
        bool underline, bool strikeOut, int size)
        = 0;
    // The font class (0 to 13) a font derives from.
    virtual int GetBaseIndex(int index) const = 0;
    virtual FontDescription GetFontDescription(int index) const = 0;
};

} // namespace marvik

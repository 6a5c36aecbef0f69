/*
 * Keeps the fonts in one vector whose positions are the font indexes. The constructor lays down
 * the class fonts first, so indexes 0 to 13 double as class numbers, and every font derived later
 * carries the class of the font it came from. FindFont settles the style and size, walks the face
 * list for a usable face, and appends a font only when the class has no equal one. Nothing is
 * removed or moved, so an index stays valid for the cache's life.
 */
#include "control/parser/tests/FakeFontCache.h"

#include "control/document/ElementCodes.h"
#include "control/url/StringHelpers.h"

#include <algorithm>

namespace marvik::testing {

namespace {

struct ClassFont {
    const char* face;
    bool bold;
    bool italic;
};

// The control's default document fonts, FontHeading1 to FontAddress.
constexpr ClassFont ClassFonts[] = {
    { "Arial", true, false },
    { "Arial", true, false },
    { "Arial", true, false },
    { "Arial", true, false },
    { "Arial", true, false },
    { "Arial", true, false },
    { "Times New Roman", false, false },
    { "Courier New", false, false },
    { "Arial", false, false },
    { "Arial", false, false },
    { "Courier New", false, false },
    { "Courier New", false, false },
    { "Times New Roman", false, false },
    { "Arial", false, true },
};

} // namespace

FakeFontCache::FakeFontCache(std::initializer_list<const char*> installedFaces)
{
    for (const char* face : installedFaces)
        installed.insert(LowerAscii(face));
    for (int i = 0; i < static_cast<int>(std::size(ClassFonts)); ++i) {
        const ClassFont& font = ClassFonts[i];
        // The row number becomes both index and class, so a row must stay at the place of its
        // FontHeading1 to FontAddress constant. Class fonts all start at size 3.
        fonts.push_back({ i, { font.face, font.bold ? 700 : 400, font.italic, false, false, 3 } });
    }
}

// An index out of range gives the normal font. The reference lasts only until the next font is
// added, as push_back may move the vector.
const FakeFontCache::Font& FakeFontCache::at(int index) const
{
    if (index < 0 || index >= Count())
        return fonts[FontNormal];
    return fonts[index];
}

int FakeFontCache::GetBaseIndex(int index) const
{
    return at(index).baseIndex;
}

FontDescription FakeFontCache::GetFontDescription(int index) const
{
    return at(index).description;
}

int FakeFontCache::find(int baseClass, const FontDescription& wanted) const
{
    for (int i = 0; i < Count(); ++i) {
        const Font& font = fonts[i];
        const FontDescription& d = font.description;
        // The class is part of the match: Arial asked for under class 12 never reuses an Arial
        // heading font.
        if (font.baseIndex == baseClass && d.weight == wanted.weight && d.italic == wanted.italic
            && d.underline == wanted.underline && d.strikeOut == wanted.strikeOut
            && d.size == wanted.size && EqualsNoCase(d.face, wanted.face))
            return i;
    }
    return -1;
}

bool FakeFontCache::usable(const std::string& face) const
{
    if (installed.count(LowerAscii(face)))
        return true;
    return std::any_of(fonts.begin(), fonts.end(),
        [&](const Font& font) { return EqualsNoCase(font.description.face, face); });
}

int FakeFontCache::FindFont(int baseIndex, std::string_view faces, bool bold, bool italic,
    bool underline, bool strikeOut, int size)
{
    const Font& base = at(baseIndex);
    const int baseClass = base.baseIndex;
    FontDescription wanted { {}, bold ? 700 : 400, italic, underline, strikeOut,
        size == 0 ? base.description.size : std::clamp(size, -7, 7) };
    const std::string baseFace = base.description.face;
    auto findOrAdd = [&](const std::string& face) {
        wanted.face = face;
        if (const int index = find(baseClass, wanted); index >= 0)
            return index;
        fonts.push_back({ baseClass, wanted });
        return Count() - 1;
    };
    std::size_t start = 0;
    // With no further comma, comma is the list's length and start ends one past it, which stops
    // the loop. An empty list makes one pass, finds no face and falls through to the base face.
    while (start <= faces.size()) {
        const std::size_t comma = std::min(faces.find(',', start), faces.size());
        const std::string face = TrimString(faces.substr(start, comma - start));
        start = comma + 1;
        if (!face.empty() && usable(face))
            return findOrAdd(face);
    }
    return findOrAdd(baseFace);
}

std::string DescribeFont(int baseIndex, const FontDescription& font)
{
    std::string text
        = std::to_string(baseIndex) + " " + font.face + " " + std::to_string(font.weight);
    if (font.italic)
        text += " italic";
    if (font.underline)
        text += " underline";
    if (font.strikeOut)
        text += " strike";
    return text + " " + std::to_string(font.size);
}

std::string FakeFontCache::Describe(int index) const
{
    const Font& font = at(index);
    return DescribeFont(font.baseIndex, font.description);
}

} // namespace marvik::testing

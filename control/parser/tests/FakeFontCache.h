#pragma once

#include "control/document/IFontCache.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace marvik::testing {

// "class face weight [italic] [underline] [strike] size": a font of a page's font cache in dumps.
std::string DescribeFont(int baseIndex, const FontDescription& font);

// The page's fonts for parser tests, without a display: the fourteen class fonts with the
// control's default faces and weights, and fonts derived from them by the font cache's face
// choice over a fixed set of installed faces. A face list is split at ","; each face is trimmed
// of white space and single quotes and loses one pair of enclosing double quotes; the first face
// that a font already has or that is installed wins, else the base font's face. A size of 0 is the
// base font's size; sizes are kept within -7 and 7.
class FakeFontCache : public IFontCache {
public:
    // Installed faces, compared without regard to case.
    explicit FakeFontCache(std::initializer_list<const char*> installed
        = { "Arial", "Times New Roman", "Courier New" });

    int FindFont(int baseIndex, std::string_view faces, bool bold, bool italic, bool underline,
        bool strikeOut, int size) override;
    int GetBaseIndex(int index) const override;
    FontDescription GetFontDescription(int index) const override;

    int Count() const { return static_cast<int>(fonts.size()); }
    // "class face weight [italic] [underline] [strike] size", for dumps.
    std::string Describe(int index) const;

private:
    struct Font {
        int baseIndex;
        FontDescription description;
    };
    const Font& at(int index) const;
    int find(int baseClass, const FontDescription& wanted) const;
    bool usable(const std::string& face) const;

    std::set<std::string> installed; // lower-cased
    std::vector<Font> fonts;
};

} // namespace marvik::testing

#pragma once

#include "platform/win/DcTypes.h"
#include "platform/win/Font.h"
#include "platform/win/LogFont.h"

#include <string_view>

namespace platform::com {
class IFont;
}

namespace marvik {

// One font of the font cache: the class it derives from, its HTML size, the description it is
// made from, its metrics once measured, and the font object, made when first needed and dropped
// when no pass uses the cache. The cache changes a font only under its lock; see CFontCache.
class CHtmlFont {
public:
    // The font class 0 to 13 the font derives from; a class font's own index.
    int classIndex = 0;
    // HTML size 1 to 7, or -k for three quarters of size k; 3 for the class fonts.
    int size = 3;
    platform::win::LogFont logFont;
    // tmHeight 0: not measured yet.
    platform::win::TextMetric textMetric;
    // Null until made.
    platform::win::FontPtr font;

    // A class font from the control's font property: its description at 96 logical pixels per
    // inch with the clipping precision. A null property gives the class's default document font.
    void InitFromStock(int index, platform::com::IFont* property, int clipPrecision);
    // A font like base with another face and style; it takes height as its lfHeight only when
    // its size is not the base font's.
    void InitDerived(const CHtmlFont& base, std::string_view face, bool bold, bool italic,
        bool underline, bool strikeOut, int htmlSize, int height);
    // Makes the font object when there is none and keeps the description it reports.
    void Create();
    void DeleteFont();
};

} // namespace marvik

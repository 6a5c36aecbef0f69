#include "control/parser/tests/FakeFontCache.h"
#include "control/document/ElementCodes.h"

#include <gtest/gtest.h>

using namespace marvik;
using namespace marvik::testing;

// The parser tests lean on the double choosing faces as the font cache does; each request runs on
// the same cache, in order.
TEST(FakeFontCache, ChoosesFacesAsTheFontCacheDoes)
{
    struct Case {
        int base;
        const char* faces;
        bool bold;
        int size;
        int index;
        const char* font;
    };
    const Case cases[] = {
        // A class font is found, not copied; a new style makes one font, found again after.
        { FontNormal, "times new roman", false, 3, FontNormal, "12 Times New Roman 400 3" },
        { FontNormal, "Arial", false, 3, 14, "12 Arial 400 3" },
        { FontNormal, "ARIAL", false, 0, 14, "12 Arial 400 3" },
        // The first usable face: quotes and blanks trimmed, missing faces skipped.
        { FontNormal, "Missing, 'Courier New'", true, 5, 15, "12 Courier New 700 5" },
        { FontNormal, " \"Courier New\" ", true, 5, 15, "12 Courier New 700 5" },
        // No usable face: the base font's face with the requested style; sizes within 7.
        { FontHeading1, "Missing, , Other", false, 9, 16, "0 Arial 400 7" },
        { FontHeading1, "", false, -9, 17, "0 Arial 400 -7" },
        // A font derived from a derived font keeps the class.
        { 15, "Arial", false, 2, 18, "12 Arial 400 2" },
    };
    FakeFontCache fonts;
    for (const Case& c : cases) {
        const int index = fonts.FindFont(c.base, c.faces, c.bold, false, false, false, c.size);
        EXPECT_EQ(index, c.index) << c.faces;
        EXPECT_EQ(fonts.Describe(index), c.font) << c.faces;
    }
    EXPECT_EQ(fonts.Count(), 19);
    EXPECT_EQ(fonts.GetBaseIndex(18), FontNormal);
}

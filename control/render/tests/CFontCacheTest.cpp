/*
 * Checks how a font cache builds its fourteen class fonts, derives further fonts on request, and
 * manages their font objects and text metrics. fontProperty makes an OLE font, classFonts fills a
 * cache from such fonts, and describe turns one cached font into a line of text that a table can
 * hold. Indices are handed out in order, so a test's requests build on those before them: the
 * class fonts take 0 to 13 and the first derived font is 14. The installed faces belong to the
 * class and not to one cache, which is why the fixture sets them before each test.
 */
#include "control/render/CFontCache.h"
#include "control/document/ElementCodes.h"
#include "platform/com/ComPtr.h"
#include "platform/com/StdFont.h"
#include "platform/win/Window.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace marvik;
using platform::com::ComPtr;
using platform::com::IFont;

namespace {

// Installed faces for every test but the one that reads the machine's: no real fonts needed.
const char* const LongFace = "Installed Face With A Long Name Indeed";
// LongFace has 38 characters, while a LogFont keeps 31 and a terminator. Requests for it are
// expected to yield its first 31, "Installed Face With A Long Name".
const std::vector<std::string> Installed
    = { "Arial", "Times New Roman", "Courier New", "Verdana", LongFace };

// The cache is reference counted and goes with its last Release, so the smart pointer gives up its
// one reference instead of calling delete, which would ignore other holders.
struct ReleaseCache {
    void operator()(CFontCache* cache) const { cache->Release(); }
};
using CachePtr = std::unique_ptr<CFontCache, ReleaseCache>;

// A failure of OLE is reported with EXPECT, because ASSERT returns without a value and cannot
// stand in a function that returns one.
ComPtr<IFont> fontProperty(const char16_t* name, double points,
    platform::com::SHORT weight = platform::com::FW_NORMAL, bool italic = false,
    bool underline = false)
{
    platform::com::FONTDESC desc;
    desc.name = name;
    // The size is a CY, a 64-bit integer that counts ten-thousandths: 9.75 points become 97500.
    // The cast cuts off whatever lies beyond the fourth decimal.
    desc.size.int64 = static_cast<long long>(points * 10000);
    desc.weight = weight;
    desc.italic = italic;
    desc.underline = underline;
    ComPtr<IFont> font;
    EXPECT_EQ(platform::com::OleCreateFontIndirect(desc, IFont::iid, font.putVoid()),
        platform::com::S_OK);
    return font;
}

// A cache as the control makes it: the fourteen classes in order, from the given properties and
// the class defaults for the others.
CachePtr classFonts(std::map<int, ComPtr<IFont>> properties = {}, int clipPrecision = 0)
{
    CachePtr cache(new CFontCache(clipPrecision));
    // For a class missing from the map, operator[] inserts an empty pointer, so SetFont gets null
    // and takes the class default. This insertion is why the map is taken by value.
    for (int i = 0; i < CFontCache::ClassCount; ++i)
        cache->SetFont(i, properties[i].get());
    return cache;
}

// "class face weight [italic] [underline] [strike] size lfHeight"
std::string describe(CFontCache& cache, int index)
{
    // GetFont also makes the font object when there is none, so describing a font can raise
    // Font::alive().
    const CHtmlFont* font = cache.GetFont(index);
    const platform::win::LogFont& d = font->logFont;
    std::string text
        = std::to_string(font->classIndex) + " " + d.lfFaceName + " " + std::to_string(d.lfWeight);
    // Style words appear only when set, so an expected "12 Arial 400 3 -16" also asserts that the
    // font is not italic, underlined or struck out.
    if (d.lfItalic)
        text += " italic";
    if (d.lfUnderline)
        text += " underline";
    if (d.lfStrikeOut)
        text += " strike";
    // The size and the pixel height are both needed: FontNormal and FontHeading1 have size 3
    // alike, yet one is "3 -16" and the other "3 -21" in the first test.
    return text + " " + std::to_string(font->size) + " " + std::to_string(d.lfHeight);
}

class CFontCacheTest : public ::testing::Test {
protected:
    // Two tests put in a list of their own; without this reset their faces would still be there
    // for the next test in the same process.
    void SetUp() override { CFontCache::SetInstalledFaces(Installed); }
};

// Each request runs on the same cache, in order: FontNormal "Times New Roman" at -16 (12 points),
// FontMenu "Times New Roman" of weight 600 at -15, the other classes their defaults (11 points is
// -15, FontHeading1 at 16 points -21).
TEST_F(CFontCacheTest, FindFontChoosesFacesStylesAndSizes)
{
    // Points become pixels at 96 to the inch: 12 * 96 / 72 = 16, and 11 * 96 / 72 = 14.67, rounded
    // to 15. A negative lfHeight asks for the height of the characters and not of the cell.
    CachePtr cache = classFonts({ { FontNormal, fontProperty(u"Times New Roman", 12) },
                                    { FontMenu, fontProperty(u"Times New Roman", 11, 600) } },
        2);
    struct Case {
        // A class or, as with 18 below, a font derived by an earlier row.
        int base;
        const char* faces;
        bool bold, italic, underline, strikeOut;
        int size;
        // Tells reuse from creation: a number seen before means the font was found, the next free
        // number that it was added.
        int index;
        const char* font;
    };
    // The rows cannot be reordered or removed freely: each new font takes the next index, and the
    // row with base 18 needs the Verdana font that an earlier row made.
    const Case cases[] = {
        // The same request twice makes one font; size 0 is the base font's size; a class font is
        // found, not copied.
        { FontNormal, "Arial", false, false, false, false, 3, 14, "12 Arial 400 3 -16" },
        { FontNormal, "ARIAL", false, false, false, false, 0, 14, "12 Arial 400 3 -16" },
        { FontNormal, "times new roman", false, false, false, false, 3, FontNormal,
            "12 Times New Roman 400 3 -16" },
        // Bold is 700 and not bold 400; the base font's size keeps its height, other sizes take
        // FontNormal's heights whatever the base.
        { FontNormal, "Times New Roman", true, false, false, false, 3, 15,
            "12 Times New Roman 700 3 -16" },
        { FontHeading1, "Arial", true, false, false, false, 3, FontHeading1, "0 Arial 700 3 -21" },
        { FontHeading1, "Arial", false, false, false, false, 3, 16, "0 Arial 400 3 -21" },
        { FontHeading1, "Arial", true, false, false, false, 4, 17, "0 Arial 700 4 -19" },
        // The first usable face: missing faces skipped, quotes, blanks and empty entries trimmed.
        { FontNormal, "Missing, 'Verdana'", false, false, false, false, 5, 18,
            "12 Verdana 400 5 -22" },
        { FontNormal, " \"Verdana\" ", false, false, false, false, 5, 18, "12 Verdana 400 5 -22" },
        { FontNormal, " , ,\tCourier New", false, false, false, false, 2, 19,
            "12 Courier New 400 2 -13" },
        // No usable face: the base font's face with the requested style; sizes kept within 7.
        { FontNormal, "Missing, Other", false, true, false, false, -3, 20,
            "12 Times New Roman 400 italic -3 -12" },
        { FontNormal, "", false, false, false, false, 9, 21, "12 Times New Roman 400 7 -31" },
        { FontNormal, "Missing", false, false, false, false, -9, 22,
            "12 Times New Roman 400 -7 -23" },
        // A class font of weight 600 is neither bold nor not bold.
        { FontMenu, "Times New Roman", true, false, false, false, 3, 23,
            "6 Times New Roman 700 3 -15" },
        { FontMenu, "Times New Roman", false, false, false, false, 3, 24,
            "6 Times New Roman 400 3 -15" },
        // A font derived from a derived font keeps the class and, at size 0, that font's size.
        { 18, "Arial", false, false, false, false, 0, 25, "12 Arial 400 5 -22" },
        // Italic, underline and strike-out are matched each.
        { FontAddress, "arial", false, true, false, false, 3, FontAddress,
            "13 Arial 400 italic 3 -15" },
        { FontAddress, "Arial", false, true, true, true, 3, 26,
            "13 Arial 400 italic underline strike 3 -15" },
        // A face longer than a description holds is cut, and found again as cut.
        { FontNormal, LongFace, false, false, false, false, 3, 27,
            "12 Installed Face With A Long Name 400 3 -16" },
        { FontNormal, LongFace, false, false, false, false, 3, 27,
            "12 Installed Face With A Long Name 400 3 -16" },
    };
    // EXPECT lets the later rows run after a mismatch, but one font too many or too few shifts the
    // indices that follow, so the first failure is the one to read.
    for (const Case& c : cases) {
        const int index
            = cache->FindFont(c.base, c.faces, c.bold, c.italic, c.underline, c.strikeOut, c.size);
        EXPECT_EQ(index, c.index) << c.faces;
        EXPECT_EQ(describe(*cache, index), c.font) << c.faces;
    }
    // The 14 class fonts and the derived fonts 14 to 27; the repeated requests added nothing.
    EXPECT_EQ(cache->GetCount(), 28);
    // Font 25 was derived from 18 and that from FontNormal. The class at the root is returned, not
    // 18.
    EXPECT_EQ(cache->GetBaseIndex(25), FontNormal) << "two levels down";
    EXPECT_EQ(cache->GetBaseIndex(17), FontHeading1);
    for (int i = 0; i < cache->GetCount(); ++i)
        EXPECT_EQ(cache->GetFont(i)->logFont.lfClipPrecision, 2) << i;

    // Font 26 came from FontAddress with underline and strike-out added, so the three styles read
    // back together here show that none was dropped on the way.
    const FontDescription parsed = cache->GetFontDescription(26);
    EXPECT_EQ(parsed.face, "Arial");
    EXPECT_EQ(parsed.weight, 400);
    EXPECT_TRUE(parsed.italic && parsed.underline && parsed.strikeOut);
    EXPECT_EQ(parsed.size, 3);
}

// With no face in the list usable and an empty base face, the base face is taken once as it is.
TEST_F(CFontCacheTest, AnEmptyBaseFaceIsTakenWithoutAnotherSearch)
{
    CachePtr cache = classFonts({ { FontNormal, fontProperty(u"", 12) } });
    ASSERT_EQ(cache->GetFontDescription(FontNormal).face, "");
    // Bold and size 4 differ from FontNormal, so font 14 is made with an empty face. The list of
    // blanks on the next line ends at the same fallback and must find 14 again.
    EXPECT_EQ(cache->FindFont(FontNormal, "Missing", true, false, false, false, 4), 14);
    EXPECT_EQ(cache->FindFont(FontNormal, ", ,", true, false, false, false, 4), 14);
    // Without bold and at size 0 the request describes FontNormal itself, so no font is added.
    EXPECT_EQ(cache->FindFont(FontNormal, "", false, false, false, false, 0), FontNormal);
    // The two blanks after the class index enclose the empty face name.
    EXPECT_EQ(describe(*cache, 14), "12  700 4 -19");
    EXPECT_EQ(cache->GetCount(), 15);
}

TEST_F(CFontCacheTest, SizeHeightsFollowFontNormal)
{
    struct Case {
        double points;
        // Indexed by size. Entry 3 is FontNormal's own height: 9.75 points give 9.75 * 96 / 72 =
        // 13.
        int sizes[8];
        // Indexed by the size without its sign. Three quarters are cut toward zero, not rounded:
        // 25 * 3 / 4 = 18.75 gives -18.
        int threeQuarters[8]; // that of size 0 is never asked for: size 0 is the base's size
    };
    const Case cases[] = {
        { 12, { -9, -11, -13, -16, -19, -22, -26, -31 }, { -6, -8, -9, -12, -14, -16, -19, -23 } },
        { 9.75, { -7, -9, -11, -13, -15, -18, -21, -25 }, { -5, -6, -8, -9, -11, -13, -15, -18 } },
        { 15.75, { -11, -14, -17, -21, -25, -30, -36, -43 },
            { -8, -10, -12, -15, -18, -22, -27, -32 } },
    };
    for (const Case& c : cases) {
        // The heights follow from FontNormal, so each point size needs a cache of its own.
        CachePtr cache = classFonts({ { FontNormal, fontProperty(u"Arial", c.points) } });
        EXPECT_EQ(cache->GetFont(FontNormal)->logFont.lfHeight, c.sizes[3]) << c.points;
        for (int size = 0; size <= 7; ++size)
            EXPECT_EQ(cache->GetSizeHeight(size), c.sizes[size]) << c.points << " size " << size;
        for (int size = 1; size <= 7; ++size)
            EXPECT_EQ(cache->GetSizeHeight(-size), c.threeQuarters[size])
                << c.points << " size -" << size;
    }
}

TEST_F(CFontCacheTest, ClassFontsComeFromTheFontPropertiesOrTheirDefaults)
{
    // FontNormal's Verdana, weight and underline must stay its own: FontMenu, which has no
    // property here, is still expected as plain Times New Roman at -15.
    CachePtr cache = classFonts(
        { { FontNormal, fontProperty(u"Verdana", 10, platform::com::FW_BOLD, false, true) },
            { FontDir, fontProperty(u"Courier New", 9, 0) } });
    struct Case {
        int index;
        const char* font;
    };
    const Case cases[] = {
        { FontNormal, "12 Verdana 700 underline 3 -13" },
        { FontDir, "7 Courier New 400 3 -12" }, // weight 0 is normal
        { FontHeading1, "0 Arial 700 3 -21" },
        { FontHeading6, "5 Arial 700 3 -12" },
        { FontMenu, "6 Times New Roman 400 3 -15" },
        { FontPreformatted, "10 Courier New 400 3 -15" },
        { FontAddress, "13 Arial 400 italic 3 -15" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(*cache, c.index), c.font);
    // GetFont answers an index beyond the 14 held with FontNormal and not with null, so describe
    // can read the result.
    EXPECT_EQ(describe(*cache, 99), describe(*cache, FontNormal)) << "an index not held";
}

TEST_F(CFontCacheTest, UnderlinedFontsKeepEverythingElse)
{
    CachePtr cache = classFonts();
    // Face, weight, italic, strike-out and size all differ from FontNormal, so a property lost
    // while underlining would show in the text.
    const int derived = cache->FindFont(FontNormal, "Arial", true, true, false, true, 5);
    const int underlined = cache->GetUnderlinedFont(derived, true);
    EXPECT_EQ(describe(*cache, underlined), "12 Arial 700 italic underline strike 5 -21");
    // A font that already has the wanted underline state is returned itself, with no copy made;
    // the next line checks the same for an underlined one.
    EXPECT_EQ(cache->GetUnderlinedFont(derived, false), derived);
    EXPECT_EQ(cache->GetUnderlinedFont(underlined, true), underlined);
    EXPECT_EQ(describe(*cache, cache->GetUnderlinedFont(FontHeading1, true)),
        "0 Arial 700 underline 3 -21");
}

TEST_F(CFontCacheTest, FontObjectsLiveOnlyWhileAPassUsesTheCache)
{
    using platform::win::Font;
    // The counter covers the whole process, so the test compares with its value at the start and
    // not with zero.
    const long before = Font::alive();
    // release() hands over the pointer without calling Release, so the test now owns the one
    // reference and can end it at a chosen moment.
    CFontCache* cache = classFonts().release();
    EXPECT_EQ(Font::alive(), before + 14) << "made with the classes";

    cache->BeginUse();
    cache->FindFont(FontNormal, "Arial", true, false, false, false, 2);
    EXPECT_EQ(Font::alive(), before + 15);
    // During a pass the objects may still be selected or held through a GetFont pointer, so the
    // deletion has to wait for the last EndUse.
    cache->DeleteFonts();
    EXPECT_EQ(Font::alive(), before + 15) << "a pass uses them";
    // Passes nest by count: this inner pair brings the count to two and back to one, which must
    // not set off the waiting deletion.
    cache->BeginUse();
    cache->EndUse();
    EXPECT_EQ(Font::alive(), before + 15) << "the first pass goes on";
    cache->EndUse();
    EXPECT_EQ(Font::alive(), before) << "the last pass has ended";
    EXPECT_EQ(cache->GetFontDescription(14).face, "Arial") << "descriptions stay";

    // The first call makes the object and the second finds it, so the count rises by one and not
    // by two.
    cache->GetFont(FontHeading3);
    cache->GetFont(FontHeading3);
    EXPECT_EQ(Font::alive(), before + 1) << "made again when asked for";
    // Dropping a reference that is not the last leaves the font object in place.
    cache->AddRef();
    cache->Release();
    EXPECT_EQ(Font::alive(), before + 1);
    cache->Release();
    EXPECT_EQ(Font::alive(), before) << "the cache is gone with its last reference";
}

TEST_F(CFontCacheTest, MeasureFontsMeasuresEachFontOnce)
{
    platform::win::Window window;
    const std::unique_ptr<platform::win::Dc> dc = window.measuringDc();
    // Real metrics need a face that is on the machine, so this replaces the fixture's list.
    CFontCache::SetInstalledFaces({ "DejaVu Sans" });
    CachePtr cache = classFonts({ { FontNormal, fontProperty(u"DejaVu Sans", 11) } });
    const int small = cache->FindFont(FontNormal, "DejaVu Sans", false, false, false, false, 1);
    const int large = cache->FindFont(FontNormal, "DejaVu Sans", false, false, false, false, 7);
    cache->MeasureFonts(*dc);
    for (int i = 0; i < cache->GetCount(); ++i)
        EXPECT_GT(cache->GetFont(i)->textMetric.tmHeight, 0) << i;
    EXPECT_LT(
        cache->GetFont(small)->textMetric.tmHeight, cache->GetFont(large)->textMetric.tmHeight);

    // The fake context logs what is called on it, so an empty log proves that fonts already
    // measured are not even selected again.
    platform::win::FakeDc fake;
    cache->MeasureFonts(fake);
    EXPECT_TRUE(fake.log().empty()) << "all measured";
    cache->FindFont(FontNormal, "DejaVu Sans", true, false, false, false, 4);
    cache->FindFont(FontNormal, "DejaVu Sans", false, true, false, false, 2);
    cache->MeasureFonts(fake);
    // The italic font was added last and is measured first. FontNormal is at -15 here, from which
    // size 2 comes to -12 and size 4 to -18.
    const std::vector<std::string> expected = {
        "SelectFont DejaVu Sans -12 400 italic",
        "GetTextMetrics -> height 12 ascent 9 descent 3 average 6 leading 0",
        "SelectFont DejaVu Sans -18 700",
        "GetTextMetrics -> height 18 ascent 14 descent 4 average 9 leading 0",
    };
    EXPECT_EQ(fake.log(), expected) << "only the fonts added since";
}

TEST_F(CFontCacheTest, InstalledFacesAreReadFromTheMachineOnce)
{
    // An empty set counts as not yet read, which is what makes EnumInstalledFaces ask the machine.
    CFontCache::SetInstalledFaces({});
    CachePtr cache = classFonts();
    cache->EnumInstalledFaces();
    // Needs DejaVu Sans on the machine. The face is matched without regard to case, and the
    // description keeps the spelling of the request.
    const int dejaVu = cache->FindFont(FontNormal, "dejavu sans", false, false, false, false, 3);
    EXPECT_EQ(cache->GetFontDescription(dejaVu).face, "dejavu sans");
    const int missing = cache->FindFont(FontNormal, "No Such Face", false, false, false, false, 5);
    EXPECT_EQ(cache->GetFontDescription(missing).face, "Times New Roman") << "not on the machine";

    // This set is not empty, so EnumInstalledFaces leaves it alone. DejaVu Sans, found a moment
    // ago, is then unknown and the request falls back to the base face.
    CFontCache::SetInstalledFaces({ "No Such Face" });
    CachePtr next = classFonts();
    next->EnumInstalledFaces();
    const int again = next->FindFont(FontNormal, "DejaVu Sans", false, false, false, false, 3);
    EXPECT_EQ(next->GetFontDescription(again).face, "Times New Roman") << "a filled set stays";
}

} // namespace

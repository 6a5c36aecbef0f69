/*
 * Pins down the rules of a device context that answers from simple arithmetic and records its
 * calls as lines of text. Some tests run a sequence of calls and compare the whole log, so a
 * missing, extra or reordered call fails. Others query the state the context carries from call to
 * call: font, colours, mapping, clip, saved levels and device capabilities. Order matters there,
 * since a clip is set under one mapping and read under another, and levels are restored from the
 * top down.
 */
#include "platform/win/testing/FakeDc.h"
#include "platform/win/Palette.h"
#include "platform/win/tests/DibFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace platform::win {
namespace {

using Lines = std::vector<std::string>;

// Fields not set here keep the LogFont defaults.
FontPtr fontOf(int height, const char* face = "Arial", int weight = FW_NORMAL)
{
    LogFont description;
    description.lfHeight = height;
    description.lfWeight = weight;
    description.lfFaceName = face;
    return Font::create(description);
}

// The expected numbers follow from the height h, the absolute value of lfHeight: descent h / 4,
// ascent the rest, average width h / 2, all rounded down. For -13 that gives 3, 10 and 6, and
// three characters are 18 wide. 0 counts as 16 and heights stop at 4096. The smallest int is
// included because it cannot be negated within an int.
TEST(FakeDcTest, MetricsComeFromTheLogFontHeightAlone)
{
    struct Case {
        int lfHeight;
        TextMetric metrics;
        int widthOfAbc;
    };
    const Case cases[] = {
        { -16, { 16, 12, 4, 8, 0 }, 24 },
        { 16, { 16, 12, 4, 8, 0 }, 24 }, // a cell height measures the same
        { 0, { 16, 12, 4, 8, 0 }, 24 }, // the default
        { -13, { 13, 10, 3, 6, 0 }, 18 }, { -31, { 31, 24, 7, 15, 0 }, 45 },
        { -1, { 1, 1, 0, 0, 0 }, 0 },
        { std::numeric_limits<int>::min(), { 4096, 3072, 1024, 2048, 0 }, 6144 }, // no overflow
    };
    FakeDc dc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lfHeight);
        // The face and weight differ from fontOf's defaults to show that they leave the metrics
        // alone.
        dc.selectFont(fontOf(c.lfHeight, "Times New Roman", FW_BOLD));
        EXPECT_EQ(dc.textMetrics(), c.metrics);
        EXPECT_EQ(dc.textExtent("abc"), (Size { c.widthOfAbc, c.metrics.tmHeight }));
    }
    FakeDc fresh;
    EXPECT_EQ(fresh.textMetrics().tmHeight, 16) << "the system font is selected at the start";
}

TEST(FakeDcTest, ALayoutLikeSequenceLogsEveryCallAsOneLine)
{
    FakeDc dc;
    const FontPtr bold = fontOf(-16, "Arial", FW_BOLD);
    // selectFont returns the font it replaces, here the system font, so the last call can put it
    // back. That is why the log ends with Arial 16 700.
    const FontPtr previous = dc.selectFont(bold);
    const TextMetric metrics = dc.textMetrics();
    const Size word = dc.textExtent("Nurse");
    dc.setBkMode(BkMode::Transparent);
    // Colours are stored as 0x00BBGGRR, so this is blue, and the log writes it in red, green, blue
    // order as #0000FF.
    dc.setTextColor(0x00FF0000);
    dc.textOut(10, 20, "Nurse");
    // Five characters of 8 make the word 40 wide, so this starts at 10 + 40 + 8 = 58. The quotes
    // in the text check the escaping in the log.
    dc.textOut(10 + word.cx + 8, 20, "say \"hi\"");
    dc.fillRect({ 0, 0, 10, 10 }, Brush::solid(0xFF0000));
    dc.selectPen({ PenStyle::InsideFrame, 1, 0x808080 });
    // 16 + 20 = 36, the y of both line calls in the log.
    dc.moveTo(0, metrics.tmHeight + 20);
    dc.lineTo(100, metrics.tmHeight + 20);
    dc.selectFont(previous);

    // Queries log their result after the arrow, so a wrong measurement fails here as well as a
    // wrong call.
    const Lines expected {
        "SelectFont Arial -16 700",
        "GetTextMetrics -> height 16 ascent 12 descent 4 average 8 leading 0",
        "GetTextExtentPoint32 \"Nurse\" -> 40,16",
        "SetBkMode transparent",
        "SetTextColor #0000FF",
        "TextOut 10,20 \"Nurse\"",
        "TextOut 58,20 \"say \\\"hi\\\"\"",
        "FillRect 0,0,10,10 #0000FF",
        "SelectPen insideframe 1 #808080",
        "MoveTo 0,36",
        "LineTo 100,36",
        "SelectFont Arial 16 700",
    };
    EXPECT_EQ(dc.log(), expected);
}

TEST(FakeDcTest, BitmapAndPaletteCallsLogTheirSourcesAndResults)
{
    test::DibPicture picture { 3, 2, 24, {}, {} };
    // The colour to show stays empty because these pictures are only packed, never compared.
    picture.rows.assign(2, std::vector<test::Sample>(3, test::Sample { 0x102030, {} }));
    const std::vector<std::uint8_t> block = test::pack(picture);
    test::DibPicture mask { 3, 2, 1, { test::quad(0, 0, 0), test::quad(255, 255, 255) }, {} };
    // The mask can share the 24-bit rows because putPixel keeps only the lowest bit at depth 1.
    // 0x102030 is even, so each mask bit is 0.
    mask.rows = picture.rows;
    const std::vector<std::uint8_t> maskBlock = test::pack(mask);
    const std::optional<Dib> dib = Dib::fromPacked(block);
    const std::optional<Dib> maskDib = Dib::fromPacked(maskBlock);
    ASSERT_TRUE(dib && maskDib);
    const QImage bitmap(4, 3, QImage::Format_RGB32);

    FakeDc dc;
    dc.selectPalette(Palette::create(std::vector<PaletteEntry>(216)), true);
    dc.realizePalette();
    // A negative width starting from x 6 is a mirrored draw, which is valid and is logged as
    // given. The result is the number of source rows, 2.
    dc.stretchDIBits(6, 0, -6, 4, 0, 0, 3, 2, *dib, nullptr);
    dc.stretchDIBits(0, 0, 3, 1, 0, 1, 3, 1, *dib, &*maskDib);
    // The picture is passed as its own mask. A mask has to be 1 bit deep, so nothing is drawn and
    // the result is 0.
    dc.stretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, *dib, &*dib);
    dc.stretchDIBits(0, 0, 3, 2, 0, 0, kDibMaxSide + 1, 2, *dib, nullptr);
    // Adding the source width to this x would overflow an int, so the range check must refuse it
    // without computing the sum in 32 bits.
    dc.stretchDIBits(0, 0, 3, 2, std::numeric_limits<int>::max(), 0, 3, 2, *dib, nullptr);
    dc.stretchBitmap(0, 0, 8, 6, bitmap, 0, 0, 4, 3);
    // An empty destination fails, and this call logs the word failed where StretchDIBits logs 0.
    dc.stretchBitmap(0, 0, 0, 6, bitmap, 0, 0, 4, 3);
    // The palette-relative flag survives and is logged as the prefix pal. The bytes read red 0x56,
    // green 0x34, blue 0x12.
    dc.nearestColor(kPaletteRelative | 0x123456);
    dc.updateColors();
    dc.selectPalette(nullptr, false);

    // Refused calls leave a line too, so a test can tell a failed draw from one that was never
    // made.
    const Lines expected {
        "SelectPalette 216 entries background",
        "RealizePalette -> 0",
        "StretchDIBits 6,0 -6x4 from 0,0 3x2 of 24-bit 3x2 -> 2",
        "StretchDIBits 0,0 3x1 from 0,1 3x1 of 24-bit 3x2 masked -> 1",
        "StretchDIBits 0,0 3x2 from 0,0 3x2 of 24-bit 3x2 masked -> 0", // not a 1-bit mask
        "StretchDIBits 0,0 3x2 from 0,0 10001x2 of 24-bit 3x2 -> 0", // beyond the budget
        "StretchDIBits 0,0 3x2 from 2147483647,0 3x2 of 24-bit 3x2 -> 0", // past the last int
        "StretchBitmap 0,0 8x6 from 0,0 4x3 of 4x3",
        "StretchBitmap 0,0 0x6 from 0,0 4x3 of 4x3 failed",
        "GetNearestColor pal#563412 -> pal#563412",
        "UpdateColors",
        "SelectPalette none",
    };
    EXPECT_EQ(dc.log(), expected);
}

TEST(FakeDcTest, RestoringALevelBringsBackFontColoursClipAndMapping)
{
    FakeDc dc(400, 300);
    const FontPtr small = fontOf(-10);
    const FontPtr large = fontOf(-20);
    dc.selectFont(small);
    dc.setTextColor(0x000080);
    dc.intersectClipRect({ 0, 0, 200, 100 });
    // Level 1 holds the small font, the dark red text, the 200 x 100 clip and the default mapping.
    const int first = dc.saveDc();

    dc.selectFont(large);
    dc.setTextColor(0x00FF00);
    dc.setBkMode(BkMode::Transparent);
    // Meets the earlier clip in 50,50,200,100. The mapping is still one to one here, so these are
    // device units as well.
    dc.intersectClipRect({ 50, 50, 300, 300 });
    dc.setMapMode(MapMode::Anisotropic);
    dc.setWindowExt({ 1, 1 });
    dc.setViewportExt({ 2, 2 });
    dc.moveTo(7, 7);
    // Level 2 adds the large font, the doubled mapping and the position 7,7.
    const int second = dc.saveDc();
    // Changed after the save, so that restoring level 2 has something to undo.
    dc.selectFont(small);

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Positive numbers name a level and negative ones count back from the last. The three refusals
    // must leave both levels in place, as the restores below still need them.
    EXPECT_FALSE(dc.restoreDc(3)) << "a level never saved";
    EXPECT_FALSE(dc.restoreDc(0));
    EXPECT_FALSE(dc.restoreDc(-3)) << "three back from two levels";

    ASSERT_TRUE(dc.restoreDc(-1)) << "the last level";
    EXPECT_EQ(dc.textMetrics().tmHeight, 20);
    // The clip stays put in device units while the mapping doubles, so 50,50,200,100 reads back
    // halved.
    EXPECT_EQ(dc.clipBox(), (base::Rect { 25, 25, 100, 50 })) << "the clip in logical units";
    // moveTo returns the position it replaces, so it doubles as a way to read the restored one.
    EXPECT_EQ(dc.moveTo(0, 0), (Point { 7, 7 }));

    // Level 2 went with its restore, so level 1 is now the last, named here by its number.
    ASSERT_TRUE(dc.restoreDc(first));
    EXPECT_EQ(dc.textMetrics().tmHeight, 10);
    // The setters return the old value, which is how the restored colour and background mode are
    // read.
    EXPECT_EQ(dc.setTextColor(0), 0x000080u);
    EXPECT_EQ(dc.setBkMode(BkMode::Opaque), BkMode::Opaque);
    EXPECT_EQ(dc.mapMode(), MapMode::Text);
    EXPECT_EQ(dc.clipBox(), (base::Rect { 0, 0, 200, 100 }));
    EXPECT_EQ(dc.moveTo(0, 0), (Point { 0, 0 }));
    EXPECT_FALSE(dc.restoreDc(-1)) << "nothing is left to restore";
    EXPECT_FALSE(dc.restoreDc(first)) << "a level restored is gone";
}

TEST(FakeDcTest, DrawTextPlacesItsLinesByTheFlags)
{
    // The system font: 16 high, every character 8 wide.
    struct Case {
        const char* what;
        const char* text;
        base::Rect rect;
        unsigned format;
        Lines expected;
    };
    // A result is the distance from the top of the rectangle to the bottom of the last line. Title
    // is 40 wide, so it sits at (100 - 40) / 2 = 30 and (40 - 16) / 2 = 12, and the result is 12 +
    // 16 = 28. In the 80 wide rectangle "one two" takes 56 and fits, while all three words would
    // take 104. In "Q&A && &" the last prefix has no letter after it and vanishes, leaving the
    // space before it.
    const Case cases[] = {
        { "single line centred both ways", "Title", { 0, 0, 100, 40 },
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
            { "DrawText 0,0,100,40 center|vcenter|singleline|noprefix \"Title\" -> 28",
                "  line 30,12 \"Title\"" } },
        { "word break into two lines", "one two three", { 10, 5, 90, 200 }, DT_WORDBREAK,
            { "DrawText 10,5,90,200 wordbreak \"one two three\" -> 32", "  line 10,5 \"one two\"",
                "  line 10,21 \"three\"" } },
        { "a word wider than the rectangle keeps a line of its own", "a extraordinary b",
            { 0, 0, 40, 100 }, DT_WORDBREAK,
            { "DrawText 0,0,40,100 wordbreak \"a extraordinary b\" -> 48", "  line 0,0 \"a\"",
                "  line 0,16 \"extraordinary\"", "  line 0,32 \"b\"" } },
        { "line ends break lines", "a\r\nb\nc", { 0, 0, 100, 100 }, 0,
            { "DrawText 0,0,100,100 left|top \"a\\r\\nb\\nc\" -> 48", "  line 0,0 \"a\"",
                "  line 0,16 \"b\"", "  line 0,32 \"c\"" } },
        { "prefixes go, a double one shows one", "Q&A && &", { 0, 0, 100, 20 }, DT_SINGLELINE,
            { "DrawText 0,0,100,20 singleline \"Q&A && &\" -> 16", "  line 0,0 \"QA & \"" } },
        { "no prefix processing", "Q&A", { 0, 0, 100, 20 }, DT_SINGLELINE | DT_NOPREFIX,
            { "DrawText 0,0,100,20 singleline|noprefix \"Q&A\" -> 16", "  line 0,0 \"Q&A\"" } },
        { "vertical centring needs a single line", "Field", { 0, 0, 100, 40 },
            DT_VCENTER | DT_NOPREFIX,
            { "DrawText 0,0,100,40 vcenter|noprefix \"Field\" -> 16", "  line 0,0 \"Field\"" } },
    };
    for (const Case& c : cases) {
        // A new context for each case, so the log holds this one call and the default font is
        // selected.
        FakeDc dc;
        dc.drawText(c.text, c.rect, c.format);
        EXPECT_EQ(dc.log(), c.expected) << c.what;
    }
}

TEST(FakeDcTest, AnisotropicMappingRoundTripsLogicalUnits)
{
    FakeDc dc;
    // In text mode the setter returns the extent in force and changes nothing, so the extents are
    // set again after the mode.
    EXPECT_EQ(dc.setWindowExt({ 96, 96 }), (Size { 1, 1 }));
    EXPECT_EQ(dc.windowExt(), (Size { 1, 1 })) << "extents do not count in MM_TEXT";
    dc.setMapMode(MapMode::Anisotropic);
    dc.setWindowExt({ 96, 96 });
    dc.setViewportExt({ 600, 600 });
    // A refused call still returns the current extent, so the return value does not tell that it
    // was refused.
    EXPECT_EQ(dc.setViewportExt({ 0, 600 }), (Size { 600, 600 })) << "a zero extent is refused";
    EXPECT_EQ(dc.viewportExt(), (Size { 600, 600 }));

    struct Case {
        Point logical;
        Point device;
    };
    // The scale is 600 / 96 = 6.25, so 10 becomes 62.5 and then 63, and -10 becomes -63. The way
    // back is exact because rounding moves a device value by at most 0.5, which is 0.08 of a
    // logical unit.
    const Case cases[] = {
        { { 0, 0 }, { 0, 0 } },
        { { 1, 2 }, { 6, 13 } }, // 6.25 and 12.5, halves away from zero
        { { 10, 11 }, { 63, 69 } },
        { { -10, -1 }, { -63, -6 } },
        { { 96, 480 }, { 600, 3000 } },
        { { 100000, 3 }, { 625000, 19 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dc.lpToDp(c.logical), c.device) << c.logical.x << "," << c.logical.y;
        EXPECT_EQ(dc.dpToLp(c.device), c.logical) << c.device.x << "," << c.device.y;
    }
    // 3 / 6.25 = 0.48 and 4 / 6.25 = 0.64, one on each side of the half.
    EXPECT_EQ(dc.dpToLp(Point { 3, 4 }), (Point { 0, 1 })) << "to the nearest unit";
    // Each edge is mapped and rounded by itself: 6.25 to 6 and 12.5 to 13.
    EXPECT_EQ(dc.lpToDp(base::Rect { 1, 1, 2, 2 }), (base::Rect { 6, 6, 13, 13 }));
    EXPECT_EQ(dc.clipBox(), (base::Rect { 0, 0, 128, 96 })) << "800 x 600 pixels in logical units";
}

TEST(FakeDcTest, ClipNarrowsInLogicalUnitsAndIsReplacedInDeviceUnits)
{
    FakeDc dc(400, 300);
    dc.setPaintBounds({ 10, 10, 200, 150 });
    EXPECT_EQ(dc.clipBox(), (base::Rect { 10, 10, 200, 150 })) << "a paint starts at its region";

    dc.setMapMode(MapMode::Anisotropic);
    dc.setWindowExt({ 1, 1 });
    dc.setViewportExt({ 2, 2 });
    // Doubled to 0,0,100,80 in device units, the rectangle meets the paint bounds in 10,10,100,80,
    // which is 5,5,50,40 in logical units.
    EXPECT_EQ(dc.intersectClipRect({ 0, 0, 50, 40 }), RegionKind::Simple);
    EXPECT_EQ(dc.clipBox(), (base::Rect { 5, 5, 50, 40 }));
    // This begins at device x 120, beyond the right edge of 100 left by the last call, so nothing
    // remains.
    EXPECT_EQ(dc.intersectClipRect({ 60, 0, 70, 10 }), RegionKind::Null);
    EXPECT_EQ(dc.clipBox(), (base::Rect {}));

    const base::Rect page { 20, 30, 380, 290 };
    // selectClipRect replaces the clip, so it can widen even an empty one, and it takes device
    // units. The page is cut to 20,30,200,150 by the paint bounds and reads back halved.
    EXPECT_EQ(dc.selectClipRect(&page), RegionKind::Simple);
    EXPECT_EQ(dc.clipBox(), (base::Rect { 10, 15, 100, 75 })) << "never outside the paint bounds";
    // Null drops the clip and leaves the whole of the paint bounds.
    EXPECT_EQ(dc.selectClipRect(nullptr), RegionKind::Simple);
    EXPECT_EQ(dc.clipBox(), (base::Rect { 5, 5, 100, 75 }));
}

TEST(FakeDcTest, HandlesNameLiveContextsOnly)
{
    com::OLE_HANDLE handle = 0;
    {
        // The inner scope ends the context while its handle number lives on for the lookup below.
        FakeDc dc;
        handle = dc.handle();
        EXPECT_GT(handle, 0);
        EXPECT_EQ(dc.handle(), handle) << "one handle per context";
        EXPECT_EQ(Dc::fromHandle(handle), &dc);
    }
    EXPECT_EQ(Dc::fromHandle(handle), nullptr) << "gone with its context";
    EXPECT_EQ(Dc::fromHandle(0), nullptr);
    EXPECT_EQ(Dc::fromHandle(0x7FFFFFF0), nullptr);
}

TEST(FakeDcTest, CapabilitiesAreTheTestsToSet)
{
    FakeDc dc(1000, 700);
    EXPECT_FALSE(dc.isPrinting());
    EXPECT_EQ(dc.deviceCaps(DeviceCap::HorzRes), 1000);
    EXPECT_EQ(dc.deviceCaps(DeviceCap::NumColors), -1) << "a true-colour screen";
    EXPECT_NE(dc.deviceCaps(DeviceCap::RasterCaps), 0);

    dc.setPrinting(true);
    dc.setDeviceCaps(DeviceCap::NumColors, 2);
    dc.setDeviceCaps(DeviceCap::RasterCaps, 0);
    dc.setDeviceCaps(DeviceCap::LogPixelsY, 600);
    // Queries are logged as well, so the lines of those above are dropped before the log is
    // compared.
    dc.clearLog();
    EXPECT_TRUE(dc.isPrinting());
    EXPECT_EQ(dc.deviceCaps(DeviceCap::NumColors), 2);
    EXPECT_EQ(dc.deviceCaps(DeviceCap::RasterCaps), 0);
    EXPECT_EQ(dc.deviceCaps(DeviceCap::LogPixelsY), 600);
    EXPECT_EQ(dc.log(),
        (Lines { "IsPrinting -> yes", "GetDeviceCaps NUMCOLORS -> 2",
            "GetDeviceCaps RASTERCAPS -> 0", "GetDeviceCaps LOGPIXELSY -> 600" }));
}

} // namespace
} // namespace platform::win

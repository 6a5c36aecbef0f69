/*
 * Draws small DIB pictures through COlsPicture and checks the pixels that result. The common path
 * is: a DibPicture gives each pixel's stored value and visible colour, TestPicture makes a DIB of
 * it, drawn runs the call on a canvas, and samePixels compares that with expectation, which maps
 * each canvas pixel back to a picture pixel. Tests that draw twice with one picture check that
 * bitmaps kept from the first draw follow later changes. Printing is checked through a PDF read
 * back, and memory use through a budget with little room left.
 */
#include "control/render/COlsPicture.h"
#include "control/render/CPictureBudget.h"
#include "control/render/tests/TestPicture.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/DibImage.h"
#include "platform/win/PrintDevice.h"
#include "platform/win/testing/FakeDc.h"
#include "platform/win/tests/PixelCheck.h"
#include "testsupport/PdfTools.h"
#include "testsupport/TempDir.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace marvik;
using marvik::test::TestPicture;
using platform::win::Dc;
using platform::win::test::blank;
using platform::win::test::DibPicture;
using platform::win::test::drawn;
using platform::win::test::quad;
using platform::win::test::samePixels;
using platform::win::test::Sample;

namespace {

const QColor Red(255, 0, 0);
const QColor Magenta(255, 0, 255);

// A picture whose pixels each show another colour, from its colour values (0xRRGGBB) top row
// first, at 24 bits.
DibPicture picture24(int width, int height, const std::vector<unsigned>& colors)
{
    // colors must hold at least width * height values; the count is not checked. The index runs
    // along each row, so in sixColors pixel (1, 1) is 1 * 3 + 1 = 4, which is 0x00C0C0.
    DibPicture picture { width, height, 24, {}, {} };
    for (int y = 0; y < height; ++y) {
        picture.rows.emplace_back();
        for (int x = 0; x < width; ++x) {
            const unsigned value = colors[static_cast<std::size_t>(y * width + x)];
            picture.rows.back().push_back({ value, QColor::fromRgb(value) });
        }
    }
    return picture;
}

// Six pixels, six colours.
DibPicture sixColors()
{
    return picture24(3, 2, { 0xC00000, 0x00A000, 0x0000B0, 0xD0D000, 0x00C0C0, 0x700070 });
}

// What a picture drawn over a destination shows: the destination is covered with tiles of
// tileWidth x tileHeight pixels, counted from its first corner in the direction it runs; each
// tile is a picture of sourceWidth x sourceHeight pixels stretched to it, whose pixel colours
// colorAt gives (none leaves the canvas as it was).
using ColorAt = std::function<std::optional<QColor>(int x, int y)>;
QImage expectation(QImage canvas, int left, int top, int right, int bottom, int tileWidth,
    int tileHeight, int sourceWidth, int sourceHeight, const ColorAt& colorAt)
{
    for (int y = std::min(top, bottom); y < std::max(top, bottom); ++y) {
        for (int x = std::min(left, right); x < std::max(left, right); ++x) {
            if (!canvas.rect().contains(x, y))
                continue;
            // Counts from the edge where the drawing starts. From left 12 to right 2 the columns
            // are 11 down to 2: x = 11 gives 12 - 1 - 11 = 0 and x = 2 gives 9, so the first tile
            // begins at the right.
            const int across = right > left ? x - left : left - 1 - x;
            const int down = bottom > top ? y - top : top - 1 - y;
            // The remainder finds the place in the tile, and multiplying before dividing rounds
            // down to the source pixel. With a 6-pixel tile of a 3-pixel picture, across = 8 gives
            // 8 % 6 = 2 and 2 * 3 / 6 = 1; dividing first would give 0 throughout. Tile sizes must
            // not be zero.
            const std::optional<QColor> color
                = colorAt(across % tileWidth * sourceWidth / tileWidth,
                    down % tileHeight * sourceHeight / tileHeight);
            if (color)
                canvas.setPixelColor(x, y, *color);
        }
    }
    return canvas;
}

// Holds the picture by reference, so the function returned must be used while the picture lives.
// It does not check x and y; expectation asks only for places within the source size it is given.
ColorAt colorsOf(const DibPicture& picture)
{
    return [&picture](int x, int y) { return picture.rows[y][x].shows; };
}

TEST(PictureDrawingTest, DrawCoversTheDestinationWithTiles)
{
    const DibPicture six = sixColors();
    const DibPicture dot = picture24(1, 1, { 0x308030 });
    const DibPicture pair = picture24(2, 1, { 0x800000, 0x000080 });
    // One picture of each for all the rows, so that each draw finds the tile of the one before.
    TestPicture sixPicture, dotPicture, pairPicture;
    ASSERT_TRUE(sixPicture.Make(six) && dotPicture.Make(dot) && pairPicture.Make(pair));
    struct Case {
        const char* name;
        const DibPicture& source;
        TestPicture& picture;
        int left, top, right, bottom;
        int tileWidth, tileHeight;
    };
    // The order of the rows counts: six goes from 3 x 2 tiles to 6 x 4 and back, so a tile kept
    // from the draw before has the wrong size twice. From origin (-2, -1), canvas pixel (0, 0) is
    // 2 across and 1 down, the last pixel of the bottom row, 0x700070. Mirrored from (13, 11),
    // pixel (12, 9) is 0 across and 1 down, 0xD0D000.
    const Case cases[] = {
        { "from a positive origin", six, sixPicture, 2, 1, 12, 8, 3, 2 },
        { "from a negative origin", six, sixPicture, -2, -1, 9, 7, 3, 2 },
        { "tiles stretched to twice the picture", six, sixPicture, 0, 0, 14, 9, 6, 4 },
        { "back at the picture's size", six, sixPicture, 1, 1, 13, 9, 3, 2 },
        { "mirrored across", six, sixPicture, 12, 1, 2, 8, 3, 2 },
        { "mirrored both ways, beyond the canvas", six, sixPicture, 13, 11, -1, 1, 3, 2 },
        { "a one-pixel picture", dot, dotPicture, 1, 1, 13, 9, 1, 1 },
        { "a two-pixel picture from a negative origin", pair, pairPicture, -1, -3, 14, 10, 2, 1 },
        { "a two-pixel picture mirrored", pair, pairPicture, 13, 0, 0, 10, 2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        const QImage image = drawn(14, 10, [&](Dc& dc) {
            result = c.picture.Draw(
                dc, c.left, c.top, c.right, c.bottom, 0, 0, c.tileWidth, c.tileHeight, nullptr);
        });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(samePixels(image,
            expectation(blank(14, 10), c.left, c.top, c.right, c.bottom, c.tileWidth, c.tileHeight,
                c.source.width, c.source.height, colorsOf(c.source)),
            std::string("tiles ") + c.name));
    }
}

TEST(PictureDrawingTest, DrawingWithoutAPictureOrAreaDrawsNothing)
{
    TestPicture empty;
    TestPicture picture;
    ASSERT_TRUE(picture.Make(sixColors()));
    // Draw: destination, then tile; DrawTransparent: destination, then source (y from the bottom).
    struct Case {
        const char* name;
        std::function<int(Dc&)> draw;
    };
    // A refusal returns 0 and leaves the canvas blank. The parts are rectangles of a 3 x 2
    // picture: 1 to 1 is empty, 1 to 4 ends one past the width, 0 to 3 ends one past the height
    // and -1 to 2 starts one before the left edge. A part that is partly outside is refused whole,
    // not cut to the picture.
    const Case cases[] = {
        { "tiles without a DIB",
            [&](Dc& dc) { return empty.Draw(dc, 0, 0, 10, 10, 0, 0, 3, 2, nullptr); } },
        { "tiles without destination width",
            [&](Dc& dc) { return picture.Draw(dc, 0, 0, 0, 10, 0, 0, 3, 2, nullptr); } },
        { "tiles without destination height",
            [&](Dc& dc) { return picture.Draw(dc, 0, 0, 10, 0, 0, 0, 3, 2, nullptr); } },
        { "tiles without tile width",
            [&](Dc& dc) { return picture.Draw(dc, 0, 0, 10, 10, 0, 0, 0, 2, nullptr); } },
        { "tiles without tile height",
            [&](Dc& dc) { return picture.Draw(dc, 0, 0, 10, 10, 0, 0, 3, 0, nullptr); } },
        { "a part without a DIB",
            [&](Dc& dc) {
                return empty.DrawTransparent(dc, 0, 0, 6, 4, 0, 0, 3, 2, nullptr, false);
            } },
        { "a part into an empty destination",
            [&](Dc& dc) {
                return picture.DrawTransparent(dc, 0, 0, 0, 4, 0, 0, 3, 2, nullptr, false);
            } },
        { "an empty part",
            [&](Dc& dc) {
                return picture.DrawTransparent(dc, 0, 0, 6, 4, 1, 0, 1, 2, nullptr, false);
            } },
        { "a part past the right edge",
            [&](Dc& dc) {
                return picture.DrawTransparent(dc, 0, 0, 6, 4, 1, 0, 4, 2, nullptr, false);
            } },
        { "a part past the top",
            [&](Dc& dc) {
                return picture.DrawTransparent(dc, 0, 0, 6, 4, 0, 0, 3, 3, nullptr, false);
            } },
        { "a part before the left edge",
            [&](Dc& dc) {
                return picture.DrawTransparent(dc, 0, 0, 6, 4, -1, 0, 2, 2, nullptr, false);
            } },
    };
    for (const Case& c : cases) {
        int result = -1;
        const QImage image = drawn(10, 10, [&](Dc& dc) { result = c.draw(dc); });
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_TRUE(samePixels(image, blank(10, 10), std::string("nothing ") + c.name));
    }
}

TEST(PictureDrawingTest, DrawMakesItsTileAgainAsRowsAreDecoded)
{
    const DibPicture whole = sixColors();
    DibPicture half = whole;
    // The row not decoded yet holds zeros, which show as black at 24 bits; the opaque draw is
    // expected to paint them as they are.
    for (Sample& sample : half.rows[1])
        sample = { 0, Qt::black };
    TestPicture picture;
    ASSERT_TRUE(picture.Make(half));
    picture.SetRows(1);
    const QImage first = drawn(6, 4, [&](Dc& dc) { picture.DrawAll(dc, 0, 0, 6, 4, nullptr); });
    EXPECT_TRUE(samePixels(first, expectation(blank(6, 4), 0, 0, 6, 4, 3, 2, 3, 2, colorsOf(half)),
        "tile half decoded"));

    // The picture object stays the same, so the tile made for the first draw is out of date now; a
    // draw that used it again would still show the black row.
    picture.Fill(whole);
    const QImage second = drawn(6, 4, [&](Dc& dc) { picture.DrawAll(dc, 0, 0, 6, 4, nullptr); });
    EXPECT_TRUE(samePixels(
        second, expectation(blank(6, 4), 0, 0, 6, 4, 3, 2, 3, 2, colorsOf(whole)), "tile decoded"));
}

TEST(PictureDrawingTest, DrawTransparentStretchesToTheNearestPixel)
{
    const DibPicture six = sixColors();
    TestPicture picture;
    ASSERT_TRUE(picture.Make(six));
    struct Case {
        const char* name;
        int x, y, right, bottom;
        // x from the left, y counted from the bottom row.
        int srcLeft, srcTop, srcRight, srcBottom;
    };
    const Case cases[] = {
        { "three times the size", 1, 1, 10, 7, 0, 0, 3, 2 },
        { "mirrored", 10, 1, 1, 7, 0, 0, 3, 2 },
        { "upside down", 1, 7, 10, 1, 0, 0, 3, 2 },
        { "the bottom row's last two pixels", 0, 0, 4, 2, 1, 0, 3, 1 },
        { "the top row's first pixel", 2, 2, 5, 5, 0, 1, 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        const QImage image = drawn(11, 8, [&](Dc& dc) {
            result = picture.DrawTransparent(dc, c.x, c.y, c.right, c.bottom, c.srcLeft, c.srcTop,
                c.srcRight, c.srcBottom, nullptr, true);
        });
        EXPECT_EQ(result, 1);
        // Turns the range counted from the bottom into a line from the top: for the bottom row
        // srcBottom is 1, so the first line is 2 - 1 = 1; for the top row srcBottom is 2 and the
        // line is 0.
        const int firstLine = six.height - c.srcBottom;
        const ColorAt part = [&](int x, int y) -> std::optional<QColor> {
            return six.rows[firstLine + y][c.srcLeft + x].shows;
        };
        const int width = c.srcRight - c.srcLeft;
        const int height = c.srcBottom - c.srcTop;
        // The tile is as large as the destination, so the part appears once. At three times the
        // size, x = 5 is 4 across and shows source column 4 * 3 / 9 = 1. Colours blended between
        // neighbours would not match.
        EXPECT_TRUE(samePixels(image,
            expectation(blank(11, 8), c.x, c.y, c.right, c.bottom, std::abs(c.right - c.x),
                std::abs(c.bottom - c.y), width, height, part),
            std::string("stretched ") + c.name));
    }
}

// An 8-bit picture with two table entries of the transparent colour, a 24-bit and a 16-bit one
// with pixels of it and of a colour next to it.
DibPicture eightBits()
{
    // Entries 2 and 4 are the same magenta and the top row uses both, so a mask made from one
    // table index alone would leave a magenta pixel standing.
    DibPicture picture { 3, 2, 8,
        { quad(0, 0, 200), quad(0, 160, 0), quad(255, 0, 255), quad(200, 200, 0),
            quad(255, 0, 255) },
        {} };
    picture.rows = { { { 2, Magenta }, { 0, QColor(0, 0, 200) }, { 4, Magenta } },
        { { 1, QColor(0, 160, 0) }, { 2, Magenta }, { 3, QColor(200, 200, 0) } } };
    return picture;
}

DibPicture sixteenBits()
{
    // Five bits a channel, red highest. 0x7C1F is 31, 0, 31 and widens to 255, 0, 255; 0x7C1E has
    // blue 30, which widens to 240 + 7 = 247. Only the first is the transparent colour, and the
    // two must be told apart.
    DibPicture picture { 3, 2, 16, {}, {} };
    picture.rows
        = { { { 0x7C1F, Magenta }, { 0x7C1E, QColor(255, 0, 247) }, { 0x03E0, Qt::green } },
              { { 0x001F, Qt::blue }, { 0x7C1F, Magenta }, { 0x7C1F, Magenta } } };
    return picture;
}

const QColor Olive(10, 200, 30);

DibPicture twentyFourBits()
{
    return picture24(3, 2, { 0x0AC81E, 0x0AC81F, 0x203040, 0x405060, 0x0AC81E, 0x0AC81E });
}

// What a transparent draw of a whole picture at twice its size over red shows.
QImage transparentExpectation(
    const DibPicture& picture, const QColor& transparent, bool useMask, int firstRow, int endRow)
{
    return expectation(blank(10, 8, Red), 1, 1, 1 + 2 * picture.width, 1 + 2 * picture.height,
        2 * picture.width, 2 * picture.height, picture.width, picture.height,
        [&](int x, int y) -> std::optional<QColor> {
            const QColor shows = picture.rows[y][x].shows;
            // No colour means that the red background stays. Lines outside firstRow to endRow, the
            // end not included, stay red with the mask or without it; the transparent colour does
            // so only with the mask.
            if (y < firstRow || y >= endRow || (useMask && shows == transparent))
                return std::nullopt;
            return shows;
        });
}

TEST(PictureDrawingTest, DrawTransparentLeavesTheBackgroundWhereThePictureIsTransparent)
{
    const DibPicture eight = eightBits();
    const DibPicture sixteen = sixteenBits();
    const DibPicture twentyFour = twentyFourBits();
    struct Case {
        const char* name;
        const DibPicture& source;
        QColor transparent;
        bool bottomUp;
        int rows;
        bool useMask;
        // The picture's lines drawn, from the top.
        int firstLine, endLine;
    };
    const Case cases[] = {
        { "8 bits: both entries of the colour", eight, Magenta, false, 2, true, 0, 2 },
        { "24 bits", twentyFour, Olive, false, 2, true, 0, 2 },
        { "16 bits, the colour widened", sixteen, Magenta, false, 2, true, 0, 2 },
        { "half decoded from the top", eight, Magenta, false, 1, true, 0, 1 },
        { "half decoded from the bottom", eight, Magenta, true, 1, true, 1, 2 },
        { "nothing decoded", eight, Magenta, false, 0, true, 0, 0 },
        { "without the mask", eight, Magenta, false, 2, false, 0, 2 },
        { "a colour the table lacks", eight, QColor(1, 2, 3), false, 2, true, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture picture(c.bottomUp);
        ASSERT_TRUE(picture.Make(c.source));
        picture.SetTransparent(c.transparent);
        picture.SetRows(c.rows);
        const QImage image = drawn(
            10, 8,
            [&](Dc& dc) {
                EXPECT_EQ(picture.DrawTransparentAll(dc, 1, 1, 1 + 2 * c.source.width,
                              1 + 2 * c.source.height, nullptr, c.useMask),
                    1);
            },
            Red);
        EXPECT_TRUE(samePixels(image,
            transparentExpectation(c.source, c.transparent, c.useMask, c.firstLine, c.endLine),
            std::string("transparent ") + c.name));
    }
}

TEST(PictureDrawingTest, TheMaskedPictureFollowsTheRowsDecoded)
{
    const DibPicture eight = eightBits();
    TestPicture picture;
    ASSERT_TRUE(picture.Make(eight));
    picture.SetTransparent(Magenta);
    // The same picture is drawn with one row, then with two; if the masked bitmap kept from the
    // first draw were used unchanged, the lower line would stay red.
    for (const int rows : { 1, 2 }) {
        picture.SetRows(rows);
        const QImage image = drawn(
            10, 8, [&](Dc& dc) { picture.DrawTransparentAll(dc, 1, 1, 7, 5, nullptr, true); }, Red);
        EXPECT_TRUE(samePixels(image, transparentExpectation(eight, Magenta, true, 0, rows),
            "masked rows " + std::to_string(rows)));
    }
}

TEST(PictureDrawingTest, ACopyDrawsTheSameOnceTheOriginalIsGone)
{
    const DibPicture eight = eightBits();
    auto original = std::make_unique<TestPicture>();
    ASSERT_TRUE(original->Make(eight));
    original->SetTransparent(Magenta);
    const auto draw = [](COlsPicture& picture) {
        return drawn(
            10, 8,
            [&](Dc& dc) {
                picture.DrawTransparentAll(dc, 1, 1, 7, 5, nullptr, true);
                picture.DrawAll(dc, 7, 5, 10, 7, nullptr);
            },
            Red);
    };
    // The original draws first, so whatever bitmaps it keeps are there when it is copied. The copy
    // then draws after the original is destroyed and cannot lean on anything it owned.
    const QImage before = draw(*original);

    TestPicture copy;
    ASSERT_EQ(copy.CopyFrom(*original), 1);
    original.reset();
    EXPECT_TRUE(samePixels(draw(copy), before, "copy"));
}

TEST(PictureDrawingTest, WithAnImageContextTheOpaqueDrawCopiesIt)
{
    const DibPicture six = sixColors();
    TestPicture picture;
    ASSERT_TRUE(picture.Make(six));
    // Colour values for a Dc keep blue in the high byte and red in the low one, unlike the
    // 0xRRGGBB of picture24.
    picture.SetBackgroundColor(0x00FF0000); // blue
    const QImage image = drawn(6, 4, [&](Dc& dc) {
        Dc* imageDc = picture.GetImageDC(dc, nullptr);
        ASSERT_NE(imageDc, nullptr);
        EXPECT_EQ(picture.GetImageDC(dc, nullptr), imageDc) << "the same until released";
        imageDc->fillRect({ 0, 0, 1, 1 }, platform::win::Brush::solid(0x0000FFFF)); // yellow
        picture.DrawTransparentAll(dc, 0, 0, 6, 4, nullptr, false);
    });
    // The context is expected to start filled with the background colour, not with the picture.
    // The draw stretches it from 3 x 2 to 6 x 4, so the yellow pixel at (0, 0) becomes a square of
    // two by two.
    QImage expected = blank(6, 4, Qt::blue);
    platform::win::test::setPixels(expected, { 0, 0, 2, 2 }, Qt::yellow);
    EXPECT_TRUE(samePixels(image, expected, "image context"));

    picture.ReleaseImageDC();
    const QImage released
        = drawn(6, 4, [&](Dc& dc) { picture.DrawTransparentAll(dc, 0, 0, 6, 4, nullptr, false); });
    EXPECT_TRUE(samePixels(released,
        expectation(blank(6, 4), 0, 0, 6, 4, 6, 4, 3, 2, colorsOf(six)), "image context released"));
}

// Progressive drawing of a 4 x 4 picture, half decoded, into an 8 x 8 rectangle at (2, 2).
TEST(PictureDrawingTest, ProgressiveDrawingPaintsEveryDecodedRowAtItsModesPlace)
{
    std::vector<unsigned> colors;
    // Red tells the column and green the row, in steps of 60, so a line drawn at the wrong place
    // is seen: pixel (2, 1) is 140, 80, 128.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            colors.push_back(static_cast<unsigned>((60 * x + 20) << 16 | (60 * y + 20) << 8 | 128));
    }
    const DibPicture source = picture24(4, 4, colors);
    struct Case {
        const char* name;
        bool bottomUp;
        int mode;
        int rows;
        // The picture's lines drawn, and where their band starts.
        int firstLine, endLine, top;
    };
    const Case cases[] = {
        { "from the top, normal: in place", false, 1, 2, 0, 2, 2 },
        { "from the top, scrolling: at the bottom", false, 2, 2, 0, 2, 6 },
        { "from the bottom, normal: in place", true, 1, 2, 2, 4, 6 },
        { "from the bottom, scrolling: at the top", true, 2, 2, 2, 4, 2 },
        { "from the bottom, one row scrolling", true, 2, 1, 3, 4, 2 },
        { "all rows, scrolling: in place", false, 2, 4, 0, 4, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture picture(c.bottomUp);
        ASSERT_TRUE(picture.Make(source));
        picture.SetRows(c.rows);
        picture.SetDrawMode(c.mode);
        picture.SetDestRect(2, 2, 10, 10);
        const int lines = c.endLine - c.firstLine;
        const int bottom = c.top + 2 * lines;
        const QImage expected = expectation(blank(12, 12), 2, c.top, 10, bottom, 8, 2 * lines, 4,
            lines, [&](int x, int y) { return source.rows[c.firstLine + y][x].shows; });
        EXPECT_EQ(picture.GetNewRows(), c.rows);
        // The first paint uses up the new rows, yet the second must paint every decoded row again
        // on its blank canvas; drawing new rows alone would leave it empty.
        for (const char* paint : { "first paint", "second paint" }) {
            const QImage image
                = drawn(12, 12, [&](Dc& dc) { EXPECT_EQ(picture.DrawProgressive(dc), 1); });
            EXPECT_TRUE(samePixels(image, expected, std::string(c.name) + " " + paint));
            EXPECT_EQ(picture.GetNewRows(), 0) << paint;
        }
        EXPECT_EQ(picture.GetProgressRect(), (platform::base::Rect { 2, c.top, 10, bottom }));
    }
}

class PicturePrintingTest : public testsupport::TempDirTest {
protected:
    // Runs even when an assertion ended the test early, so the variable does not send a later
    // test's printing into this test's file.
    void TearDown() override
    {
        unsetenv(platform::base::PrintToPdfVariable);
        TempDirTest::TearDown();
    }
};

// A picture with each pixel made a square of factor x factor.
DibPicture enlarged(const DibPicture& picture, int factor)
{
    // The copy keeps the depth and colour table; only sizes and rows change. Stored values are
    // repeated, not blended, so transparent pixels keep their exact value. A 3 x 2 picture by 16
    // becomes 48 x 32.
    DibPicture large = picture;
    large.width *= factor;
    large.height *= factor;
    large.rows.clear();
    for (const std::vector<Sample>& row : picture.rows) {
        std::vector<Sample> wide;
        for (const Sample& sample : row)
            wide.insert(wide.end(), static_cast<std::size_t>(factor), sample);
        large.rows.insert(large.rows.end(), static_cast<std::size_t>(factor), wide);
    }
    return large;
}

// Transparent pictures printed over red: the red stays where they are transparent. The page is
// read back at a tenth of the printer's resolution, and each picture pixel is looked at in the
// middle of its block. The PDF writer may store pictures as JPEG, which blurs colours across
// blocks of 16 pixels: each pixel is printed from a square of 16.
TEST_F(PicturePrintingTest, TransparentPixelsKeepTheBackgroundOnAPrinter)
{
    const std::string file = (dir() / "pictures.pdf").string();
    setenv(platform::base::PrintToPdfVariable, file.c_str(), 1);
    const DibPicture eight = eightBits();
    const DibPicture sixteen = sixteenBits();
    TestPicture eightPicture, sixteenPicture;
    ASSERT_TRUE(
        eightPicture.Make(enlarged(eight, 16)) && sixteenPicture.Make(enlarged(sixteen, 16)));
    eightPicture.SetTransparent(Magenta);
    sixteenPicture.SetTransparent(Magenta);

    platform::win::PrintDevice device;
    ASSERT_GT(device.startDoc("Pictures"), 0);
    ASSERT_GT(device.startPage(), 0);
    Dc& page = device.dc();
    const int dpi = page.deviceCaps(platform::win::DeviceCap::LogPixelsX);
    ASSERT_EQ(dpi, page.deviceCaps(platform::win::DeviceCap::LogPixelsY));
    // A picture pixel is a twelfth of an inch: 10 pixels at 120 dpi.
    const int block = dpi / 12;
    page.fillRect({ 0, 0, 5 * block, 8 * block }, platform::win::Brush::solid(0x0000FF));
    // Each picture is 3 blocks by 2, one block in from the left. This one lies at blocks 1 to 3
    // down and the next at 5 to 7, both inside the red area of 5 by 8 blocks, which must be filled
    // first to show through.
    EXPECT_EQ(
        eightPicture.DrawTransparentAll(page, block, block, 4 * block, 3 * block, nullptr, true),
        1);
    EXPECT_EQ(sixteenPicture.DrawTransparentAll(
                  page, block, 5 * block, 4 * block, 7 * block, nullptr, true),
        1);
    ASSERT_GT(device.endPage(), 0);
    ASSERT_GT(device.endDoc(), 0);

    const QImage printed = testsupport::pdf::renderPage(QString::fromStdString(file), 1, 120);
    ASSERT_FALSE(printed.isNull());
    // The page's margins move the printer's origin: the red rectangle's corner shows it.
    const platform::base::Rect red = platform::win::test::inkBounds(printed, Qt::white);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_NEAR(red.width(), 50, 1);
    EXPECT_NEAR(red.height(), 80, 1);
    struct Placed {
        const DibPicture& picture;
        int top;
    };
    for (const Placed& placed : { Placed { eight, 1 }, Placed { sixteen, 5 } }) {
        for (int y = 0; y < placed.picture.height; ++y) {
            for (int x = 0; x < placed.picture.width; ++x) {
                const QColor shows = placed.picture.rows[y][x].shows;
                // The 16-bit pixel (255, 0, 247) is next to the transparent colour but not equal
                // to it, so it is not replaced by red: if printing masked it, blue would be off by
                // 247.
                const QColor wanted = shows == Magenta ? Red : shows;
                // 15 is the block before the picture plus half a block; the 5 is half a block
                // down. For the 16-bit picture's pixel (2, 1) the point is 15 + 20 = 35 across and
                // 50 + 5 + 10 = 65 down from the red corner.
                const QColor seen = printed.pixelColor(
                    red.left + 15 + 10 * x, red.top + 10 * placed.top + 5 + 10 * y);
                const int distance = std::abs(seen.red() - wanted.red())
                    + std::abs(seen.green() - wanted.green())
                    + std::abs(seen.blue() - wanted.blue());
                EXPECT_LE(distance, 12)
                    << "picture at " << placed.top << ", pixel " << x << "," << y << ": "
                    << seen.name().toStdString() << " for " << wanted.name().toStdString();
            }
        }
    }
}

} // namespace

namespace {

// Every bitmap a drawing holds counts against the picture's budget. A picture takes nearly all of
// its budget; what a screen shows of it fits beside it, and is drawn as Qt draws the whole
// picture; a bitmap of the whole picture (a printer's copy, a large tile, the image context) or
// of a huge destination does not, and the drawing is refused: nothing is drawn and the picture
// says why.
TEST(PictureDrawingTest, TheBudgetCountsEveryBitmapADrawingHolds)
{
    DibPicture made { 1000, 800, 8, {}, {} };
    // Entry 0 is pure green, (0, 255, 0), and since green falls by one with each index no other
    // entry equals it: it is the transparent colour of the masked case. The third value runs past
    // 255 and the cast keeps its low byte.
    for (int i = 0; i < 256; ++i)
        made.table.push_back(platform::win::RgbQuad { static_cast<std::uint8_t>(i),
            static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 3), 0 });
    for (int y = 0; y < made.height; ++y) {
        made.rows.emplace_back();
        // The colour shown stays empty because Qt's drawing of the DIB gives the expected image
        // here. Blocks of 7 x 5 pixels share an index; the sum reaches 142 + 159 = 301 and wraps,
        // so green appears in the first block and again where the sum is 256.
        for (int x = 0; x < made.width; ++x)
            made.rows.back().push_back({ static_cast<std::uint32_t>((x / 7 + y / 5) % 256), {} });
    }
    // 204800 bytes. At four bytes a pixel the 120 x 100 canvas needs 48000 and fits; 600 x 500
    // pixels need 300000 even at one byte each, and do not.
    constexpr std::size_t Room = 200 * 1024;
    struct Case {
        const char* name;
        bool transparent;
        std::function<int(TestPicture&, Dc&)> draw;
        // Qt's drawing of the whole picture it must equal on a 120 x 100 canvas; none: refused
        // on a screen of 3000 x 3000 (or a printer).
        std::function<void(QPainter&, const QImage&)> qt;
        bool printing = false;
    };
    const Case cases[] = {
        { "scaled into a box", false,
            [](TestPicture& p, Dc& dc) {
                return p.DrawTransparentAll(dc, 7, 5, 107, 85, nullptr, true);
            },
            [](QPainter& painter, const QImage& whole) {
                painter.drawImage(QRect(7, 5, 100, 80), whole);
            } },
        { "scaled through its mask", true,
            [](TestPicture& p, Dc& dc) {
                return p.DrawTransparentAll(dc, 7, 5, 107, 85, nullptr, true);
            },
            [](QPainter& painter, const QImage& whole) {
                painter.drawImage(QRect(7, 5, 100, 80), whole);
            } },
        { "at its own size, cut by the canvas", false,
            [](TestPicture& p, Dc& dc) { return p.DrawAll(dc, -300, -200, 700, 600, nullptr); },
            [](QPainter& painter, const QImage& whole) {
                painter.drawImage(QPoint(-300, -200), whole);
            } },
        { "tiles of 5 x 5", false,
            [](TestPicture& p, Dc& dc) { return p.Draw(dc, 0, 0, 120, 100, 0, 0, 5, 5, nullptr); },
            [](QPainter& painter, const QImage& whole) {
                for (int y = 0; y < 100; y += 5) {
                    for (int x = 0; x < 120; x += 5)
                        painter.drawImage(QRect(x, y, 5, 5), whole);
                }
            } },
        { "a tile of 600 x 500 repeated", false,
            [](TestPicture& p, Dc& dc) {
                return p.Draw(dc, 0, 0, 3000, 3000, 0, 0, 600, 500, nullptr);
            },
            nullptr },
        { "into a box of 3000 x 3000", false,
            [](TestPicture& p, Dc& dc) {
                return p.DrawTransparentAll(dc, 0, 0, 3000, 3000, nullptr, false);
            },
            nullptr },
        { "printed whole", false,
            [](TestPicture& p, Dc& dc) {
                return p.DrawTransparentAll(dc, 0, 0, 100, 80, nullptr, false);
            },
            nullptr, true },
        { "into its image context", false,
            [](TestPicture& p, Dc& dc) { return p.GetImageDC(dc, nullptr) ? 1 : 0; }, nullptr },
    };
    // Header, 256 table entries of four bytes, and pixels: 40 + 1024 + 800000 = 801064. A row of
    // 1000 bytes is a multiple of four already and gets no padding.
    const std::size_t dibBytes = 40 + 4 * 256 + 1000 * 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto budget = std::make_shared<CPictureBudget>(dibBytes + Room);
        TestPicture picture;
        // Comes before Make, so that the DIB itself is charged to the budget and just Room bytes
        // are left for drawing.
        picture.SetBudget(budget);
        ASSERT_TRUE(picture.Make(made));
        ASSERT_EQ(picture.GetDibSize(), dibBytes);
        if (c.transparent)
            picture.SetTransparent(QColor(0, 255, 0));
        if (c.qt) {
            QImage whole = platform::win::toQImage(*picture.GetDib())
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // The body runs only for the masked case. Writing 0 clears colour and alpha together,
            // as the premultiplied format needs, so Qt leaves the canvas as it was there.
            for (int y = 0; c.transparent && y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x) {
                    if (whole.pixelColor(x, y) == QColor(0, 255, 0))
                        whole.setPixel(x, y, 0);
                }
            }
            QImage expected = blank(120, 100);
            {
                QPainter painter(&expected);
                c.qt(painter, whole);
            }
            int result = 0;
            const QImage actual = drawn(120, 100, [&](Dc& dc) { result = c.draw(picture, dc); });
            EXPECT_EQ(result, 1);
            EXPECT_FALSE(picture.IsOverBudget());
            EXPECT_TRUE(samePixels(actual, expected, std::string("budget ") + c.name));
        } else {
            // The canvas is as large as the largest destination, so clipping to it cannot shrink
            // the bitmaps until they fit in Room.
            platform::win::FakeDc dc(3000, 3000);
            dc.setPrinting(c.printing);
            EXPECT_EQ(c.draw(picture, dc), 0);
            EXPECT_TRUE(c.name == std::string("into its image context") || picture.IsOverBudget());
            // The log is read as well as the result: a refusal that came after some tiles were
            // already stretched onto the canvas would leave a line with Stretch.
            for (const std::string& line : dc.log())
                EXPECT_EQ(line.find("Stretch"), std::string::npos) << line;
        }
        // What the drawing held goes back to the budget with the picture's caches.
        picture.FreeMemory();
        // This is the full budget, not just Room: FreeMemory gives back the DIB's own bytes too.
        EXPECT_EQ(budget->GetLeft(), dibBytes + Room);
    }
}

} // namespace

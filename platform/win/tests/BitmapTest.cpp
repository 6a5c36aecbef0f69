/*
 * Draws DIBs and memory bitmaps through device contexts and compares the result with an expected
 * image worked out here by plain loops. The DIB tests pack a small picture into a block, draw it
 * through a callback and rebuild the outcome pixel by pixel without the drawing code. One
 * reference picks source pixels by integer arithmetic for stretching, and another spells out the
 * mask's raster steps bit by bit. The remaining tests copy between contexts and try the sizes a
 * memory context accepts.
 */
#include "platform/win/DibImage.h"
#include "platform/win/MemoryDc.h"
#include "platform/win/testing/FakeDc.h"
#include "platform/win/tests/DibFixture.h"
#include "platform/win/tests/PixelCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform::win::test {
namespace {

const QColor kRed(255, 0, 0);

// An 8-bit picture three wide and two high: red, green, blue over yellow, cyan, magenta.
struct SmallPicture {
    // Fills shown from the same rows that are packed, so the expected image owes nothing to the
    // DIB decoder. The block must be filled before dib is made from it, and stays beside it as a
    // member.
    SmallPicture()
    {
        const std::vector<RgbQuad> table { quad(255, 0, 0), quad(0, 255, 0), quad(0, 0, 255),
            quad(255, 255, 0), quad(0, 255, 255), quad(255, 0, 255) };
        DibPicture picture { 3, 2, 8, table, {} };
        for (int y = 0; y < 2; ++y) {
            picture.rows.emplace_back();
            for (int x = 0; x < 3; ++x) {
                // The index counts across, then down: x 1, y 1 gives entry 4, cyan. All six pixels
                // differ, so a shifted or flipped row cannot pass unnoticed.
                const RgbQuad& entry = table[static_cast<std::size_t>(3 * y + x)];
                picture.rows.back().push_back({ static_cast<std::uint32_t>(3 * y + x),
                    QColor(entry.rgbRed, entry.rgbGreen, entry.rgbBlue) });
            }
        }
        block = pack(picture);
        dib = Dib::fromPacked(block);
        shown = QImage(3, 2, QImage::Format_ARGB32);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                shown.setPixelColor(x, y, picture.rows[y][x].shows);
        }
    }
    std::vector<std::uint8_t> block;
    std::optional<Dib> dib;
    QImage shown; // top-down
};

// Each destination pixel takes the source pixel nearest its centre (of two as near, the first),
// counted from the far side along a mirrored axis; transparent source pixels leave the canvas.
QImage stretched(QImage canvas, const QImage& source, const base::Rect& part,
    const base::Rect& dest, bool mirrorX, bool mirrorY)
{
    for (int y = dest.top; y < dest.bottom; ++y) {
        for (int x = dest.left; x < dest.right; ++x) {
            // The centre of destination pixel n lies at (2n + 1) * part / (2 * dest) in the
            // source; the 1 taken off sends a centre exactly on a boundary to the earlier pixel.
            // Two rows shrunk to one give (1 * 2 - 1) / 2 = 0, the first row, where 2 / 2 would
            // pick the second. Three columns shrunk to two give 2 / 4 = 0 and 8 / 4 = 2, skipping
            // the middle one.
            int u = ((2 * (x - dest.left) + 1) * part.width() - 1) / (2 * dest.width());
            int v = ((2 * (y - dest.top) + 1) * part.height() - 1) / (2 * dest.height());
            // The index is flipped after rounding, so a tie goes to the other neighbour when
            // mirrored: two rows shrunk to one then show row 1, not row 0.
            if (mirrorX)
                u = part.width() - 1 - u;
            if (mirrorY)
                v = part.height() - 1 - v;
            const QColor color = source.pixelColor(part.left + u, part.top + v);
            if (color.alpha() != 0)
                canvas.setPixelColor(x, y, color);
        }
    }
    return canvas;
}

TEST(BitmapTest, StretchDIBitsTakesTheNearestPixelAndMirrors)
{
    // Dest and part are written out by hand, already ordered and in top-down rows, so the test
    // does not repeat the conversion it checks. A destination x of 6 with width -6 covers 0 to 6,
    // and ySrc 1 with height 1 in a picture two high is row 2 - 1 - 1 = 0 from the top.
    struct Case {
        const char* name;
        int x, y, width, height;
        int xSrc, ySrc, srcWidth, srcHeight; // ySrc counts rows from the bottom
        int scale; // device pixels per logical unit
        base::Rect dest; // device pixels
        base::Rect part; // of the picture, from its top
        bool mirrorX, mirrorY;
    };
    const Case cases[] = {
        { "copy", 1, 1, 3, 2, 0, 0, 3, 2, 1, { 1, 1, 4, 3 }, { 0, 0, 3, 2 }, false, false },
        { "twice as large", 0, 0, 6, 4, 0, 0, 3, 2, 1, { 0, 0, 6, 4 }, { 0, 0, 3, 2 }, false,
            false },
        { "destination right to left", 6, 0, -6, 4, 0, 0, 3, 2, 1, { 0, 0, 6, 4 }, { 0, 0, 3, 2 },
            true, false },
        { "destination bottom to top", 0, 4, 6, -4, 0, 0, 3, 2, 1, { 0, 0, 6, 4 }, { 0, 0, 3, 2 },
            false, true },
        { "source right to left", 0, 0, 6, 4, 3, 0, -3, 2, 1, { 0, 0, 6, 4 }, { 0, 0, 3, 2 }, true,
            false },
        { "both mirrored cancel", 6, 0, -6, 4, 3, 0, -3, 2, 1, { 0, 0, 6, 4 }, { 0, 0, 3, 2 },
            false, false },
        { "the bottom row", 0, 0, 3, 1, 0, 0, 3, 1, 1, { 0, 0, 3, 1 }, { 0, 1, 3, 2 }, false,
            false },
        { "the right half of the top row", 0, 0, 4, 2, 1, 1, 2, 1, 1, { 0, 0, 4, 2 },
            { 1, 0, 3, 1 }, false, false },
        { "shrunk", 0, 0, 2, 1, 0, 0, 3, 2, 1, { 0, 0, 2, 1 }, { 0, 0, 3, 2 }, false, false },
        { "stretched by a fraction", 0, 0, 7, 5, 0, 0, 3, 2, 1, { 0, 0, 7, 5 }, { 0, 0, 3, 2 },
            false, false },
        { "mapped two device pixels to the unit", 1, 1, 3, 2, 0, 0, 3, 2, 2, { 2, 2, 8, 6 },
            { 0, 0, 3, 2 }, false, false },
    };
    const SmallPicture picture;
    ASSERT_TRUE(picture.dib);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int rows = 0;
        const QImage actual = drawn(8, 6, [&](Dc& dc) {
            if (c.scale != 1) {
                // The mode comes first because the platform ignores new extents in its fixed
                // mapping modes. The window extent stays at one, so the viewport extent alone is
                // the scale: x 1, width 3 at scale 2 covers device pixels 2 to 8.
                dc.setMapMode(MapMode::Anisotropic);
                dc.setViewportExt({ c.scale, c.scale });
            }
            rows = dc.stretchDIBits(c.x, c.y, c.width, c.height, c.xSrc, c.ySrc, c.srcWidth,
                c.srcHeight, *picture.dib, nullptr);
        });
        // The result counts source rows, not rows drawn: doubling the picture fills four rows and
        // still returns 2.
        EXPECT_EQ(rows, std::abs(c.srcHeight));
        const QImage expected
            = stretched(blank(8, 6), picture.shown, c.part, c.dest, c.mirrorX, c.mirrorY);
        EXPECT_TRUE(samePixels(actual, expected, std::string("stretch-") + c.name));
    }
}

// What the platform's three-step sequence gives: the mask (1 white, 0 black) ANDed onto the
// target, then the picture with its transparent pixels made black (SRCERASE of the picture over
// the mask) ORed onto it.
QImage maskSequence(QImage target, const QImage& picture, const QImage& maskBits, QPoint at)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb mask = maskBits.pixel(x, y) == 0xFFFFFFFF ? 0xFFFFFF : 0;
            const QRgb masked = picture.pixel(x, y) & ~mask & 0xFFFFFF;
            const QRgb under = target.pixel(at.x() + x, at.y() + y) & 0xFFFFFF;
            // Over red 0xFF0000, a blue pixel 0x0000FF leaves 0xFF0000 where the mask is white and
            // gives 0x0000FF where it is black. One side of the OR is zero in either case, so the
            // colours never mix.
            target.setPixel(at.x() + x, at.y() + y, 0xFF000000 | (under & mask) | masked);
        }
    }
    return target;
}

TEST(BitmapTest, AMaskedPictureLeavesTheBackgroundWhereTheMaskIsOne)
{
    const std::vector<RgbQuad> table { quad(0, 0, 255), quad(0, 128, 0), quad(255, 255, 255) };
    DibPicture picture { 5, 3, 8, table, {} };
    DibPicture mask { 5, 3, 1, { quad(0, 0, 0), quad(255, 255, 255) }, {} };
    QImage maskBits(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        picture.rows.emplace_back();
        mask.rows.emplace_back();
        for (int x = 0; x < 5; ++x) {
            // The mask's diagonals lean against those of the colour index below, so each of the
            // three colours falls under both mask values.
            const bool transparent = (x + y) % 3 == 0;
            picture.rows.back().push_back({ static_cast<std::uint32_t>((x + 2 * y) % 3), {} });
            mask.rows.back().push_back({ transparent ? 1u : 0u, {} });
            maskBits.setPixel(x, y, transparent ? 0xFFFFFFFF : 0xFF000000);
        }
    }
    const std::vector<std::uint8_t> pictureBlock = pack(picture);
    const std::vector<std::uint8_t> maskBlock = pack(mask);
    const std::optional<Dib> dib = Dib::fromPacked(pictureBlock);
    const std::optional<Dib> maskDib = Dib::fromPacked(maskBlock);
    ASSERT_TRUE(dib && maskDib);
    const QImage opaque = toQImage(*dib);

    // Red is not in the picture's table, so background showing through cannot be taken for a
    // picture pixel.
    const QImage once = drawn(
        8, 6, [&](Dc& dc) { dc.stretchDIBits(1, 2, 5, 3, 0, 0, 5, 3, *dib, &*maskDib); }, kRed);
    EXPECT_TRUE(samePixels(
        once, maskSequence(blank(8, 6, kRed), opaque, maskBits, { 1, 2 }), "masked-sequence"));

    // Stretched, mask and picture alike.
    const QImage twice = drawn(
        10, 6, [&](Dc& dc) { dc.stretchDIBits(0, 0, 10, 6, 0, 0, 5, 3, *dib, &*maskDib); }, kRed);
    // Here the mask is turned into alpha when the picture is decoded, and the stretching reference
    // skips transparent pixels; both must therefore pick the same source pixel for mask and
    // colour.
    EXPECT_TRUE(samePixels(twice,
        stretched(blank(10, 6, kRed), toQImage(*dib, &*maskDib), { 0, 0, 5, 3 }, { 0, 0, 10, 6 },
            false, false),
        "masked-twice"));

    // A mask of another size is refused, and nothing is drawn.
    int rows = -1;
    const QImage refused = drawn(
        8, 6, [&](Dc& dc) { rows = dc.stretchDIBits(0, 0, 5, 3, 0, 0, 5, 3, *dib, &*dib); }, kRed);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(samePixels(refused, blank(8, 6, kRed), "masked-refused"));
}

TEST(BitmapTest, AMemoryContextFilledWithAColourCopiesBetweenContexts)
{
    const std::unique_ptr<MemoryDc> memory = MemoryDc::create(4, 3);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->dc().selectedBitmap(), &memory->bitmap());
    const QColor orange(255, 128, 0);
    const QColor blue(0, 0, 255);
    // A COLORREF holds red in its low byte, so 0x0080FF is red 255, green 128, blue 0, and
    // 0xFF0000 below is blue. The palette-relative flag must not alter the colour on this bitmap.
    memory->dc().fillRect({ 0, 0, 4, 3 }, Brush::solid(kPaletteRelative | 0x0080FF));
    memory->dc().fillRect({ 3, 2, 4, 3 }, Brush::solid(0xFF0000));
    QImage source = blank(4, 3, orange);
    setPixels(source, { 3, 2, 4, 3 }, blue);
    EXPECT_TRUE(samePixels(memory->bitmap(), source, "memory-filled"));

    // BitBlt onto a window's image, the whole and a part from inside the source.
    QImage copied = blank(8, 6);
    // Right and bottom edges are exclusive. The source's single blue pixel at 3,2 moves by the
    // destination offset 2,1 to 5,3.
    setPixels(copied, { 2, 1, 6, 4 }, orange);
    setPixels(copied, { 5, 3, 6, 4 }, blue);
    EXPECT_TRUE(samePixels(
        drawn(8, 6, [&](Dc& dc) { EXPECT_TRUE(dc.bitBlt(2, 1, 4, 3, memory->dc(), 0, 0)); }),
        copied, "bitblt"));
    QImage part = blank(8, 6);
    // Copying starts at source 2,1, so the blue pixel at 3,2 lands at 1,1.
    setPixels(part, { 0, 0, 2, 2 }, orange);
    setPixels(part, { 1, 1, 2, 2 }, blue);
    EXPECT_TRUE(samePixels(
        drawn(8, 6, [&](Dc& dc) { EXPECT_TRUE(dc.bitBlt(0, 0, 2, 2, memory->dc(), 2, 1)); }), part,
        "bitblt-part"));

    // StretchBlt into another memory context.
    const std::unique_ptr<MemoryDc> target = MemoryDc::create(8, 6);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->dc().stretchBlt(0, 0, 8, 6, memory->dc(), 0, 0, 4, 3));
    QImage doubled = blank(8, 6, orange);
    setPixels(doubled, { 6, 4, 8, 6 }, blue);
    EXPECT_TRUE(samePixels(target->bitmap(), doubled, "stretchblt"));

    // Only a memory context has a bitmap to copy from.
    FakeDc fake;
    const std::unique_ptr<QtDc> screen = QtDc::forScreen();
    // A refused copy must return false and also leave the canvas untouched, so both are checked.
    EXPECT_TRUE(samePixels(drawn(8, 6,
                               [&](Dc& dc) {
                                   EXPECT_FALSE(dc.bitBlt(0, 0, 4, 3, fake, 0, 0));
                                   EXPECT_FALSE(dc.bitBlt(0, 0, 4, 3, *screen, 0, 0));
                               }),
        blank(8, 6), "bitblt-without-bitmap"));
}

TEST(BitmapTest, AMemoryContextKeepsToTheBudget)
{
    struct Case {
        int width;
        int height;
        bool made;
    };
    // Each side is bounded by itself: one pixel over the limit is refused even when the other side
    // is 1 and the area is small. Failure is reported as a null pointer.
    const Case cases[] = {
        { 1, 1, true },
        { 0, 5, false },
        { 5, -1, false },
        { kDibMaxSide + 1, 1, false },
        { 1, kDibMaxSide + 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(MemoryDc::create(c.width, c.height) != nullptr, c.made);
    }
}

} // namespace
} // namespace platform::win::test

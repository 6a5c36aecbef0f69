/*
 * Checks how palettes are made, named by handles and selected into a context. The test bitmap has
 * the colour cube in its table, and the same cube function gives the expected entries, so building
 * and checking share one rule. The drawing test paints one scene with and without a palette and
 * demands equal pixels.
 */
#include "platform/win/Palette.h"
#include "platform/com/HandleTable.h"
#include "platform/win/tests/DibFixture.h"
#include "platform/win/tests/PixelCheck.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform::win::test {
namespace {

// The 6 × 6 × 6 cube of 0, 51, …, 255, red slowest.
PaletteEntry cubeEntry(int i)
{
    // The index is read as three base-6 digits, each times 51. For 47 they are 1, 1 and 5, giving
    // 51, 51, 255; the last index, 215, gives 5, 5, 5, which is white.
    return { static_cast<std::uint8_t>(i / 36 * 51), static_cast<std::uint8_t>(i / 6 % 6 * 51),
        static_cast<std::uint8_t>(i % 6 * 51), 0 };
}

// An 8-bit picture whose table starts with the cube and ends with greys, as the default
// palette's bitmap is made.
DibPicture cubeBitmap()
{
    DibPicture picture { 4, 2, 8, {}, {} };
    for (int i = 0; i < 256; ++i) {
        if (i < 216) {
            const PaletteEntry e = cubeEntry(i);
            picture.table.push_back(quad(e.peRed, e.peGreen, e.peBlue));
        } else {
            picture.table.push_back(quad(i, i, i));
        }
    }
    // The four samples of a row all hold the row's number, so only the table indexes 0 and 1 are
    // used, both from the cube.
    for (int y = 0; y < 2; ++y)
        picture.rows.push_back(
            std::vector<Sample>(4, Sample { static_cast<std::uint32_t>(y), {} }));
    return picture;
}

TEST(PaletteTest, TheDefaultPaletteReadsBackThe216EntriesOfItsBitmap)
{
    const std::vector<std::uint8_t> block = pack(cubeBitmap());
    const std::optional<Dib> dib = Dib::fromPacked(block);
    ASSERT_TRUE(dib);
    // The table has 256 entries; asking for 216 stops before the greys.
    const PalettePtr palette = Palette::fromDib(*dib, 216);
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->entries().size(), 216u);
    for (int i = 0; i < 216; ++i)
        EXPECT_EQ(palette->entries()[static_cast<std::size_t>(i)], cubeEntry(i)) << i;
}

TEST(PaletteTest, APaletteHoldsOneTo256Entries)
{
    struct Case {
        std::size_t entries;
        bool made;
    };
    // Both limits and the first count outside each: 0 and 257 must give a null palette.
    const Case cases[] = { { 0, false }, { 1, true }, { 256, true }, { 257, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const PalettePtr palette
            = Palette::create(std::vector<PaletteEntry>(c.entries, { 1, 2, 3, 0 }));
        EXPECT_EQ(palette != nullptr, c.made);
        if (palette) {
            EXPECT_EQ(palette->entries().size(), c.entries);
        }
    }
}

TEST(PaletteTest, AHandleNamesThePaletteWhileItLives)
{
    // Handles of other palettes may already exist, so the count is compared with this starting
    // value and not with zero.
    const std::size_t before = com::HandleTable::count(com::HandleKind::Palette);
    PalettePtr palette = Palette::create({ { 10, 20, 30, 0 } });
    ASSERT_TRUE(palette);
    const com::OLE_HANDLE handle = palette->handle();
    EXPECT_NE(handle, 0);
    EXPECT_EQ(palette->handle(), handle);
    EXPECT_EQ(Palette::fromHandle(handle), palette);
    // The pointer returned by fromHandle() above was a temporary, so this drops the test's last
    // reference. That the lookup then fails shows that the table does not keep a palette alive.
    palette.reset();
    EXPECT_EQ(Palette::fromHandle(handle), nullptr);
    EXPECT_EQ(com::HandleTable::count(com::HandleKind::Palette), before);
}

// A true-colour display: palettes are remembered and returned, and no pixel changes.
TEST(PaletteTest, SelectingAndRealisingChangeNoPixel)
{
    const std::vector<std::uint8_t> block = pack(cubeBitmap());
    const std::optional<Dib> dib = Dib::fromPacked(block);
    ASSERT_TRUE(dib);
    const PalettePtr cube = Palette::fromDib(*dib, 216);
    const PalettePtr other = Palette::create({ { 255, 0, 0, 0 } });
    // The fill takes the left 4 × 4 pixels, and the 4 × 2 picture is doubled to 8 × 4 beside it,
    // so the scene covers the whole 12 × 4 image.
    const auto scene = [&](Dc& dc) {
        dc.fillRect({ 0, 0, 4, 4 }, Brush::solid(kPaletteRelative | 0x336699));
        dc.stretchDIBits(4, 0, 8, 4, 0, 0, 4, 2, *dib, nullptr);
    };

    const QImage plain = drawn(12, 4, scene);
    const QImage withPalette = drawn(12, 4, [&](Dc& dc) {
        // selectPalette() returns the palette selected before, with null standing for the stock
        // one.
        EXPECT_EQ(dc.selectPalette(cube, true), nullptr) << "the stock palette";
        EXPECT_EQ(dc.realizePalette(), 0u);
        scene(dc);
        EXPECT_TRUE(dc.updateColors());

        const int level = dc.saveDc();
        EXPECT_EQ(dc.selectPalette(other, false), cube);
        // A failed assertion here leaves only the lambda; the pixel comparison below still runs.
        // Restoring must bring back the cube, although the other palette was selected after the
        // save.
        ASSERT_TRUE(dc.restoreDc(level));
        EXPECT_EQ(dc.selectPalette(nullptr, false), cube) << "the saved level keeps it";
    });
    EXPECT_TRUE(samePixels(withPalette, plain, "palette-selected"));

    const std::unique_ptr<QtDc> screen = QtDc::forScreen();
    // Colours come back whole, including the palette-relative flag and the value for no colour.
    for (const COLORREF color : { 0x000000u, 0x123456u, kPaletteRelative | 0x123456u, kNoColor })
        EXPECT_EQ(screen->nearestColor(color), color);
}

} // namespace
} // namespace platform::win::test

/*
 * Tests where the shared palette comes from and how long it lives. The default is built from a
 * registered bitmap and lasts while a CPaletteHolder exists, and a palette set by handle takes its
 * place. The handle, the default and the resource registry outlive a single test, so the tests put
 * them into a known state first.
 */
#include "control/render/SharedPalette.h"
#include "control/render/Bitmaps.h"
#include "platform/base/ResourceRegistry.h"
#include "platform/win/Dib.h"
#include "platform/win/Palette.h"

#include <gtest/gtest.h>

#include <optional>

using namespace marvik;
using platform::base::ResourceRegistry;
using platform::win::PalettePtr;

namespace {

// The web-safe cube: red, green and blue each 0, 51, ... 255, red changing slowest.
platform::win::PaletteEntry cubeEntry(int i)
{
    const auto level = [](int step) { return static_cast<std::uint8_t>(51 * step); };
    // The index is read as three base 6 digits. For 47 they are 1, 1 and 5, giving 51, 51, 255.
    return { level(i / 36), level(i / 6 % 6), level(i % 6), 0 };
}

// The handle is cleared on both sides of a test, so that neither an earlier test's palette nor
// this one's leaks into the next.
class SharedPaletteTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerBitmaps();
        SetSharedPalette(0);
    }
    void TearDown() override { SetSharedPalette(0); }
};

TEST_F(SharedPaletteTest, Bitmap415StartsWithTheWebSafeCube)
{
    registerBitmaps();
    const auto bytes
        = ResourceRegistry::find(BitmapType, ResourceRegistry::idName(SharedPaletteBitmapId));
    ASSERT_TRUE(bytes);
    const std::optional<platform::win::Dib> dib = platform::win::Dib::fromPacked(*bytes);
    ASSERT_TRUE(dib) << "a DIB without the file header";
    EXPECT_EQ(dib->bitCount(), 8);
    // The table may hold more than the cube, but fewer than 216 colours must stop the test before
    // the loop reads past them.
    ASSERT_GE(dib->colorCount(), 216);
    EXPECT_EQ(dib->rowCount(), dib->height()) << "every row is there";
    for (int i = 0; i < 216; ++i) {
        const platform::win::RgbQuad color = dib->color(i);
        EXPECT_EQ((platform::win::PaletteEntry { color.rgbRed, color.rgbGreen, color.rgbBlue, 0 }),
            cubeEntry(i))
            << i;
    }
}

TEST_F(SharedPaletteTest, TheDefaultIsMadeOnceFromBitmap415)
{
    // Without a holder nothing would keep the default between the calls compared below.
    CPaletteHolder holder;
    const PalettePtr first = GetSharedPalette();
    ASSERT_TRUE(first);
    EXPECT_EQ(GetSharedPalette(), first) << "the same palette on every call";
    // The default has exactly the cube's entries, even if the bitmap's colour table is longer.
    ASSERT_EQ(first->entries().size(), 216u);
    for (int i = 0; i < 216; ++i)
        EXPECT_EQ(first->entries()[i], cubeEntry(i)) << i;
}

TEST_F(SharedPaletteTest, AHandedInPaletteWinsWhileItsHandleNamesOne)
{
    CPaletteHolder holder;
    const PalettePtr standard = GetSharedPalette();
    PalettePtr given = platform::win::Palette::create({ { 1, 2, 3, 0 }, { 4, 5, 6, 0 } });
    // Only the handle is passed, so the test's own pointer still decides how long the palette
    // lives.
    SetSharedPalette(given->handle());
    EXPECT_EQ(GetSharedPalette(), given);
    EXPECT_EQ(GetSharedPalette(), given);

    SetSharedPalette(0);
    EXPECT_EQ(GetSharedPalette(), standard) << "0 clears the handle";

    SetSharedPalette(given->handle());
    // This drops the last owner while the handle stays set, so the lookup has to notice that the
    // palette is gone and fall back to the default.
    given.reset();
    EXPECT_EQ(GetSharedPalette(), standard) << "a handle whose palette is gone names none";
}

TEST_F(SharedPaletteTest, TheLastHolderLetsGoOfTheDefault)
{
    // Declared outside the blocks so that the first palette outlives both holders. While it lives,
    // the second one cannot reuse its address, and the inequality below means a new palette.
    PalettePtr first;
    {
        CPaletteHolder outer;
        first = GetSharedPalette();
        {
            CPaletteHolder inner;
            EXPECT_EQ(GetSharedPalette(), first);
        }
        EXPECT_EQ(GetSharedPalette(), first) << "another holder is left";
    }
    CPaletteHolder next;
    const PalettePtr second = GetSharedPalette();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first) << "made again after the last holder went";
    EXPECT_EQ(first->entries(), second->entries()) << "the old one lives on with its users";
}

TEST_F(SharedPaletteTest, WithoutBitmap415ThereIsNoDefault)
{
    {
        // When this holder goes as the last one, a default left from earlier goes with it.
        // Otherwise the cached palette could hide the missing bitmap.
        CPaletteHolder dropsTheDefault;
    }
    ASSERT_TRUE(
        ResourceRegistry::remove(BitmapType, ResourceRegistry::idName(SharedPaletteBitmapId)));
    {
        CPaletteHolder holder;
        EXPECT_EQ(GetSharedPalette(), nullptr);
    }
    // The bitmap goes back for the tests that follow, and a new holder shows that the earlier
    // failure does not stick.
    registerBitmaps();
    CPaletteHolder holder;
    EXPECT_NE(GetSharedPalette(), nullptr);
}

} // namespace

/*
 * Exercises the base picture with no file decoder behind it: its DIB block and byte budget, pixel
 * reads, palette, draw mode, transparency mask and copying. Small pictures are written as samples,
 * which pair a stored pixel value with the colour it shows, and Make turns them into a DIB; the
 * expected colours are then read from the same samples. Setting the decoded rows by hand takes the
 * place of a decoder's progress. A budget is held by shared pointer, so several pictures can draw
 * on one, and it is set before the allocation that it has to cover.
 */
#include "control/render/COlsPicture.h"
#include "control/render/CPictureBudget.h"
#include "control/render/tests/TestPicture.h"
#include "platform/win/Palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marvik;
using marvik::test::colorRef;
using marvik::test::TestPicture;
using platform::win::Dib;
using platform::win::test::DibPicture;
using platform::win::test::quad;
using platform::win::test::Sample;

namespace {

// The size of a BITMAPINFOHEADER. A block is this header, 4 bytes for each colour and the padded
// rows, and the budget is charged for all three.
constexpr std::size_t HeaderSize = 40;
constexpr std::size_t Unlimited = CPictureBudget::DefaultBytes;

// A picture of one row of samples.
DibPicture oneRow(int bits, std::vector<platform::win::RgbQuad> table, std::vector<Sample> row)
{
    DibPicture picture;
    // The width has to be taken before the row is moved into the picture below, which leaves the
    // vector without its known size.
    picture.width = static_cast<int>(row.size());
    picture.height = 1;
    picture.bits = bits;
    picture.table = std::move(table);
    picture.rows = { std::move(row) };
    return picture;
}

// One call of AllocateDib with the budget it runs against and what must come of it.
struct AllocationCase {
    const char* name;
    int width;
    int height;
    int bits;
    int colors;
    // The whole budget in bytes, not what should be left of it.
    std::size_t budget;
    bool accepted;
    // Bytes in a row with its padding; 0 and not read where the call is refused.
    std::size_t stride;
};

TEST(COlsPictureTest, AllocateDibChecksItsArgumentsAndTheBudget)
{
    // A row is rounded up to 4 bytes: 33 pixels at 1 bit are 33 bits, so two double words or 8
    // bytes, and 5 pixels at 24 bits are 15 bytes, so 16. In the budget cases an 8 x 8 block at 8
    // bits needs 40 + 64 = 104 bytes: a budget of 104 takes it and 103 does not.
    const AllocationCase cases[] = {
        // Sides from 1 to 10000.
        { "no width", 0, 1, 8, 0, Unlimited, false, 0 },
        { "no height", 1, 0, 8, 0, Unlimited, false, 0 },
        { "one pixel too high", 1, 10001, 8, 0, Unlimited, false, 0 },
        { "one pixel too wide", 10001, 1, 24, 0, Unlimited, false, 0 },
        { "the largest picture, in the default budget", 10000, 10000, 32, 0, Unlimited, true,
            40000 },
        // Depths and colour counts.
        { "2 bits", 4, 4, 2, 0, Unlimited, false, 0 },
        { "7 bits", 4, 4, 7, 0, Unlimited, false, 0 },
        { "33 bits", 4, 4, 33, 0, Unlimited, false, 0 },
        { "257 colours", 4, 4, 8, 257, Unlimited, false, 0 },
        { "3 colours at 1 bit", 4, 4, 1, 3, Unlimited, false, 0 },
        { "17 colours at 4 bits", 4, 4, 4, 17, Unlimited, false, 0 },
        { "a negative colour count", 4, 4, 8, -1, Unlimited, false, 0 },
        { "256 colours at 8 bits", 4, 4, 8, 256, Unlimited, true, 4 },
        { "256 colours at 24 bits", 4, 4, 24, 256, Unlimited, true, 12 },
        // Rows padded to whole double words.
        { "3 wide at 1 bit", 3, 2, 1, 2, Unlimited, true, 4 },
        { "33 wide at 1 bit", 33, 2, 1, 2, Unlimited, true, 8 },
        { "9 wide at 4 bits", 9, 2, 4, 16, Unlimited, true, 8 },
        { "5 wide at 8 bits", 5, 2, 8, 256, Unlimited, true, 8 },
        { "3 wide at 16 bits", 3, 2, 16, 0, Unlimited, true, 8 },
        { "5 wide at 24 bits", 5, 2, 24, 0, Unlimited, true, 16 },
        { "3 wide at 32 bits", 3, 2, 32, 0, Unlimited, true, 12 },
        // The budget, to the byte.
        { "a block that just fits", 8, 8, 8, 0, 40 + 64, true, 8 },
        { "a block one byte over", 8, 8, 8, 0, 40 + 63, false, 0 },
    };
    for (const AllocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new budget for each case, so that one case's charge cannot make the next fail.
        auto budget = std::make_shared<CPictureBudget>(c.budget);
        TestPicture picture;
        picture.SetBudget(budget);
        ASSERT_EQ(picture.AllocateDib(c.width, c.height, c.bits, c.colors), c.accepted ? 1 : 0);
        // A refusal must leave no trace: no DIB, a size of 0 and the budget untouched.
        if (!c.accepted) {
            EXPECT_FALSE(picture.GetDib());
            EXPECT_EQ(picture.GetDibSize(), 0u);
            EXPECT_EQ(budget->GetLeft(), c.budget) << "a refusal charges nothing";
            continue;
        }
        // For 33 x 2 at 1 bit with 2 colours: 40 + 4 x 2 + 8 x 2 = 64 bytes.
        const std::size_t size = HeaderSize + 4 * static_cast<std::size_t>(c.colors)
            + c.stride * static_cast<std::size_t>(c.height);
        EXPECT_EQ(picture.GetDibSize(), size);
        EXPECT_EQ(budget->GetLeft(), c.budget - size);
        const std::optional<Dib> dib = picture.GetDib();
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->width(), c.width);
        EXPECT_EQ(dib->height(), c.height);
        EXPECT_EQ(dib->bitCount(), c.bits);
        EXPECT_EQ(dib->stride(), c.stride);
        // The count asked for is kept at 24 bits too, where pixels do not index the table.
        EXPECT_EQ(dib->colorCount(), c.colors);
        EXPECT_EQ(dib->rowCount(), c.height) << "every row is in the block";
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(picture.GetHeight(), c.height);
        EXPECT_EQ(picture.GetColorCount(), c.colors);
        EXPECT_EQ(picture.GetBitsPerPixel(), c.bits);
        // True for every accepted case but the one of 10000 x 10000; the largest of the others,
        // 256 colours at 24 bits, takes 40 + 1024 + 48 = 1112 bytes.
        if (size < 4096) {
            // This row ends the block, so reading its full stride also reaches the last byte
            // allocated.
            const std::uint8_t* last = dib->row(c.height - 1);
            EXPECT_EQ(std::count(last, last + c.stride, 0), static_cast<long>(c.stride))
                << "rows start zero-filled";
        }
    }
}

TEST(COlsPictureTest, TheFramesOfAnImageShareOneBudget)
{
    // Three blocks of 40 + 20 x 20 bytes, and room for two.
    const std::size_t block = 40 + 20 * 20;
    // 2 x 440 + 100 = 980 bytes: after two blocks 100 are left, too few for a third.
    auto budget = std::make_shared<CPictureBudget>(2 * block + 100);
    // On the heap, so that the test can destroy it while the other two live on.
    auto first = std::make_unique<TestPicture>();
    TestPicture second;
    TestPicture third;
    for (TestPicture* picture : { first.get(), &second, &third })
        picture->SetBudget(budget);

    EXPECT_EQ(first->AllocateDib(20, 20, 8, 0), 1);
    EXPECT_EQ(second.AllocateDib(20, 20, 8, 0), 1);
    EXPECT_EQ(third.AllocateDib(20, 20, 8, 0), 0) << "the budget would be exceeded";
    EXPECT_FALSE(third.GetDib());
    EXPECT_EQ(budget->GetLeft(), 100u);

    // A block of 1 x 1 needs only 40 + 4 = 44 bytes and would fit in the 100 left, so the refusal
    // comes from the DIB that is already there. That DIB keeps its width of 20.
    EXPECT_EQ(second.AllocateDib(1, 1, 8, 0), 0) << "a picture has one DIB";
    EXPECT_EQ(second.GetWidth(), 20);

    // Destroying a picture returns its 440 bytes, which makes 540 and lets the third picture in.
    first.reset();
    EXPECT_EQ(budget->GetLeft(), block + 100) << "a freed DIB gives its bytes back";
    EXPECT_EQ(third.AllocateDib(20, 20, 8, 0), 1);
    // The second way to give bytes back: the picture lives on without a DIB, and the budget rises
    // from 100 to 540 again.
    second.FreeMemory();
    EXPECT_FALSE(second.GetDib());
    EXPECT_EQ(budget->GetLeft(), block + 100);
}

TEST(COlsPictureTest, GetPixelColorGivesAColorrefAtEveryDepth)
{
    // The grey is what 0x4210 widens to: each 5-bit channel holds 16, and 16 x 8 + 16 / 4 = 132.
    // Repeating the high bits in this way takes 31 to a full 255.
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), grey(132, 132, 132);
    const QColor rgb(0x12, 0x34, 0x56);
    // Three entries, fewer than 4 or 8 bits can index. The case with index 7 lies past them and
    // must read as black.
    const std::vector<platform::win::RgbQuad> table
        = { quad(255, 0, 0), quad(0, 255, 0), quad(0, 0, 255) };
    struct Case {
        const char* name;
        DibPicture picture;
    };
    // Each picture ends at the end of its rows' padding where it can, so that reading past its
    // last pixel would leave the block.
    const Case cases[] = {
        { "1 bit", oneRow(1, { table[0], table[1] }, { { 1, green }, { 0, red }, { 1, green } }) },
        { "4 bits", oneRow(4, table, { { 2, blue }, { 0, red }, { 1, green } }) },
        { "8 bits", oneRow(8, table, { { 2, blue }, { 1, green }, { 0, red }, { 2, blue } }) },
        { "8 bits past the table", oneRow(8, table, { { 7, Qt::black } }) },
        { "16 bits as 5-5-5", oneRow(16, {}, { { 0x7C00, red }, { 0x4210, grey } }) },
        { "16 bits, each channel", oneRow(16, {}, { { 0x03E0, green }, { 0x001F, blue } }) },
        { "24 bits",
            oneRow(24, {},
                { { 0x123456, rgb }, { 0xFF0000, red }, { 0x0000FF, blue },
                    { 0x00FF00, green } }) },
        { "32 bits", oneRow(32, {}, { { 0x123456, rgb }, { 0x0000FF, blue } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture picture;
        ASSERT_TRUE(picture.Make(c.picture));
        // The samples are written as red, green, blue from the high byte down, and colorRef turns
        // the order round: 0x123456 must come back as 0x563412.
        for (int x = 0; x < c.picture.width; ++x)
            EXPECT_EQ(picture.GetPixelColor(x, 0), colorRef(c.picture.rows[0][x].shows)) << x;
        // One step beyond each of the four sides. The answer there is 0, the same value as black,
        // so a caller cannot tell the two apart.
        const std::pair<int, int> outside[]
            = { { -1, 0 }, { c.picture.width, 0 }, { 0, 1 }, { 0, -1 } };
        for (const auto& [x, y] : outside)
            EXPECT_EQ(picture.GetPixelColor(x, y), 0u) << x << "," << y;
    }
}

TEST(COlsPictureTest, GetPixelColorCountsRowsFromTheBottom)
{
    // Rows are listed from the top, red above blue, so blue is the one at y = 0.
    DibPicture column { 1, 2, 24, {}, { { { 0xFF0000, Qt::red } }, { { 0x0000FF, Qt::blue } } } };
    TestPicture picture;
    ASSERT_TRUE(picture.Make(column));
    EXPECT_EQ(picture.GetPixelColor(0, 0), colorRef(Qt::blue));
    EXPECT_EQ(picture.GetPixelColor(0, 1), colorRef(Qt::red));
}

TEST(COlsPictureTest, CreatePaletteTakesTwoTo256Colours)
{
    struct Case {
        int bits;
        int colors;
        bool made;
    };
    // One colour is too few for a palette, and a 24-bit picture without a table has none to give.
    const Case cases[] = { { 1, 1, false }, { 1, 2, true }, { 8, 256, true }, { 24, 0, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colors);
        DibPicture source { 1, 1, c.bits, {}, { { { 0, Qt::black } } } };
        // Makes every entry different, so that a wrong order or a mixed-up channel shows: entry
        // 200 is 200, 55, 100.
        for (int i = 0; i < c.colors; ++i)
            source.table.push_back(quad(i, 255 - i, i / 2));
        TestPicture picture;
        ASSERT_TRUE(picture.Make(source));
        // The call starts with a real palette in its argument, so that a failure which cleared or
        // replaced it would be seen.
        const platform::win::PalettePtr before = platform::win::Palette::create({ { 1, 2, 3, 0 } });
        platform::win::PalettePtr palette = before;
        EXPECT_EQ(picture.CreatePalette(palette), c.made ? 1 : 0);
        if (!c.made) {
            EXPECT_EQ(palette, before) << "left as it was";
            continue;
        }
        ASSERT_EQ(palette->entries().size(), static_cast<std::size_t>(c.colors));
        for (int i = 0; i < c.colors; ++i) {
            const platform::win::PaletteEntry& entry = palette->entries()[i];
            EXPECT_EQ(quad(entry.peRed, entry.peGreen, entry.peBlue), source.table[i]) << i;
            // Compared apart from the colours, since the quad built above does not carry the
            // flags.
            EXPECT_EQ(entry.peFlags, 0);
        }
    }
}

TEST(COlsPictureTest, TheDrawModeIsSetOnce)
{
    struct Case {
        std::vector<int> set;
        int mode;
    };
    // The first call decides, and its value is brought into 1 to 2: 0 and -3 become 1, and 7
    // becomes 2. After 0 the later 2 is ignored, because the mode is then already 1. Without a
    // call it stays 0.
    const Case cases[]
        = { { { 0, 2 }, 1 }, { { 2, 1 }, 2 }, { { -3 }, 1 }, { { 7 }, 2 }, { {}, 0 } };
    for (const Case& c : cases) {
        TestPicture picture;
        for (const int mode : c.set)
            picture.SetDrawMode(mode);
        EXPECT_EQ(picture.GetDrawMode(), c.mode) << testing::PrintToString(c.set);
    }
    TestPicture picture;
    // 0 means not set yet. It is no mode itself, which is why it has an empty name and is left out
    // of the count of 2.
    EXPECT_FALSE(picture.IsDrawMode(0));
    EXPECT_TRUE(picture.IsDrawMode(1));
    EXPECT_TRUE(picture.IsDrawMode(2));
    EXPECT_FALSE(picture.IsDrawMode(3));
    EXPECT_EQ(picture.GetModeName(1), "Normal");
    EXPECT_EQ(picture.GetModeName(2), "Scrolling");
    EXPECT_EQ(picture.GetModeName(0), "");
    EXPECT_EQ(picture.GetModeCount(), 2);
}

TEST(COlsPictureTest, PercentDecodedFollowsTheRows)
{
    TestPicture empty;
    EXPECT_EQ(empty.GetPercentDecoded(), 100) << "a picture of height 0";

    TestPicture picture;
    // Three rows, so that the percentage does not come out even: 2 of 3 is 66.67 and is cut to 66,
    // not rounded to 67.
    ASSERT_EQ(picture.AllocateDib(1, 3, 8, 0), 1);
    EXPECT_EQ(picture.GetPercentDecoded(), 0);
    picture.SetRows(2);
    EXPECT_EQ(picture.GetPercentDecoded(), 66);
    // Asking for 9 rows is held to the height of 3, which keeps the percentage from passing 100.
    picture.SetRows(9);
    EXPECT_EQ(picture.GetRowsDecoded(), 3) << "never more than the height";
    EXPECT_EQ(picture.GetPercentDecoded(), 100);
}

TEST(COlsPictureTest, TheBackgroundColourHidesBehindTransparency)
{
    TestPicture picture;
    EXPECT_EQ(picture.GetBackgroundColor(), COlsPicture::NoColor);
    picture.SetBackgroundColor(0x123456);
    EXPECT_EQ(picture.GetBackgroundColor(), 0x123456u);
    // The background colour stays set but is no longer reported: while the picture is transparent
    // the getter answers NoColor.
    picture.SetTransparent(Qt::magenta);
    EXPECT_EQ(picture.GetBackgroundColor(), COlsPicture::NoColor);
}

// The mask DIB: up to 8 bits the pixels of the first table entry of the transparent colour, above
// the pixels of that colour.
TEST(COlsPictureTest, BuildMaskMarksTheTransparentPixels)
{
    const QColor magenta(255, 0, 255);
    // Entries 1 and 3 are the same magenta. Only pixels with index 1 may be marked, although those
    // with index 3 look just the same.
    const std::vector<platform::win::RgbQuad> table
        = { quad(255, 255, 255), quad(255, 0, 255), quad(0, 0, 0), quad(255, 0, 255) };
    struct Case {
        const char* name;
        DibPicture picture;
        QColor transparent;
        // One letter a pixel: "x" transparent; empty when no mask DIB can be made.
        std::string mask;
    };
    // At 16 bits the stored value is widened before it is compared: 0x7C1F gives 255, 0, 255 and
    // matches, while blue 30 in 0x7C1E gives only 30 x 8 + 30 / 4 = 247. At 24 bits a difference
    // of one in blue is enough to miss. The 32-bit case puts the colour beside itself with red and
    // blue swapped, which must not match.
    const Case cases[] = {
        { "8 bits: the first entry, not its twin",
            oneRow(8, table, { { 1, magenta }, { 0, Qt::white }, { 3, magenta }, { 1, magenta } }),
            magenta, "x..x" },
        { "4 bits", oneRow(4, table, { { 2, Qt::black }, { 1, magenta }, { 1, magenta } }), magenta,
            ".xx" },
        { "1 bit", oneRow(1, { table[0], table[1] }, { { 1, magenta }, { 0, Qt::white } }), magenta,
            "x." },
        { "8 bits without the colour in the table", oneRow(8, table, { { 1, magenta } }), Qt::green,
            "" },
        { "16 bits, the colour widened",
            oneRow(16, {}, { { 0x7C1F, magenta }, { 0x7C1E, QColor(255, 0, 247) } }), magenta,
            "x." },
        { "24 bits",
            oneRow(
                24, {}, { { 0x0A141E, QColor(10, 20, 30) }, { 0x0A141F, {} }, { 0x0A141E, {} } }),
            QColor(10, 20, 30), "x.x" },
        { "32 bits", oneRow(32, {}, { { 0x1E140A, {} }, { 0x0A141E, {} } }), QColor(10, 20, 30),
            ".x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture picture;
        ASSERT_TRUE(picture.Make(c.picture));
        picture.SetTransparent(c.transparent);
        // When the table lacks the colour, BuildMask returns 0 and there is no mask DIB to look
        // at.
        ASSERT_EQ(picture.BuildMask(), c.mask.empty() ? 0 : 1);
        const std::optional<Dib> mask = picture.GetMaskDib();
        if (c.mask.empty()) {
            EXPECT_FALSE(mask);
            continue;
        }
        ASSERT_TRUE(mask);
        EXPECT_EQ(mask->bitCount(), 1);
        EXPECT_EQ(mask->width(), c.picture.width);
        EXPECT_EQ(mask->height(), 1);
        // A set bit marks a transparent pixel and shows as white, a clear one as black.
        EXPECT_EQ(mask->color(0), quad(0, 0, 0));
        EXPECT_EQ(mask->color(1), quad(255, 255, 255));
        std::string bits;
        // The leftmost pixel is the highest bit of its byte: pixel 3 is bit 4, read with a shift
        // of 7 - 3 = 4.
        for (int x = 0; x < c.picture.width; ++x)
            bits += (mask->row(0)[x / 8] >> (7 - x % 8)) & 1 ? 'x' : '.';
        EXPECT_EQ(bits, c.mask);
    }
}

TEST(COlsPictureTest, TheMaskFollowsTheRowsDecodedAndFreeMaskDropsTransparency)
{
    const QColor magenta(255, 0, 255);
    DibPicture source { 1, 2, 24, {}, { { { 0xFF00FF, magenta } }, { { 0xFF00FF, magenta } } } };
    TestPicture picture;
    ASSERT_TRUE(picture.Make(source));
    picture.SetTransparent(magenta);
    // The mask is built with one row decoded and again with two. A second call that returned early
    // because a mask exists would leave the later row unmarked.
    picture.SetRows(1);
    ASSERT_EQ(picture.BuildMask(), 1);
    picture.SetRows(2);
    ASSERT_EQ(picture.BuildMask(), 1);
    const std::optional<Dib> mask = picture.GetMaskDib();
    ASSERT_TRUE(mask);
    // The picture is one pixel wide, so its mask is the top bit of each row.
    EXPECT_EQ(mask->row(0)[0] & 0x80, 0x80);
    EXPECT_EQ(mask->row(1)[0] & 0x80, 0x80);

    // Goes further than freeing the mask's memory: the picture no longer counts as transparent
    // afterwards.
    picture.FreeMask();
    EXPECT_EQ(picture.HasTransparency(), 0);
    EXPECT_FALSE(picture.GetMaskDib());
}

TEST(COlsPictureTest, CopyFromTakesTheFieldsAndACopyOfTheDib)
{
    DibPicture source { 2, 2, 8, { quad(1, 2, 3), quad(4, 5, 6) },
        { { { 0, {} }, { 1, {} } }, { { 1, {} }, { 0, {} } } } };
    // A local whose address the pictures hold, so it is declared before them and outlives both.
    const platform::com::LONG force = 1;
    TestPicture original;
    ASSERT_TRUE(original.Make(source));
    original.SetName("original.gif");
    original.SetTransparent(QColor(4, 5, 6));
    original.SetBackgroundColor(0x010203);
    original.SetForceBackgroundPtr(&force);
    // One of two rows, so that a copy which started again from 0 or took the full height would be
    // noticed.
    original.SetRows(1);
    original.SetDrawMode(2);
    original.SetDestRect(1, 2, 30, 40);

    TestPicture copy;
    ASSERT_EQ(copy.CopyFrom(original), 1);
    EXPECT_EQ(copy.GetName(), "original.gif");
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(copy.GetHeight(), 2);
    EXPECT_EQ(copy.GetColorCount(), 2);
    EXPECT_EQ(copy.GetBitsPerPixel(), 8);
    EXPECT_EQ(copy.GetRowsDecoded(), 1);
    EXPECT_EQ(copy.GetDrawMode(), 2);
    EXPECT_EQ(copy.HasTransparency(), 1);
    EXPECT_EQ(copy.GetTransparentColor(), original.GetTransparentColor());
    // The same address is expected, so the copy goes on reading the caller's variable and not a
    // snapshot of its value.
    EXPECT_EQ(copy.GetForceBackgroundPtr(), &force);
    EXPECT_EQ(copy.GetDestRect(), original.GetDestRect());
    const std::optional<Dib> a = original.GetDib();
    const std::optional<Dib> b = copy.GetDib();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(copy.GetDibSize(), original.GetDibSize());
    // Separate memory lets either picture free its DIB without touching the other's.
    EXPECT_NE(a->row(0), b->row(0)) << "a block of its own";
    // The full stride is compared: two pixels and the two bytes of padding after them.
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(std::equal(a->row(row), a->row(row) + a->stride(), b->row(row))) << row;
    // y = 1 is the top row here, because GetPixelColor counts from the bottom.
    for (int x = 0; x < 2; ++x)
        EXPECT_EQ(copy.GetPixelColor(x, 1), original.GetPixelColor(x, 1)) << x;
}

} // namespace

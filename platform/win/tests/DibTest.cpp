/*
 * Checks how packed DIB blocks are parsed and drawn. Each test describes a picture once, as
 * samples holding both a stored value and the colour it must show. pack turns the stored values
 * into bytes and expectedImage turns the colours into the reference, so the two sides meet only in
 * the comparison. Between them Dib::fromPacked parses the bytes and toQImage draws them. Blocks go
 * through ExactBytes first, so the view ends exactly where its allocation ends.
 */
#include "platform/win/DibImage.h"
#include "platform/win/tests/DibFixture.h"
#include "platform/win/tests/PixelCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace platform::win::test {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Three rows whose pixels run through the samples: pixel (x, y) shows sample (x + 2y) mod n.
DibPicture patterned(int bits, int width, std::vector<RgbQuad> table, std::vector<Sample> samples)
{
    // The height is fixed at 3; callers that need a fourth row append it and raise height
    // themselves. With three samples the rows start at samples 0, 2 and 1, so rows in the wrong
    // order show up. samples must not be empty, since its size is the divisor.
    DibPicture picture { width, 3, bits, std::move(table), {} };
    for (int y = 0; y < picture.height; ++y) {
        picture.rows.emplace_back();
        for (int x = 0; x < width; ++x)
            picture.rows.back().push_back(samples[(x + 2 * y) % samples.size()]);
    }
    return picture;
}

// What the picture must show; rows from the top that are not present stay transparent.
QImage expectedImage(const DibPicture& picture, int firstShown = 0, int endShown = -1)
{
    // The range is half-open, and a negative end means down to the last row.
    if (endShown < 0)
        endShown = picture.height;
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the rows outside the range need this fill to
    // compare as transparent.
    image.fill(Qt::transparent);
    for (int y = firstShown; y < endShown; ++y) {
        for (int x = 0; x < picture.width; ++x)
            image.setPixelColor(x, y, picture.rows[y][x].shows);
    }
    return image;
}

std::vector<RgbQuad> ramp(int entries)
{
    // Red alone tells any two entries apart, so a wrong index gives a wrong colour. Entry 200, for
    // example, is red 200, green 55 and blue 1400 mod 256 = 120. More than 256 entries would no
    // longer fit a byte.
    std::vector<RgbQuad> table;
    for (int i = 0; i < entries; ++i)
        table.push_back(quad(i, 255 - i, (i * 7) % 256));
    return table;
}

Sample indexIn(const std::vector<RgbQuad>& table, std::uint32_t index)
{
    // The index must lie inside the table. A sample past its end has to be written by hand with
    // the colour it should show.
    const RgbQuad& entry = table[index];
    return { index, QColor(entry.rgbRed, entry.rgbGreen, entry.rgbBlue) };
}

// Every depth, with widths whose rows need padding.
TEST(DibTest, EveryDepthReadsItsPixelsWithPaddedRows)
{
    struct Case {
        const char* name;
        DibPicture picture;
        // Bytes per row after padding to a multiple of 4. Thirteen 1-bit pixels need 2 bytes and
        // take 4; nine 4-bit pixels need 5 and take 8; three 24-bit pixels need 9 and take 12.
        std::size_t stride;
    };
    const std::vector<RgbQuad> two { quad(255, 0, 0), quad(0, 0, 255) };
    const std::vector<RgbQuad> sixteen = ramp(16);
    const std::vector<RgbQuad> full = ramp(256);
    const std::vector<RgbQuad> short4 = ramp(4);
    const std::vector<Sample> trueColours { { 0xFF0000, kRed }, { 0x00FF00, kGreen },
        { 0x123456, QColor(0x12, 0x34, 0x56) } };
    // In the 5-5-5 samples 0x4210 holds 16 in each channel, and 16 of 31 scales to 132 of 255.
    // 0x8000 sets only the top bit, which belongs to no channel, so it shows black.
    const Case cases[] = {
        { "1 bit, 13 wide", patterned(1, 13, two, { { 0, kRed }, { 1, kBlue } }), 4 },
        { "4 bits, 9 wide",
            patterned(
                4, 9, sixteen, { indexIn(sixteen, 0), indexIn(sixteen, 5), indexIn(sixteen, 15) }),
            8 },
        { "8 bits, 5 wide",
            patterned(8, 5, full, { indexIn(full, 0), indexIn(full, 200), indexIn(full, 255) }),
            8 },
        { "8 bits, an index past a table of 4",
            patterned(8, 5, short4, { indexIn(short4, 3), { 9, kBlack } }), 8 },
        { "16 bits 5-5-5, 3 wide",
            patterned(16, 3, {},
                { { 0x7C00, kRed }, { 0x03E0, kGreen }, { 0x001F, kBlue },
                    { 0x4210, QColor(132, 132, 132) }, { 0x8000, kBlack } }),
            8 },
        { "24 bits, 3 wide", patterned(24, 3, {}, trueColours), 12 },
        { "32 bits, 3 wide", patterned(32, 3, {}, trueColours), 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactBytes block(pack(c.picture));
        const std::optional<Dib> dib = Dib::fromPacked(block.span(), c.picture.table.size());
        // Stops the whole test, because the lines below dereference the optional.
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->stride(), c.stride);
        EXPECT_EQ(dib->rowCount(), 3);
        const QImage image = toQImage(*dib);
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << "every pixel is there";
        EXPECT_TRUE(samePixels(image, expectedImage(c.picture), c.name));
    }
}

// Rows arrive bottom-up from a BMP file and top-down from GIF and JPEG files: only the rows
// present are drawn, and nothing past them is read.
TEST(DibTest, APictureHalfDecodedShowsOnlyItsRows)
{
    const std::vector<RgbQuad> table = ramp(256);
    DibPicture picture = patterned(8, 5, table,
        { indexIn(table, 10), indexIn(table, 20), indexIn(table, 30), indexIn(table, 40) });
    // patterned makes three rows. The row list and height must grow together, because pack and
    // expectedImage index rows by height.
    picture.rows.push_back(picture.rows[0]);
    picture.height = 4;
    const std::vector<std::uint8_t> whole = pack(picture);
    const std::size_t stride = 8;

    // The bytes of the two bottom rows and half of the third.
    const ExactBytes bottom { std::span(whole).first(whole.size() - stride - stride / 2) };
    // Cutting 12 of the 32 row bytes leaves 20: two strides of 8 and 4 bytes that must not count
    // as a row. The block is stored bottom-up, so the two whole rows are rows 2 and 3 from the
    // top.
    const std::optional<Dib> bottomUp = Dib::fromPacked(bottom.span());
    ASSERT_TRUE(bottomUp);
    EXPECT_EQ(bottomUp->rowCount(), 2);
    EXPECT_TRUE(samePixels(toQImage(*bottomUp), expectedImage(picture, 2, 4), "bottom-half"));

    const ExactBytes all(whole);
    const std::optional<Dib> full = Dib::fromPacked(all.span());
    ASSERT_TRUE(full);
    // Dib rows count from the bottom, so row 3 is the top row of the picture. The request runs
    // past the four rows there are and is cut to one.
    const Dib topDown = full->onlyRows(3, 5);
    EXPECT_EQ(topDown.firstRow(), 3);
    EXPECT_EQ(topDown.rowCount(), 1) << "only rows the block holds";
    EXPECT_TRUE(samePixels(toQImage(topDown), expectedImage(picture, 0, 1), "top-row"));
}

// Headers from hostile files: refused, or read only as far as the bytes go.
TEST(DibTest, HostileHeadersAreRefusedOrCutShort)
{
    struct Case {
        const char* name;
        std::function<void(BitmapInfoHeader&)> change;
        std::size_t keptBytes; // 0: the whole block
        std::optional<int> rows; // none: refused
    };
    // Offset of the first row: the header, then 256 table entries of 4 bytes.
    const std::size_t rowsStart = BitmapInfoHeader::kSize + 256 * 4;
    const auto none = [](BitmapInfoHeader&) {};
    // When the header is accepted, the rows expected are the whole 8-byte strides left after the
    // table: 31 bytes give 3, 8 bytes give 1, and none gives a valid Dib with 0 rows. A cut inside
    // the header or the table refuses the block.
    const Case cases[] = {
        { "as made", none, 0, 4 },
        { "width beyond the budget", [](auto& h) { h.biWidth = kDibMaxSide + 1; }, 0, {} },
        { "a width whose stride overflows 32 bits",
            [](auto& h) {
                // At 4 bytes a pixel this row would take about 8 GB, more than a 32-bit stride can
                // hold.
                h.biWidth = 0x7FFFFFFF;
                h.biBitCount = 32;
            },
            0, {} },
        { "negative width", [](auto& h) { h.biWidth = -7; }, 0, {} },
        { "rows top-down", [](auto& h) { h.biHeight = -4; }, 0, {} },
        { "no rows", [](auto& h) { h.biHeight = 0; }, 0, {} },
        { "height at the budget, four rows of bytes", [](auto& h) { h.biHeight = kDibMaxSide; }, 0,
            4 },
        { "2 bits", [](auto& h) { h.biBitCount = 2; }, 0, {} },
        { "compressed", [](auto& h) { h.biCompression = 1; }, 0, {} },
        { "two planes", [](auto& h) { h.biPlanes = 2; }, 0, {} },
        { "257 colours", [](auto& h) { h.biClrUsed = 257; }, 0, {} },
        { "colour count at the top of 32 bits", [](auto& h) { h.biClrUsed = 0xFFFFFFFF; }, 0, {} },
        { "a table longer than the block", none, BitmapInfoHeader::kSize + 100, {} },
        { "a header longer than the block", [](auto& h) { h.biSize = 5000; }, 0, {} },
        { "a header short of 40 bytes", none, BitmapInfoHeader::kSize - 1, {} },
        { "the last row one byte short", none, rowsStart + 4 * 8 - 1, 3 },
        { "one row", none, rowsStart + 8, 1 },
        { "no row at all", none, rowsStart, 0 },
    };
    const std::vector<RgbQuad> table = ramp(256);
    DibPicture picture = patterned(8, 7, table, { indexIn(table, 1), indexIn(table, 2) });
    picture.rows.push_back(picture.rows[1]);
    picture.height = 4;
    picture.table.clear(); // 0 colours used: the table holds 2 ^ 8 entries
    std::vector<std::uint8_t> made = pack(picture);
    // pack wrote no table because the picture's is empty, so 256 zero entries are put in after the
    // header. Each index then shows opaque black, which still differs from a transparent missing
    // row.
    made.insert(made.begin() + BitmapInfoHeader::kSize, 256 * 4, 0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = made;
        BitmapInfoHeader header = *BitmapInfoHeader::read(bytes);
        c.change(header);
        // The header goes back before the block is cut, since one case keeps fewer bytes than a
        // header takes.
        header.write(bytes);
        if (c.keptBytes)
            bytes.resize(c.keptBytes);
        const ExactBytes block(bytes);
        const std::optional<Dib> dib = Dib::fromPacked(block.span());
        ASSERT_EQ(dib.has_value(), c.rows.has_value());
        if (!dib)
            continue;
        EXPECT_EQ(dib->rowCount(), *c.rows);
        // Reads every row present, under AddressSanitizer in its copy of the tests.
        const QImage bottom = toQImage(*dib, { 0, dib->height() - 4, 7, dib->height() });
        // Only the bottom four rows were asked for, which keeps the image small even when the
        // header claims the greatest height. An image is due even if no row is present.
        ASSERT_FALSE(bottom.isNull());
        // Rows that were drawn are opaque and absent ones transparent, so the height of the ink
        // equals the number of rows read.
        const base::Rect shown = inkBounds(bottom, Qt::transparent);
        EXPECT_EQ(shown.height(), *c.rows);
    }
}

} // namespace
} // namespace platform::win::test

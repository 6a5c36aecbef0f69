/*
 * Drives the JPEG picture class from compressed bytes built in memory to finished DIB rows. The
 * bytes are loaded through a picture that reads from them, and the calls run in a fixed order:
 * header check, DIB allocation, decode step. The result is compared with a plain libjpeg decode of
 * the same bytes, or with the colours the blocks were made from. The display colour count belongs
 * to the class and not to one picture, so a test that sets it to 256 has to put it back to -1 for
 * the tests after it.
 */
#include "control/render/COlsJpeg.h"
#include "control/render/CJpegError.h"
#include "control/render/tests/JpegFiles.h"
#include "control/render/tests/OwnedBytesReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace marvik;
using marvik::test::Compress;
using marvik::test::DecodeDirect;
using marvik::test::JpegPicture;
using marvik::test::JpegSettings;
using marvik::test::Photo;
using marvik::test::SolidBlocks;
using platform::com::COLORREF;
using platform::win::Dib;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Loaded = test::PictureFromBytes<COlsJpeg>;

// A display with a palette of 256 colours for the time of a test; true colour after it.
class PaletteDisplay {
public:
    PaletteDisplay() { COlsJpeg::SetDisplayColors(256); }
    // Runs on an early return from a failed ASSERT too, so a failing test does not leave later
    // ones on a palette display.
    ~PaletteDisplay() { COlsJpeg::SetDisplayColors(-1); }
    // A copy would reset the shared count when it died, while the first object still needs it.
    PaletteDisplay(const PaletteDisplay&) = delete;
    PaletteDisplay& operator=(const PaletteDisplay&) = delete;
};

// A COLORREF keeps red in its lowest byte, the reverse of a DIB's blue, green, red: 0x563412 has
// red 0x12 and blue 0x56.
int red(COLORREF color)
{
    return static_cast<int>(color & 0xFF);
}
int green(COLORREF color)
{
    // The shift binds tighter than the mask, so this is (color >> 8) & 0xFF.
    return static_cast<int>(color >> 8 & 0xFF);
}
int blue(COLORREF color)
{
    return static_cast<int>(color >> 16 & 0xFF);
}

// Reads the header, allocates and decodes; the picture's rows are then all there.
void decodeWhole(Loaded& loaded)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    COlsJpeg& picture = loaded.picture;
    ASSERT_EQ(picture.IsHeaderValid(), 1);
    ASSERT_EQ(picture.AllocateDib(), 1);
    // A step of 0 decodes to the end in one call, which the row count and the percentage then
    // confirm.
    ASSERT_EQ(picture.DecodeStep(0), 1);
    ASSERT_EQ(picture.GetRowsDecoded(), picture.GetHeight());
    ASSERT_EQ(picture.GetPercentDecoded(), 100);
}

// Every DIB row, from the top, holds libjpeg's scanline in the given output colour space.
void expectDirectRows(const COlsJpeg& picture, const Bytes& bytes, J_COLOR_SPACE space)
{
    // The reference comes from libjpeg without the picture class, so the two share only the input
    // bytes.
    const test::DirectDecode direct = DecodeDirect(bytes, space);
    const std::optional<Dib> dib = picture.GetDib();
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib->width(), direct.width);
    ASSERT_EQ(dib->height(), direct.height);
    for (int y = 0; y < direct.height; ++y) {
        // DIB rows count from the bottom and scanlines from the top: in a picture 61 high,
        // scanline 0 is DIB row 60. The length compared is the direct decode's stride.
        ASSERT_EQ(std::memcmp(dib->row(direct.height - 1 - y), direct.row(y), direct.stride), 0)
            << "row " << y << " from the top";
    }
}

TEST(COlsJpegTest, OnATrueColourDisplayTheDibHoldsLibjpegsBlueGreenRedRows)
{
    // The offscreen screen has more than 8 bits a pixel: no palette.
    COlsJpeg::NoteDisplayColors();
    // The 24 bits expected below depend on this, so the test stops here when the screen has a
    // palette.
    ASSERT_LE(COlsJpeg::GetDisplayColors(), 0);
    const JpegPicture blocks = SolidBlocks(16, JCS_RGB);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The 97 wide photo takes 97 x 3 = 291 bytes a row, which a DIB pads to 292. The other cases
    // are 256 pixels wide and need no padding.
    const Case cases[] = {
        { "baseline 4:2:0", Compress(blocks) },
        { "progressive", Compress(blocks, { .progressive = true }) },
        { "rows that need padding", Compress(Photo(97, 61, JCS_RGB)) },
        { "a marker longer than the source's buffer", Compress(blocks, { .markerBytes = 60000 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.bytes);
        COlsJpeg& picture = loaded.picture;
        // The depth is already known here, before the header check and the allocation.
        EXPECT_EQ(picture.GetBitsPerPixel(), 24);
        decodeWhole(loaded);
        EXPECT_EQ(picture.GetColorCount(), 0);
        expectDirectRows(picture, c.bytes, JCS_EXT_BGR);
        EXPECT_EQ(picture.GetDrawMode(), COlsPicture::ModeNormal) << "set by decoding";
    }

    // Red, green and blue where the blocks have them: the DIB's bytes are in its order.
    Loaded loaded(Compress(blocks, { .quality = 95 }));
    decodeWhole(loaded);
    // Reads the centre of each of the 16 x 8 blocks, away from edges where compression mixes
    // neighbouring colours.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 16; ++column) {
            // The source picture counts rows from the top and GetPixelColor from the bottom: block
            // row 0 is read at 8 in the source and at 127 - 8 = 119 in the DIB.
            const std::uint8_t* expected = blocks.at(16 * column + 8, 16 * row + 8);
            const COLORREF color
                = loaded.picture.GetPixelColor(16 * column + 8, 127 - 16 * row - 8);
            // JPEG is lossy even at quality 95, hence a tolerance and not equality.
            EXPECT_NEAR(red(color), expected[0], 6) << column << ", " << row;
            EXPECT_NEAR(green(color), expected[1], 6) << column << ", " << row;
            EXPECT_NEAR(blue(color), expected[2], 6) << column << ", " << row;
        }
    }
}

TEST(COlsJpegTest, OnAPaletteDisplayTheDibIndexesTheFixedTable)
{
    PaletteDisplay display;
    const JpegPicture blocks = SolidBlocks(16, JCS_RGB);
    Loaded loaded(Compress(blocks, { .quality = 95 }));
    COlsJpeg& picture = loaded.picture;
    EXPECT_EQ(picture.GetBitsPerPixel(), 8);
    decodeWhole(loaded);
    EXPECT_EQ(picture.GetColorCount(), 256);
    const std::optional<Dib> dib = picture.GetDib();
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib->colorCount(), 256);

    // Entries as listed: red, green, blue.
    const auto entry = [&](int index) {
        const platform::win::RgbQuad quad = dib->color(index);
        return std::vector<int> { quad.rgbRed, quad.rgbGreen, quad.rgbBlue };
    };
    // Blue climbs by 33 from entry to entry: entry 6 has 25 + 6 x 33 = 223. One more step would be
    // 256, too much for a byte, and entry 7 has the next green, 58, with blue at 0.
    EXPECT_EQ(entry(0), (std::vector<int> { 25, 25, 25 }));
    EXPECT_EQ(entry(1), (std::vector<int> { 25, 25, 58 }));
    EXPECT_EQ(entry(6), (std::vector<int> { 25, 25, 223 }));
    EXPECT_EQ(entry(7), (std::vector<int> { 25, 58, 0 }));
    EXPECT_EQ(entry(239), (std::vector<int> { 250, 247, 232 }));
    // Sixteen plain colours fill entries 240 to 255, after the graded ones.
    const std::vector<std::vector<int>> plain = { { 0, 0, 0 }, { 0, 0, 128 }, { 0, 128, 0 },
        { 0, 128, 128 }, { 128, 0, 0 }, { 128, 0, 128 }, { 128, 128, 0 }, { 128, 128, 128 },
        { 192, 192, 192 }, { 0, 0, 255 }, { 0, 255, 0 }, { 0, 255, 255 }, { 255, 0, 0 },
        { 255, 0, 255 }, { 255, 255, 0 }, { 255, 255, 255 } };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(entry(240 + i), plain[static_cast<std::size_t>(i)]) << "entry " << 240 + i;
    std::vector<int> reds;
    for (int i = 0; i < 240; ++i)
        reds.push_back(entry(i)[0]);
    // std::unique drops only neighbouring duplicates, so the reds are sorted first. Four values,
    // 75 apart, must remain.
    std::sort(reds.begin(), reds.end());
    reds.erase(std::unique(reds.begin(), reds.end()), reds.end());
    EXPECT_EQ(reds, (std::vector<int> { 25, 100, 175, 250 }));

    // Dithered blocks: each pixel an entry near the block's colour, and the block's pixels
    // together very near it. The table's steps are 75 in red and 33 in green and blue, and its
    // grid of greens and blues shifts with the red: dithering across a red step moves the others
    // too.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
            const std::uint8_t* expected = blocks.at(16 * column, 16 * row);
            long sums[3] = {};
            int pixels = 0;
            // Takes the inner 8 x 8 pixels and leaves a border of 4, so that colour from the next
            // block does not reach the sums.
            for (int y = 16 * row + 4; y < 16 * row + 12; ++y) {
                for (int x = 16 * column + 4; x < 16 * column + 12; ++x, ++pixels) {
                    const COLORREF color = picture.GetPixelColor(x, 127 - y);
                    // One dithered pixel may be a whole table step off, and 80 is just above the
                    // red step of 75. The mean of the 64 pixels is held to 10 below.
                    ASSERT_NEAR(red(color), expected[0], 80);
                    ASSERT_NEAR(green(color), expected[1], 80);
                    ASSERT_NEAR(blue(color), expected[2], 80);
                    sums[0] += red(color);
                    sums[1] += green(color);
                    sums[2] += blue(color);
                }
            }
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(sums[c] / pixels, expected[c], 10) << "component " << c;
        }
    }
}

TEST(COlsJpegTest, AGreyscaleFileGivesTheGreyRampOnEveryDisplay)
{
    // One set of bytes serves both displays, so the depth, table and rows must come out the same
    // for each.
    const Bytes bytes = Compress(SolidBlocks(8, JCS_GRAYSCALE));
    for (const int colors : { -1, 256 }) {
        SCOPED_TRACE(colors);
        COlsJpeg::SetDisplayColors(colors);
        Loaded loaded(bytes);
        EXPECT_EQ(loaded.picture.GetBitsPerPixel(), 8);
        decodeWhole(loaded);
        const std::optional<Dib> dib = loaded.picture.GetDib();
        ASSERT_TRUE(dib);
        ASSERT_EQ(dib->colorCount(), 256);
        // With entry i equal to grey i, a pixel's index is its grey level. That lets the rows be
        // compared byte for byte with libjpeg's greyscale output.
        for (int i = 0; i < 256; ++i) {
            const platform::win::RgbQuad quad = dib->color(i);
            ASSERT_TRUE(quad.rgbRed == i && quad.rgbGreen == i && quad.rgbBlue == i)
                << "entry " << i;
        }
        expectDirectRows(loaded.picture, bytes, JCS_GRAYSCALE);
    }
    COlsJpeg::SetDisplayColors(-1);
}

TEST(COlsJpegTest, ACmykFileStopsWithNothingStored)
{
    Loaded loaded(Compress(SolidBlocks(8, JCS_CMYK)));
    COlsJpeg& picture = loaded.picture;
    // Neither the header check nor the allocation refuses CMYK; only the decode step does.
    ASSERT_EQ(picture.IsHeaderValid(), 1);
    ASSERT_EQ(picture.AllocateDib(), 1);
    EXPECT_EQ(picture.DecodeStep(0), 0);
    EXPECT_EQ(picture.GetRowsDecoded(), 0);
    const std::optional<Dib> dib = picture.GetDib();
    ASSERT_TRUE(dib);
    // A new DIB is zero-filled, so a byte other than 0 would mean that a scanline had been stored
    // before the stop.
    for (int y = 0; y < dib->height(); ++y) {
        const std::uint8_t* row = dib->row(y);
        ASSERT_TRUE(std::all_of(row, row + dib->stride(), [](std::uint8_t b) { return b == 0; }))
            << "row " << y;
    }
    EXPECT_EQ(picture.DecodeStep(0), 0) << "the decoder is gone";
}

TEST(COlsJpegTest, ATruncatedFileDecodesToItsFullHeight)
{
    const JpegPicture photo = Photo(160, 96, JCS_RGB);
    for (const bool progressive : { false, true }) {
        const Bytes whole = Compress(photo, { .progressive = progressive });
        // The last size drops just the two bytes of the end marker. The others cut into the file:
        // of 10000 bytes, 4000 and 7000 are kept.
        for (const std::size_t kept :
            { whole.size() * 2 / 5, whole.size() * 7 / 10, whole.size() - 2 }) {
            SCOPED_TRACE(std::string(progressive ? "progressive" : "baseline") + ", bytes kept "
                + std::to_string(kept) + " of " + std::to_string(whole.size()));
            Loaded loaded(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)));
            ASSERT_EQ(loaded.picture.IsHeaderValid(), 1);
            ASSERT_EQ(loaded.picture.AllocateDib(), 1);
            int result = 0;
            EXPECT_NO_THROW(result = loaded.picture.DecodeStep(0));
            EXPECT_EQ(result, 1);
            EXPECT_EQ(loaded.picture.GetRowsDecoded(), 96);
            // A missing end is no failure: the step returns 1 with all 96 rows counted, and only
            // the warnings tell of it.
            EXPECT_GT(loaded.picture.GetWarningCount(), 0) << "the missing end was noticed";
        }
    }
}

// The bytes with the frame's height and width (after an SOF0 marker) set.
Bytes withFrameSize(Bytes bytes, int width, int height)
{
    // Adding to i, and not subtracting from the unsigned size, keeps the test right for fewer than
    // 9 bytes.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            // After the marker come two bytes of length and one of precision, then height and
            // width, high byte first. 65500 is 0xFFDC and is stored as 0xFF, 0xDC.
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<std::uint8_t>(height);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<std::uint8_t>(width);
            return bytes;
        }
    }
    // Reached for a progressive file, for one, whose frame marker is FF C2.
    ADD_FAILURE() << "no SOF0 marker";
    return bytes;
}

TEST(COlsJpegTest, HeadersOfNoDrawablePictureAreRefused)
{
    const Bytes blocks = Compress(SolidBlocks(8, JCS_RGB));
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(58);
    Bytes noise(2000);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The frame 10001 wide is a real file one pixel over the limit; the huge and the empty frame
    // are a good file with its size fields changed.
    const Case cases[] = {
        { "a frame of 65,500 x 65,500", withFrameSize(blocks, 65500, 65500) },
        { "a frame 10001 wide", Compress(Photo(10001, 1, JCS_RGB)) },
        { "a frame of 0 x 0", withFrameSize(blocks, 0, 0) },
        { "no bytes", {} },
        { "random bytes", noise },
        { "a header cut short", Bytes(blocks.begin(), blocks.begin() + 100) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.bytes);
        EXPECT_EQ(loaded.picture.IsHeaderValid(), 0);
        // The later calls are made in spite of the refusal: each must refuse in turn, and no DIB
        // may appear.
        EXPECT_EQ(loaded.picture.AllocateDib(), 0);
        EXPECT_EQ(loaded.picture.DecodeStep(0), 0);
        EXPECT_EQ(loaded.picture.GetDib(), std::nullopt);
    }

    // The largest width allowed, so the limit of 10000 is itself included.
    Loaded widest(Compress(Photo(10000, 1, JCS_RGB)));
    decodeWhole(widest);
    EXPECT_EQ(widest.picture.GetWidth(), 10000);
}

TEST(COlsJpegTest, AFileOfMoreThanFiveHundredScansEndsWithAnError)
{
    const JpegPicture blocks = SolidBlocks(8, JCS_GRAYSCALE);
    // 1 + 63 x 7 = 442 scans: decoded.
    const Bytes within = Compress(blocks, { .scans = test::SingleCoefficientScans(6) });
    Loaded fewer(within);
    decodeWhole(fewer);
    expectDirectRows(fewer.picture, within, JCS_GRAYSCALE);

    // 1 + 63 x 9 = 568 scans: stopped.
    Loaded many(Compress(blocks, { .scans = test::SingleCoefficientScans(8) }));
    // The header says nothing of the number of scans, so the file passes as valid and fails only
    // while decoding.
    ASSERT_EQ(many.picture.IsHeaderValid(), 1);
    ASSERT_EQ(many.picture.AllocateDib(), 1);
    // Catching by hand lets the error's number and text be checked. Unlike the CMYK file, which
    // returns 0, this one throws.
    try {
        many.picture.DecodeStep(0);
        FAIL() << "no error";
    } catch (const CJpegError& error) {
        EXPECT_EQ(error.number(), COlsJpeg::TooManyScans);
        EXPECT_EQ(error.description(), "JPEG file has more than 500 scans");
    }
    EXPECT_EQ(many.picture.DecodeStep(0), 0) << "the decoder is gone";
}

} // namespace

/*
 * Builds BMP files in memory, byte by byte where run-length codes matter, and checks what the
 * picture class makes of them: header verdicts, rows per step, pixels, progressive drawing and
 * still copies. A file description is filled by small helpers, altered by an edit, serialised and
 * handed to a picture through a reader that owns the bytes. Each picture then goes through the
 * same order: header checks, AllocateDib, DecodeStep, and only then pixels or drawing. Rows are
 * counted from the bottom throughout, in the files as in the expectations. One test takes Qt's BMP
 * reader as an independent reference.
 */
#include "control/render/COlsBmp.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/OwnedBytesReader.h"
#include "platform/win/tests/DibFixture.h"
#include "platform/win/tests/PixelCheck.h"
#include "testsupport/TempDir.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace marvik;
using marvik::test::BmpFile;
using marvik::test::EncodeRle4;
using marvik::test::EncodeRle8;
using marvik::test::PackRows;
using marvik::test::WriteBmp;
using platform::com::COLORREF;
using platform::win::Dc;
using platform::win::RgbQuad;
using platform::win::test::blank;
using platform::win::test::drawn;
using platform::win::test::quad;
using platform::win::test::samePixels;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Loaded = test::PictureFromBytes<COlsBmp>;

// Red goes in the low byte, so rgb(10, 20, 30) is 0x1E140A. The true-colour pixel values given to
// PackRows have it the other way round, as 0xRRGGBB.
COLORREF rgb(int red, int green, int blue)
{
    return static_cast<COLORREF>(red | green << 8 | blue << 16);
}

// Four entries, each a colour of its own, entry 0 included.
const std::vector<RgbQuad> Four
    = { quad(10, 20, 30), quad(200, 0, 0), quad(0, 150, 0), quad(0, 0, 250) };

// 256 entries: entry i is (i, 255 - i, i / 2).
std::vector<RgbQuad> ramp()
{
    std::vector<RgbQuad> table;
    for (int i = 0; i < 256; ++i)
        table.push_back(quad(i, 255 - i, i / 2));
    return table;
}

// The count of colours used follows the table. A case that needs the two to disagree changes
// colorsUsed afterwards through edited().
BmpFile file(int width, int height, int bits, std::vector<RgbQuad> table, Bytes pixels)
{
    BmpFile bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = static_cast<std::uint16_t>(bits);
    bmp.table = std::move(table);
    // Counted from bmp.table, since the parameter has been moved from by now.
    bmp.colorsUsed = static_cast<std::uint32_t>(bmp.table.size());
    bmp.pixels = std::move(pixels);
    return bmp;
}

// Run-length files: 8 bits with the four entries, 4 bits with sixteen.
BmpFile runs(int width, int height, int compression, Bytes data)
{
    std::vector<RgbQuad> table = Four;
    // A nibble can name sixteen colours, so entries 4 to 15 are added as (16i, 8i, i). Entry 9 is
    // (144, 72, 9), which the expected pixels spell out as numbers.
    if (compression == 2) {
        for (int i = 4; i < 16; ++i)
            table.push_back(quad(i * 16, i * 8, i));
    }
    BmpFile bmp = file(width, height, compression == 1 ? 8 : 4, table, std::move(data));
    bmp.compression = static_cast<std::uint32_t>(compression);
    return bmp;
}

// Works on its own copy and returns it, so that an altered file can be written as one expression
// inside the case table.
template <typename Edit> BmpFile edited(BmpFile bmp, Edit edit)
{
    edit(bmp);
    return bmp;
}

// An 8-bit 2 x 2 file with three entries: the base of the header edits below.
BmpFile small()
{
    // The first row given is the bottom one: (0, 0) has index 1 and (1, 1) index 0. The fourth
    // colour is left out, which makes the expected colour count 3.
    return file(2, 2, 8, { Four[0], Four[1], Four[2] }, PackRows(8, { { 1, 2 }, { 2, 0 } }));
}

// Shortens the finished file from its end, leaving the header's claims as they were. Dropping more
// bytes than the file has would wrap the unsigned size.
Bytes cut(const BmpFile& bmp, std::size_t dropped)
{
    Bytes bytes = WriteBmp(bmp);
    // Example: four 8-bit rows, 2 wide, take 4 bytes each. Dropping 7 of the 16 leaves two rows
    // and one byte; the third row still counts as decoded, with its second pixel zero.
    bytes.resize(bytes.size() - dropped);
    return bytes;
}

// A pixel, its row counted from the bottom as the DIB stores it.
struct Pixel {
    int x;
    int y;
    COLORREF color;
};

// One file and all that is expected of it. The fields from width on have defaults because a
// refused file is checked only for its names and its refusals.
struct Case {
    const char* name;
    Bytes bytes;
    bool valid;
    const char* compression;
    const char* format;
    int width = 0;
    int height = 0;
    int bits = 0;
    // What GetColorCount reports once the DIB exists, which can differ from the header: a 1-bit
    // file saying 0 gives 2, and one saying 70,000 at 8 bits gives 256.
    int colors = 0;
    // Rows decoded by one DecodeStep(100).
    int rows = 0;
    // Just the telling pixels, not the whole picture; each is compared after the first step.
    std::vector<Pixel> pixels = {};
};

// The names expected of a refused file still depend on its header. Compression 4 is reported as
// not valid, while compression 2 at 8 bits keeps its run-length name although the file is refused.
std::vector<Case> cases()
{
    const char* const plain = "No Compressing";
    const char* const rle = "RunLengthEncoding";
    const char* const notValid = "Not valid";
    const char* const win3 = "Windows 3.x BMP";
    const char* const win1 = "Windows 1.x BMP";
    const char* const unknown = "Not known BMP";
    const COLORREF red = rgb(200, 0, 0);
    const COLORREF green = rgb(0, 150, 0);
    // Index 0 has a colour of its own rather than black, so a pixel that no run has written is
    // recognised by this value.
    const COLORREF zero = rgb(10, 20, 30);
    const COLORREF blue = rgb(0, 0, 250);

    // In run-length data a pair is a count and a value; a count of 0 starts a code: 0 ends the
    // line, 1 the picture, 2 is a delta, and 3 or more an absolute run. In the first such case two
    // pixels of index 3 fill columns 0 and 1, the delta (1, 1) leads to column 3 of row 1, and one
    // pixel of index 1 lands there. Carrying into the next row counts padded rows: 3 pixels at 8
    // bits take 4 bytes, so column 2 plus 3 gives position 5, which is column 1 of row 1.
    std::vector<Case> list = {
        // Headers as the format has them.
        { "an 8-bit file", WriteBmp(small()), true, plain, win3, 2, 2, 8, 3, 2,
            { { 0, 0, red }, { 1, 0, green }, { 0, 1, green }, { 1, 1, zero } } },
        { "XX in place of BM", WriteBmp(edited(small(), [](BmpFile& b) { b.signature = "XX"; })),
            true, plain, win3, 2, 2, 8, 3, 2, { { 1, 0, green } } },
        { "a 12-byte header with 256 three-byte entries",
            WriteBmp(edited(file(2, 2, 8, ramp(), PackRows(8, { { 0, 255 }, { 128, 7 } })),
                [](BmpFile& b) { b.headerSize = 12; })),
            true, plain, win1, 2, 2, 8, 256, 2,
            { { 0, 0, rgb(0, 255, 0) }, { 1, 0, rgb(255, 0, 127) }, { 0, 1, rgb(128, 127, 64) },
                { 1, 1, rgb(7, 248, 3) } } },
        { "24 bits, 3 wide: rows of 12 bytes",
            WriteBmp(file(3, 2, 24, {},
                PackRows(24, { { 0x102030, 0x405060, 0x708090 }, { 0xA0B0C0, 0xD0E0F0, 0x0A0B0C } }))),
            true, plain, win3, 3, 2, 24, 0, 2,
            { { 2, 0, rgb(0x70, 0x80, 0x90) }, { 0, 1, rgb(0xA0, 0xB0, 0xC0) },
                { 2, 1, rgb(0x0A, 0x0B, 0x0C) } } },
        { "a 1-bit file without colours used",
            WriteBmp(edited(file(10, 1, 1, { Four[0], Four[3] },
                                PackRows(1, { { 0, 1, 0, 0, 0, 0, 0, 0, 0, 1 } })),
                [](BmpFile& b) { b.colorsUsed = 0; })),
            true, plain, win3, 10, 1, 1, 2, 1, { { 0, 0, zero }, { 9, 0, blue } } },
        { "a 24-bit file with a table of 2", WriteBmp(file(1, 1, 24, { Four[1], Four[2] },
                                                PackRows(24, { { 0x445566 } }))),
            true, plain, win3, 1, 1, 24, 2, 1, { { 0, 0, rgb(0x44, 0x55, 0x66) } } },
        { "a top-down file", WriteBmp(edited(small(), [](BmpFile& b) { b.height = -2; })), false,
            plain, win3 },
        { "a 108-byte header", WriteBmp(edited(small(), [](BmpFile& b) { b.headerSize = 108; })),
            false, plain, unknown },

        // Run-length codes.
        { "RLE8: a delta leaves index 0",
            WriteBmp(runs(4, 3, 1, { 2, 3, 0, 2, 1, 1, 1, 1, 0, 1 })), true, rle, win3, 4, 3, 8, 4,
            3, { { 1, 0, blue }, { 2, 0, zero }, { 3, 0, zero }, { 2, 1, zero }, { 3, 1, red } } },
        { "RLE4: an absolute run of 5 takes 3 bytes and a pad",
            WriteBmp(runs(8, 1, 2, { 0, 5, 0x12, 0x34, 0x50, 0, 2, 0x93, 0, 1 })), true, rle, win3,
            8, 1, 4, 16, 1,
            { { 0, 0, red }, { 1, 0, green }, { 3, 0, rgb(64, 32, 4) }, { 4, 0, rgb(80, 40, 5) },
                { 5, 0, rgb(144, 72, 9) }, { 6, 0, blue }, { 7, 0, zero } } },
        { "RLE8: an absolute run of 3 and its pad",
            WriteBmp(runs(5, 1, 1, { 0, 3, 1, 2, 3, 0, 2, 1, 0, 1 })), true, rle, win3, 5, 1, 8, 4, 1,
            { { 0, 0, red }, { 2, 0, blue }, { 3, 0, red }, { 4, 0, red } } },
        { "RLE4: a run alternates its nibbles from the column",
            WriteBmp(runs(6, 1, 2, { 1, 0x11, 5, 0x23, 0, 1 })), true, rle, win3, 6, 1, 4, 16, 1,
            { { 0, 0, red }, { 1, 0, green }, { 2, 0, blue }, { 3, 0, green }, { 5, 0, green } } },
        { "a delta past the row's end carries into the next row",
            WriteBmp(runs(3, 2, 1, { 2, 1, 0, 2, 3, 0, 1, 3, 0, 1 })), true, rle, win3, 3, 2, 8, 4, 2,
            { { 1, 0, red }, { 2, 0, zero }, { 0, 1, zero }, { 1, 1, blue } } },
        { "a run past the row's end carries into the next row",
            WriteBmp(runs(3, 3, 1, { 6, 1, 0, 0, 1, 3, 0, 1 })), true, rle, win3, 3, 3, 8, 4, 3,
            { { 2, 0, red }, { 0, 1, red }, { 1, 1, red }, { 2, 1, zero }, { 0, 2, blue } } },

        // Depths, sides and compressions that nothing can draw or decode: refused.
        { "0 bits", WriteBmp(edited(small(), [](BmpFile& b) { b.bits = 0; })), false, plain, win3 },
        { "2 bits", WriteBmp(edited(small(), [](BmpFile& b) { b.bits = 2; })), false, plain, win3 },
        { "7 bits", WriteBmp(edited(small(), [](BmpFile& b) { b.bits = 7; })), false, plain, win3 },
        { "33 bits", WriteBmp(edited(small(), [](BmpFile& b) { b.bits = 33; })), false, plain,
            win3 },
        { "width 0", WriteBmp(edited(small(), [](BmpFile& b) { b.width = 0; })), false, plain,
            win3 },
        { "height 0", WriteBmp(edited(small(), [](BmpFile& b) { b.height = 0; })), false, plain,
            win3 },
        { "width 10001", WriteBmp(edited(small(), [](BmpFile& b) { b.width = 10001; })), false,
            plain, win3 },
        { "width 10000", WriteBmp(edited(small(), [](BmpFile& b) { b.width = 10000; })), true,
            plain, win3, 10000, 2, 8, 3, 1 },
        { "compression 1 at 24 bits",
            WriteBmp(edited(small(), [](BmpFile& b) { b.bits = 24, b.compression = 1; })), false,
            rle, win3 },
        { "compression 2 at 8 bits", WriteBmp(edited(small(), [](BmpFile& b) { b.compression = 2; })),
            false, rle, win3 },
        { "compression 4", WriteBmp(edited(small(), [](BmpFile& b) { b.compression = 4; })), false,
            notValid, win3 },
        { "compression 5", WriteBmp(edited(small(), [](BmpFile& b) { b.compression = 5; })), false,
            notValid, win3 },

        // Bit fields: the standard masks decode, 5-6-5 narrowed to the DIB's 5-5-5.
        { "bit fields 5-5-5",
            WriteBmp(edited(file(2, 1, 16, {}, PackRows(16, { { 0x7C00, 0x03FF } })),
                [](BmpFile& b) { b.compression = 3, b.masks = { 0x7C00, 0x03E0, 0x001F }; })),
            true, plain, win3, 2, 1, 16, 0, 1, { { 0, 0, rgb(255, 0, 0) }, { 1, 0, rgb(0, 255, 255) } } },
        { "bit fields 5-6-5",
            WriteBmp(edited(file(4, 1, 16, {}, PackRows(16, { { 0xF800, 0x07E0, 0x001F, 0x8410 } })),
                [](BmpFile& b) { b.compression = 3, b.masks = { 0xF800, 0x07E0, 0x001F }; })),
            true, plain, win3, 4, 1, 16, 0, 1,
            { { 0, 0, rgb(255, 0, 0) }, { 1, 0, rgb(0, 255, 0) }, { 2, 0, rgb(0, 0, 255) },
                { 3, 0, rgb(132, 132, 132) } } },
        { "bit fields 8-8-8",
            WriteBmp(edited(file(1, 1, 32, {}, PackRows(32, { { 0x123456 } })),
                [](BmpFile& b) { b.compression = 3, b.masks = { 0xFF0000, 0xFF00, 0xFF }; })),
            true, plain, win3, 1, 1, 32, 0, 1, { { 0, 0, rgb(0x12, 0x34, 0x56) } } },
        { "bit fields with other masks",
            WriteBmp(edited(file(1, 1, 16, {}, PackRows(16, { { 0x0F00 } })),
                [](BmpFile& b) { b.compression = 3, b.masks = { 0x0F00, 0x00F0, 0x000F }; })),
            false, plain, win3 },
        { "bit fields at 24 bits",
            WriteBmp(edited(file(1, 1, 24, {}, PackRows(24, { { 0x123456 } })),
                [](BmpFile& b) { b.compression = 3, b.masks = { 0xFF0000, 0xFF00, 0xFF }; })),
            false, plain, win3 },

        // Colour tables longer than the depth indexes: the DIB keeps 256, the pixels follow all.
        { "colours used 70,000",
            WriteBmp(edited(file(2, 1, 8, {}, PackRows(8, { { 5, 255 } })),
                [](BmpFile& b) {
                    // All 70,000 entries are really written, 280,000 bytes of them, with the
                    // pixels behind. A reader that stopped after 256 entries would take (1, 2, 3)
                    // table bytes for the pixel indices 5 and 255.
                    b.table = ramp();
                    b.table.resize(70000, quad(1, 2, 3));
                    b.colorsUsed = 70000;
                })),
            true, plain, win3, 2, 1, 8, 256, 1, { { 0, 0, rgb(5, 250, 2) }, { 1, 0, rgb(255, 0, 127) } } },

        // Runs and deltas that leave the picture stop at its last row.
        { "a delta past the last row", WriteBmp(runs(4, 3, 1, { 2, 1, 0, 2, 0, 255, 4, 2 })), true,
            rle, win3, 4, 3, 8, 4, 3, { { 1, 0, red }, { 0, 2, zero } } },
        { "a run past the last row", WriteBmp(runs(4, 2, 1, { 0, 0, 255, 3, 255, 3, 0, 1 })), true,
            rle, win3, 4, 2, 8, 4, 2, { { 0, 0, zero }, { 0, 1, blue }, { 3, 1, blue } } },
        { "an absolute run past the last row",
            WriteBmp(runs(2, 1, 1, { 0, 7, 1, 2, 3, 1, 2, 3, 1, 0 })), true, rle, win3, 2, 1, 8, 4,
            1, { { 0, 0, red }, { 1, 0, green } } },
        { "a 4-bit run past the last row", WriteBmp(runs(3, 2, 2, { 255, 0x12, 255, 0x12 })), true,
            rle, win3, 3, 2, 4, 16, 2, { { 0, 0, red }, { 1, 1, green } } },

        // Files cut short: uncompressed rows stop where the data does (the rest zero); run-length
        // data reads zeros, ends of lines, up to the last row.
        { "an uncompressed file cut after two rows",
            cut(file(2, 4, 8, Four, PackRows(8, { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 3, 3 } })), 8),
            true, plain, win3, 2, 4, 8, 4, 2, { { 0, 1, green }, { 0, 2, zero } } },
        { "an uncompressed file cut inside a row",
            cut(file(2, 4, 8, Four, PackRows(8, { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 3, 3 } })), 7),
            true, plain, win3, 2, 4, 8, 4, 3, { { 0, 2, blue }, { 1, 2, zero } } },
        { "a run-length file cut after its second row",
            cut(runs(2, 4, 1, { 2, 1, 0, 0, 2, 2, 0, 0, 2, 3, 0, 0, 2, 3, 0, 1 }), 8), true, rle,
            win3, 2, 4, 8, 4, 4, { { 1, 1, green }, { 0, 2, zero }, { 1, 3, zero } } },
        { "a header cut short", cut(small(), 50), false, plain, win3 },
    };
    return list;
}

TEST(COlsBmpTest, HeadersRowsAndRunsDecodeIntoTheDib)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto loaded = std::make_unique<Loaded>(c.bytes);
        COlsBmp& picture = loaded->picture;
        EXPECT_EQ(picture.GetCompressionName(), c.compression);
        EXPECT_EQ(picture.GetFormatName(), c.format);
        EXPECT_EQ(picture.GetFlagsText(), "-No-");
        EXPECT_EQ(picture.GetClassName(), std::string("COlsBmp"));
        // These two are asserted because the rest of the loop relies on the verdict. A failure
        // ends the test, so later cases are not run.
        ASSERT_EQ(picture.IsHeaderValid(), c.valid ? 1 : 0);
        ASSERT_EQ(picture.IsValid(), c.valid ? 1 : 0);
        // Refusal has to hold at each later call too: no DIB is made and a step reports 0, even
        // when the caller ignores the verdict.
        if (!c.valid) {
            EXPECT_EQ(picture.AllocateDib(), 0);
            EXPECT_EQ(picture.DecodeStep(100), 0);
            continue;
        }
        // The sizes are compared before AllocateDib, so they must come from the header alone.
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(picture.GetHeight(), c.height);
        EXPECT_EQ(picture.GetScreenWidth(), c.width);
        EXPECT_EQ(picture.GetScreenHeight(), c.height);
        ASSERT_EQ(picture.AllocateDib(), 1);
        EXPECT_EQ(picture.GetBitsPerPixel(), c.bits);
        EXPECT_EQ(picture.GetColorCount(), c.colors);
        // The optional is asserted before it is dereferenced below.
        const std::optional<platform::win::Dib> dib = picture.GetDib();
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib->bitCount(), c.bits);
        // Rows are padded to 4 bytes: 3 pixels of 24 bits are 9 bytes and give a stride of 12.
        EXPECT_EQ(
            static_cast<std::int64_t>(dib->stride()), platform::win::dibStride(c.width, c.bits));

        // A step of 100 asks for every row, yet it returns 1 even where the data ends early. Only
        // the row count tells the difference, for instance 2 of 4 rows.
        EXPECT_EQ(picture.DecodeStep(100), 1);
        EXPECT_EQ(picture.GetRowsDecoded(), c.rows);
        // Must come before the second step, so that the pixels seen are those the first one left.
        for (const Pixel& pixel : c.pixels) {
            EXPECT_EQ(picture.GetPixelColor(pixel.x, pixel.y), pixel.color)
                << "pixel " << pixel.x << ", " << pixel.y;
        }
        // A picture whose data has ended is complete at the next step; its stream is read to
        // the end.
        EXPECT_EQ(picture.DecodeStep(100), 1);
        EXPECT_EQ(picture.GetPercentDecoded(), 100);
        EXPECT_EQ(loaded->reader.Left(), 0u);
        EXPECT_EQ(picture.DecodeStep(100), 1) << "a complete picture stays complete";
    }
}

// An 8-bit picture 3 wide whose row y holds the value y.
BmpFile rowsOfTheirNumber(int height, bool runLength)
{
    // The same rows are built twice because EncodeRle8 takes 8-bit indices and PackRows 32-bit
    // values. The row number has to fit a byte, so heights up to 256 keep the rows distinct.
    std::vector<std::vector<std::uint8_t>> indices;
    std::vector<std::vector<std::uint32_t>> values;
    for (int y = 0; y < height; ++y) {
        indices.push_back(std::vector<std::uint8_t>(3, static_cast<std::uint8_t>(y)));
        values.push_back(std::vector<std::uint32_t>(3, static_cast<std::uint32_t>(y)));
    }
    BmpFile bmp = file(3, height, 8, ramp(), runLength ? EncodeRle8(indices) : PackRows(8, values));
    // Has to agree with the encoding chosen above, since file() leaves the compression alone.
    bmp.compression = runLength ? 1 : 0;
    return bmp;
}

// Both encodings must advance by the same number of rows per step, although a run-length row has
// no fixed size in the file.
TEST(COlsBmpTest, EachStepDecodesItsShareOfTheRows)
{
    for (const bool runLength : { false, true }) {
        SCOPED_TRACE(runLength ? "run-length" : "uncompressed");
        Loaded loaded(WriteBmp(rowsOfTheirNumber(20, runLength)));
        COlsBmp& picture = loaded.picture;
        ASSERT_EQ(picture.AllocateDib(), 1);
        // Read before any step, as the first one replaces an unset mode.
        EXPECT_EQ(picture.GetDrawMode(), COlsPicture::ModeUnset);
        for (int step = 1; step <= 10; ++step) {
            ASSERT_EQ(picture.DecodeStep(10), 1);
            // Ten percent of 20 rows is 2. After step 3 there are 6 rows and 30 percent, and the
            // last of them, row 5, shows ramp entry 5, which is (5, 250, 2).
            EXPECT_EQ(picture.GetRowsDecoded(), 2 * step);
            EXPECT_EQ(picture.GetPercentDecoded(), 10 * step);
            // The last row decoded holds its number; the next is still empty.
            EXPECT_EQ(picture.GetPixelColor(2, 2 * step - 1),
                rgb(2 * step - 1, 256 - 2 * step, (2 * step - 1) / 2));
        }
        EXPECT_EQ(picture.GetDrawMode(), COlsPicture::ModeNormal) << "set by the first step";
    }
    // A new picture is needed, because the one in the loop is already complete.
    Loaded stepZero(WriteBmp(rowsOfTheirNumber(20, false)));
    ASSERT_EQ(stepZero.picture.AllocateDib(), 1);
    stepZero.picture.DecodeStep(0);
    EXPECT_EQ(stepZero.picture.GetRowsDecoded(), 2) << "a step of 0 counts as 10";
}

// A 4 x 4 picture, a colour a pixel, half decoded (its bottom half), drawn into an 8 x 8 rectangle
// at (2, 2): in mode 1 the rows land at their place, in mode 2 at the top.
TEST(COlsBmpTest, ProgressiveDrawingPlacesTheBottomRowsByMode)
{
    std::vector<std::vector<std::uint32_t>> values; // bottom-up
    for (int y = 0; y < 4; ++y) {
        // Red grows with x and green with y, so a shifted, mirrored or swapped pixel shows up. The
        // pixel at x 1, y 2 is (80, 140, 99).
        values.emplace_back();
        for (int x = 0; x < 4; ++x)
            values.back().push_back(
                static_cast<std::uint32_t>((60 * x + 20) << 16 | (60 * y + 20) << 8 | 99));
    }
    const Bytes bytes = WriteBmp(file(4, 4, 24, {}, PackRows(24, values)));
    struct ModeCase {
        int mode;
        // Where the band of the two decoded rows starts.
        int top;
    };
    // The 4 rows are stretched to 8, so two decoded rows make a band 4 high. At its place at the
    // bottom it starts at 10 - 4 = 6; at the top it starts at 2.
    for (const ModeCase& c : { ModeCase { 1, 6 }, ModeCase { 2, 2 } }) {
        SCOPED_TRACE(c.mode);
        Loaded loaded(bytes);
        COlsBmp& picture = loaded.picture;
        // Chosen before the first step, which would otherwise settle on the normal mode.
        picture.SetDrawMode(c.mode);
        ASSERT_EQ(picture.AllocateDib(), 1);
        // The arguments are left, top, right and bottom, not a size: the rectangle is 8 x 8.
        picture.SetDestRect(2, 2, 10, 10);
        ASSERT_EQ(picture.DecodeStep(50), 1);
        ASSERT_EQ(picture.GetRowsDecoded(), 2);
        EXPECT_EQ(picture.GetProgressRect(), (platform::base::Rect { 2, c.top, 10, c.top + 4 }));
        // Starts blank, so that anything drawn outside the band makes the comparison fail.
        QImage expected = blank(12, 12);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const std::uint32_t value
                    = values[static_cast<std::size_t>(1 - y / 2)][static_cast<std::size_t>(x / 2)];
                expected.setPixelColor(2 + x, c.top + y, QColor::fromRgb(value));
            }
        }
        const QImage image
            = drawn(12, 12, [&](Dc& dc) { EXPECT_EQ(picture.DrawProgressive(dc), 1); });
        EXPECT_TRUE(samePixels(image, expected, "bmp mode " + std::to_string(c.mode)));

        // The other half arrives, and the band must grow to the whole rectangle in both modes.
        ASSERT_EQ(picture.DecodeStep(50), 1);
        EXPECT_EQ(picture.GetProgressRect(), (platform::base::Rect { 2, 2, 10, 10 }))
            << "all rows: the whole rectangle";
    }
}

// Pictures of every depth Qt's reader also reads, with pixels and tables from a fixed seed.
TEST(COlsBmpTest, PixelsMatchQtsReader)
{
    // One generator feeds every table and picture in turn, so adding or reordering cases changes
    // the data of those after it. The comparison does not mind, as both readers get the same
    // bytes.
    std::mt19937 random(58);
    const auto table = [&](int entries) {
        std::vector<RgbQuad> colors;
        for (int i = 0; i < entries; ++i)
            colors.push_back(quad(random() & 0xFF, random() & 0xFF, random() & 0xFF));
        return colors;
    };
    // Indices that repeat in runs, as pictures have them.
    const auto indices = [&](int width, int height, int colors) {
        std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(height));
        for (std::vector<std::uint8_t>& row : rows) {
            // A run is 1 to 9 pixels, cut to the room left, so each pass adds something and the
            // row ends exactly at the width. With 35 of 37 filled, a run of 6 becomes 2.
            while (row.size() < static_cast<std::size_t>(width)) {
                const auto value = static_cast<std::uint8_t>(random() % colors);
                row.insert(
                    row.end(), std::min<std::size_t>(1 + random() % 9, width - row.size()), value);
            }
        }
        return rows;
    };
    // Lets one index generator serve both writers: the run-length encoders take bytes, PackRows
    // takes 32-bit values.
    const auto widen = [](const std::vector<std::vector<std::uint8_t>>& rows) {
        std::vector<std::vector<std::uint32_t>> values;
        for (const auto& row : rows)
            values.emplace_back(row.begin(), row.end());
        return values;
    };
    // The mask keeps the top byte of a 32-bit pixel at zero, leaving 0xRRGGBB.
    const auto trueColor = [&](int width, int height) {
        std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(height));
        for (auto& row : rows) {
            for (int x = 0; x < width; ++x)
                row.push_back(random() & 0xFFFFFF);
        }
        return rows;
    };
    // An odd width makes rows end inside a byte and need padding: 37 pixels take 5 bytes at 1 bit,
    // padded to 8, and 111 bytes at 24 bits, padded to 112.
    const int width = 37;
    const int height = 23;
    struct QtCase {
        const char* name;
        BmpFile bmp;
    };
    const QtCase cases[] = {
        { "1 bit",
            file(width, height, 1, table(2), PackRows(1, widen(indices(width, height, 2)))) },
        { "4 bits",
            file(width, height, 4, table(16), PackRows(4, widen(indices(width, height, 16)))) },
        { "8 bits",
            file(width, height, 8, table(256), PackRows(8, widen(indices(width, height, 256)))) },
        { "24 bits", file(width, height, 24, {}, PackRows(24, trueColor(width, height))) },
        { "32 bits", file(width, height, 32, {}, PackRows(32, trueColor(width, height))) },
        { "run-length 8 bits",
            edited(file(width, height, 8, table(256), EncodeRle8(indices(width, height, 256))),
                [](BmpFile& b) { b.compression = 1; }) },
        { "run-length 4 bits",
            edited(file(width, height, 4, table(16), EncodeRle4(indices(width, height, 16))),
                [](BmpFile& b) { b.compression = 2; }) },
    };
    for (const QtCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = WriteBmp(c.bmp);
        QImage qt;
        // Asserted, since without Qt's image there is nothing to compare with. Naming the format
        // keeps Qt from choosing another reader by content.
        ASSERT_TRUE(qt.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"));
        Loaded loaded(bytes);
        ASSERT_EQ(loaded.picture.AllocateDib(), 1);
        ASSERT_EQ(loaded.picture.DecodeStep(100), 1);
        ASSERT_EQ(loaded.picture.GetPercentDecoded(), 100);
        // Drawn at its own size, so no scaling can blur a difference between single pixels.
        const QImage ours = drawn(width, height, [&](Dc& dc) {
            EXPECT_EQ(loaded.picture.DrawAll(dc, 0, 0, width, height, nullptr), 1);
        });
        // Qt gives indexed images for files with a colour table; converting them puts both sides
        // in the same pixel format.
        EXPECT_TRUE(samePixels(
            ours, qt.convertToFormat(QImage::Format_RGB32), std::string("bmp ") + c.name));
    }
}

// Supplies the temporary directory and writeFile, which the name constructor needs as it opens a
// real path.
class COlsBmpFileTest : public testsupport::TempDirTest { };

TEST_F(COlsBmpFileTest, TheNameConstructorOpensTheFileAndAnEmptyNameLeavesThePictureEmpty)
{
    const Bytes bytes = WriteBmp(small());
    const std::string path
        = writeFile("small.bmp", std::string(bytes.begin(), bytes.end())).string();
    COlsBmp named(path);
    EXPECT_EQ(named.IsValid(), 1);
    // The stream covers the whole file, headers included, not just the pixel data.
    EXPECT_EQ(named.GetStreamLength(), bytes.size());
    ASSERT_EQ(named.AllocateDib(), 1);
    ASSERT_EQ(named.DecodeStep(100), 1);
    // Column 1 of the bottom row has index 2, the green entry.
    EXPECT_EQ(named.GetPixelColor(1, 0), rgb(0, 150, 0));

    // No such file was written. The constructor does not report the failure; it shows in IsValid
    // and in the refused DIB.
    COlsBmp missing((dir() / "missing.bmp").string());
    EXPECT_EQ(missing.IsValid(), 0);
    EXPECT_EQ(missing.AllocateDib(), 0);

    // The braces matter: with parentheses around std::string() this would declare a function
    // instead of a picture.
    COlsBmp emptyName { std::string() };
    COlsBmp forCopies;
    // An empty name and no arguments at all must leave the same state, in which each call below is
    // harmless and reports 0.
    for (COlsBmp* empty : { &emptyName, &forCopies }) {
        EXPECT_EQ(empty->IsValid(), 0);
        EXPECT_EQ(empty->IsHeaderValid(), 0);
        EXPECT_EQ(empty->GetFormatName(), "Not known BMP");
        EXPECT_EQ(empty->AllocateDib(), 0);
        EXPECT_EQ(empty->DecodeStep(100), 0);
    }

    // The empty picture a still copy is made in.
    COlsBmp copy;
    // Copied after the source is fully decoded. The copy then has its pixels and 100 percent
    // without an AllocateDib or DecodeStep of its own.
    ASSERT_EQ(copy.CopyFrom(named), 1);
    EXPECT_EQ(copy.GetPercentDecoded(), 100);
    EXPECT_EQ(copy.GetPixelColor(1, 0), rgb(0, 150, 0));
    EXPECT_EQ(copy.GetClassName(), std::string("COlsBmp"));

    // The cast picks the reader constructor by type; a null reader must give an invalid picture,
    // not a crash.
    COlsBmp noSource(static_cast<platform::base::IByteReader*>(nullptr));
    EXPECT_EQ(noSource.IsValid(), 0);
}

} // namespace

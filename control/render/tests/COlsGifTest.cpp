/*
 * Builds small GIF files from their parts, decodes each and compares the fields, colour tables and
 * pixel indices with values written out by hand. A frame's descriptor and codes make a body, File
 * puts the header, global table and trailer around it, and each entry of the case table pairs the
 * finished bytes with the frames they must give. One loop then walks the table, so a new case
 * needs no new code. The last test does no decoding: it allocates two frames and watches the
 * memory budget they share.
 */
#include "control/render/COlsGif.h"
#include "control/render/CPictureBudget.h"
#include "control/render/tests/GifBytes.h"
#include "control/render/tests/GifFrames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace marvik::test::gif;
using marvik::COlsGif;
using marvik::test::DecodedGif;
using marvik::test::DecodeGif;
using marvik::test::EntryAt;
using marvik::test::IndexAt;
using platform::com::COLORREF;
using namespace std::string_literals;

namespace {

constexpr COLORREF Ref(int red, int green, int blue)
{
    // Red goes in the low byte and blue in the third: Ref(255, 0, 204) is 0xCC00FF. The channels
    // must be 0 to 255, or they spill into one another.
    return static_cast<COLORREF>(red | green << 8 | blue << 16);
}

// White comes first so that entry 0 differs from the black that fills unused entries. The files
// with a table of one bit take only the first two, white and red.
const std::vector<Color> Four = { { 255, 255, 255 }, { 255, 0, 0 }, { 0, 128, 0 }, { 0, 0, 255 } };
const COLORREF White = Ref(255, 255, 255);
const COLORREF Red = Ref(255, 0, 0);
// The colour a transparent entry gets when the table does not hold it already. If it does, the
// next one tried is (255, 0, 204).
const COLORREF Magenta = Ref(255, 0, 255);

// A GIF89a file of the given screen with the four-colour global table.
std::string File(int width, int height, const std::string& body)
{
    // The 2 in the header and in the table is the number of bits of an index, so both mean four
    // entries and must agree. The body has to bring its own descriptors, since it goes in
    // unchanged between the table and the closing ";".
    return Header("89a", width, height, 2) + Table(2, Four) + body + ";";
}

// A 4 x 2 frame of the four colours, forwards then backwards.
const std::vector<int> FourByTwo = { 0, 1, 2, 3, 3, 2, 1, 0 };
std::string PlainFrame()
{
    // The second row mirrors the first, so rows in the wrong order show: the top left pixel is 0
    // and the one below it 3.
    return Descriptor(0, 0, 4, 2) + Pixels(2, FourByTwo);
}

// Row y of a 2-wide interlaced frame holds the value y; rows in pass order.
std::string InterlacedRows(int height, int flags = Interlaced)
{
    // With flags of 0 the rows are still stored in pass order but the file no longer says so. The
    // decoder then places them as they come: four rows stored as 0, 2, 1, 3 appear in just that
    // order from the top.
    std::vector<int> pixels;
    // Start and step of each pass. A pass that starts below the last row adds nothing: with 4 rows
    // the first gives row 0, the second none, the third row 2 and the last rows 1 and 3.
    for (const auto& [start, step] : { std::pair { 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } }) {
        for (int y = start; y < height; y += step)
            pixels.insert(pixels.end(), { y, y });
    }
    // The size field of 2 in the flags means 2 to the power 3, or 8 entries, which is why the
    // table and the pixels are written with 3 bits. The values are row numbers, so the height must
    // not go above 8. The local table also makes index 7 a valid transparent index, which the four
    // global colours would not.
    return Descriptor(0, 0, 2, height, flags | LocalTable | 2) + Table(3, {}) + Pixels(3, pixels);
}

struct Pixel {
    // The index is the one stored in the DIB, after any masking to its depth, and not always the
    // one in the file.
    int x, y, index; // y from the top
};

// A table entry by its place in the DIB, which can lie past the file's own table: with four
// colours in the file, entry 4 of the 16 must be black.
struct Entry {
    int index;
    COLORREF color;
};

// What one decoded frame must look like. The defaults are those of the plain 4 x 2 frame, so a
// case names only the fields that differ.
struct Frame {
    // The depth is the smallest of 1, 4 and 8 bits that holds the file's table: 2 colours take 1
    // bit, 4 take 4 bits with 16 entries, 32 take 8 bits with 256. Values too large keep their low
    // bits: at 4 bits 31 becomes 15 and 16 becomes 0, and at 1 bit 3 becomes 1 and 2 becomes 0.
    int width = 4, height = 2, bits = 4, colors = 16;
    // Samples and not the whole picture. Pixels and entries not listed are not compared, so an
    // empty list checks nothing.
    std::vector<Pixel> pixels {};
    std::vector<Entry> entries {};
    // Empty means the frame must report no transparency, as for index 2 in a table of two colours.
    std::optional<COLORREF> transparent {};
    const char* flags = "-No-";
    // The delay is in milliseconds, ten times the number in the file.
    int delay = 0, disposal = 0;
    int left = 0, top = 0;
};

// The four colours, forwards then backwards.
const Frame FourColours
    = { .pixels = { { 0, 0, 0 }, { 1, 0, 1 }, { 3, 0, 3 }, { 0, 1, 3 }, { 3, 1, 0 } },
          .entries = { { 0, White }, { 1, Red }, { 4, 0 } } };

// A whole file and what it must give. The name is what a failure prints to tell the cases apart.
struct Case {
    const char* name;
    std::string bytes;
    // Speaks of the header alone. A good header can still come with no frames, for example when
    // the first frame is 10001 wide, has a side of 0 or has no colour table.
    bool headerValid;
    const char* format;
    // 1 when the file has no looping block or has one of the wrong size. A count in the file is
    // taken as it stands, with 0 for endless.
    int loopCount;
    // In file order. Empty means that not even the first frame can be decoded. Damaged pixel data
    // does not empty the list: such a frame is completed, and the next one is still expected after
    // it.
    std::vector<Frame> frames;
};

// Must stay below the vectors and frames it uses, since these are built at program start in the
// order they are written. Two cases need the LZW codes worked out; with 2 bits, 4 clears, 5 ends
// and 6 is the first free code. In 4, 1, 7, 6, 5 the 7 is above the free 6, so it gives 1 1, which
// is stored as 6 and then repeated: five pixels. In 4, 1, 6, 6, 7, 5 the strings are 1, 2, 2 and 3
// long, eight pixels for a frame of four, and the surplus is dropped.
const Case Cases[] = {
    // The header: found after junk, its version known.
    { "a plain frame", File(4, 2, PlainFrame()), true, "CompuServe GIF89a", 1, { FourColours } },
    { "100 junk bytes before the signature",
        std::string(100 - 4, '.') + "GI-F" + File(4, 2, PlainFrame()), true, "CompuServe GIF89a", 1,
        { FourColours } },
    { "GIF87a", Header("87a", 4, 2, 2) + Table(2, Four) + PlainFrame() + ";", true,
        "CompuServe GIF87a", 1, { FourColours } },
    { "GIF88a is no known version", Header("88a", 4, 2, 2) + Table(2, Four) + PlainFrame() + ";",
        false, "Not known GIF", 1, {} },
    { "no signature at all", std::string(40, 'G') + "IG", false, "Not known GIF", 1, {} },

    // Table sizes and the depths they give; 1- and 4-bit rows packed from the high bits.
    { "2 colours: 1 bit",
        Header("89a", 9, 1, 1) + Table(1, Four) + Descriptor(0, 0, 9, 1)
            + Pixels(2, { 1, 0, 1, 1, 0, 0, 1, 0, 1 }) + ";",
        true, "CompuServe GIF89a", 1,
        { { .width = 9,
            .height = 1,
            .bits = 1,
            .colors = 2,
            .pixels = { { 0, 0, 1 }, { 1, 0, 0 }, { 7, 0, 0 }, { 8, 0, 1 } },
            .entries = { { 1, Red } } } } },
    { "2 colours with codes of the smallest size",
        Header("89a", 3, 1, 1) + Table(1, Four) + Descriptor(0, 0, 3, 1) + Pixels(1, { 1, 0, 1 })
            + ";",
        true, "CompuServe GIF89a", 1,
        { { .width = 3,
            .height = 1,
            .bits = 1,
            .colors = 2,
            .pixels = { { 0, 0, 1 }, { 1, 0, 0 }, { 2, 0, 1 } } } } },
    { "32 colours: 8 bits and 256 entries",
        Header("89a", 3, 1, 5) + Table(5, { { 1, 2, 3 } }) + Descriptor(0, 0, 3, 1)
            + Pixels(5, { 31, 0, 17 }) + ";",
        true, "CompuServe GIF89a", 1,
        { { .width = 3,
            .height = 1,
            .bits = 8,
            .colors = 256,
            .pixels = { { 0, 0, 31 }, { 1, 0, 0 }, { 2, 0, 17 } },
            .entries = { { 0, Ref(1, 2, 3) }, { 255, 0 } } } } },
    { "values beyond a 1-bit depth are masked",
        Header("89a", 4, 1, 1) + Table(1, Four) + Descriptor(0, 0, 4, 1) + Pixels(2, { 0, 3, 0, 2 })
            + ";",
        true, "CompuServe GIF89a", 1,
        { { .width = 4,
            .height = 1,
            .bits = 1,
            .colors = 2,
            .pixels = { { 0, 0, 0 }, { 1, 0, 1 }, { 2, 0, 0 }, { 3, 0, 0 } } } } },
    { "values beyond a 4-bit depth are masked",
        File(4, 2, Descriptor(0, 0, 3, 1) + Pixels(5, { 0, 31, 16 })), true, "CompuServe GIF89a", 1,
        { { .width = 3, .height = 1, .pixels = { { 0, 0, 0 }, { 1, 0, 15 }, { 2, 0, 0 } } } } },
    { "a local table instead of a global one",
        Header("89a", 4, 2, 0) + Descriptor(1, 2, 4, 2, LocalTable | 1) + Table(2, Four)
            + Pixels(2, FourByTwo) + ";",
        true, "CompuServe GIF89a", 1,
        { { FourColours.width, 2, 4, 16, FourColours.pixels, FourColours.entries, {}, "-No-", 0, 0,
            1, 2 } } },
    { "neither table", Header("89a", 4, 2, 0) + PlainFrame() + ";", true, "CompuServe GIF89a", 1,
        {} },

    // Transparency: the entry gets the first web-safe colour the table lacks.
    { "transparent white entry 0 becomes (255, 0, 255)",
        File(4, 2, Control(0, 0, 0) + PlainFrame()), true, "CompuServe GIF89a", 1,
        { { .pixels = FourColours.pixels,
            .entries = { { 0, Magenta }, { 1, Red } },
            .transparent = Magenta,
            .flags = "Transparent" } } },
    { "a table holding (255, 0, 255) already gives (255, 0, 204)",
        Header("89a", 4, 2, 2) + Table(2, { { 255, 255, 255 }, { 255, 0, 255 } }) + Control(0, 0, 0)
            + PlainFrame() + ";",
        true, "CompuServe GIF89a", 1,
        { { .pixels = FourColours.pixels,
            .entries = { { 0, Ref(255, 0, 204) }, { 1, Magenta } },
            .transparent = Ref(255, 0, 204),
            .flags = "Transparent" } } },
    { "a transparent index beyond the colours is no transparency",
        Header("89a", 9, 1, 1) + Table(1, Four) + Control(0, 0, 2) + Descriptor(0, 0, 9, 1)
            + Pixels(2, { 1, 0, 1, 1, 0, 0, 1, 0, 1 }) + ";",
        true, "CompuServe GIF89a", 1,
        { { .width = 9, .height = 1, .bits = 1, .colors = 2, .entries = { { 0, White } } } } },

    // Graphic control and application extensions.
    { "a delay of 10 hundredths is 100 ms; disposal 2",
        File(4, 2, Control(10, 2, -1) + PlainFrame()), true, "CompuServe GIF89a", 1,
        { { .pixels = FourColours.pixels, .delay = 100, .disposal = 2 } } },
    { "a graphic control extension of size 5 makes the frame not valid",
        File(4, 2, Control(10, 2, -1, 5) + PlainFrame()), true, "CompuServe GIF89a", 1, {} },
    { "loop count 0: endless", File(4, 2, Looping(0) + PlainFrame()), true, "CompuServe GIF89a", 0,
        { FourColours } },
    { "loop count 65535 stays 65535", File(4, 2, Looping(65535) + PlainFrame()), true,
        "CompuServe GIF89a", 65535, { FourColours } },
    { "a 255-byte application identifier",
        File(4, 2, Application(std::string(255, 'N'), Byte(1) + Word(7)) + PlainFrame()), true,
        "CompuServe GIF89a", 7, { FourColours } },
    { "an application block of another size is skipped",
        File(4, 2, Application("NETSCAPE2.0", "\x01\x07\x00\x00"s) + PlainFrame()), true,
        "CompuServe GIF89a", 1, { FourColours } },
    { "a comment before the frame",
        File(4, 2,
            "\x21\xFE\x03"
            "abc\x01,"
                + Byte(0) + PlainFrame()),
        true, "CompuServe GIF89a", 1, { FourColours } },

    // Sizes.
    { "a frame 10001 wide", File(4, 2, Descriptor(0, 0, 10001, 1) + Pixels(2, { 1 })), true,
        "CompuServe GIF89a", 1, {} },
    { "a frame 10001 high", File(4, 2, Descriptor(0, 0, 1, 10001) + Pixels(2, { 1 })), true,
        "CompuServe GIF89a", 1, {} },
    { "a frame 10000 wide", File(4, 2, Descriptor(0, 0, 10000, 1) + Pixels(2, { 1, 2 })), true,
        "CompuServe GIF89a", 1,
        { { .width = 10000,
            .height = 1,
            .pixels = { { 0, 0, 1 }, { 1, 0, 2 }, { 2, 0, 0 }, { 9999, 0, 0 } } } } },
    { "width 0", File(4, 2, Descriptor(0, 0, 0, 2) + Pixels(2, { 1 })), true, "CompuServe GIF89a",
        1, {} },
    { "height 0", File(4, 2, Descriptor(0, 0, 4, 0) + Pixels(2, { 1 })), true, "CompuServe GIF89a",
        1, {} },

    // Minimum code sizes outside 1 to 8.
    { "code size 0", File(4, 2, Descriptor(0, 0, 4, 2) + Byte(0) + SubBlocks("\x01\x02")), true,
        "CompuServe GIF89a", 1, {} },
    { "code size 9", File(4, 2, Descriptor(0, 0, 4, 2) + Byte(9) + SubBlocks("\x01\x02")), true,
        "CompuServe GIF89a", 1, {} },
    { "code size 12", File(4, 2, Descriptor(0, 0, 4, 2) + Byte(12) + SubBlocks("\x01\x02")), true,
        "CompuServe GIF89a", 1, {} },
    { "code size 255", File(4, 2, Descriptor(0, 0, 4, 2) + Byte(255) + SubBlocks("\x01\x02")), true,
        "CompuServe GIF89a", 1, {} },

    // Interlaced frames of 1 to 4 rows: each row lands where it belongs.
    { "interlaced, 1 row", File(4, 2, InterlacedRows(1)), true, "CompuServe GIF89a", 1,
        { { .width = 2, .height = 1, .pixels = { { 1, 0, 0 } }, .flags = "Interlaced" } } },
    { "interlaced, 2 rows", File(4, 2, InterlacedRows(2)), true, "CompuServe GIF89a", 1,
        { { .width = 2,
            .height = 2,
            .pixels = { { 0, 0, 0 }, { 1, 1, 1 } },
            .flags = "Interlaced" } } },
    { "interlaced, 3 rows", File(4, 2, InterlacedRows(3)), true, "CompuServe GIF89a", 1,
        { { .width = 2,
            .height = 3,
            .pixels = { { 0, 0, 0 }, { 0, 1, 1 }, { 1, 2, 2 } },
            .flags = "Interlaced" } } },
    { "interlaced, 4 rows, transparent", File(4, 2, Control(0, 0, 7) + InterlacedRows(4)), true,
        "CompuServe GIF89a", 1,
        { { .width = 2,
            .height = 4,
            .pixels = { { 0, 0, 0 }, { 0, 1, 1 }, { 1, 2, 2 }, { 1, 3, 3 } },
            .transparent = Magenta,
            .flags = "Transp. && Interl." } } },
    { "not interlaced, the rows in order", File(4, 2, InterlacedRows(4, 0)), true,
        "CompuServe GIF89a", 1,
        { { .width = 2,
            .height = 4,
            .pixels = { { 0, 0, 0 }, { 0, 1, 2 }, { 1, 2, 1 }, { 1, 3, 3 } } } } },

    // Damaged data: every write stays in the DIB, and the next frame is read where it begins.
    { "a string past the last row ends the frame",
        File(4, 2,
            Descriptor(0, 0, 2, 2) + Data(2, { 4, 1, 6, 6, 7, 5 }) + Descriptor(0, 0, 3, 1)
                + Pixels(2, { 2, 2, 2 })),
        true, "CompuServe GIF89a", 1,
        { { .width = 2, .pixels = { { 0, 0, 1 }, { 1, 0, 1 }, { 0, 1, 1 }, { 1, 1, 1 } } },
            { .width = 3, .height = 1, .pixels = { { 0, 0, 2 }, { 2, 0, 2 } } } } },
    { "clear then end ends the frame",
        File(4, 2, Descriptor(0, 0, 4, 2) + Data(2, { 4, 5 }) + PlainFrame()), true,
        "CompuServe GIF89a", 1, { { .pixels = { { 0, 0, 0 }, { 3, 1, 0 } } }, FourColours } },
    { "a code above the next free one stands for the previous string and its first byte",
        File(4, 2, Descriptor(0, 0, 5, 1) + Data(2, { 4, 1, 7, 6, 5 })), true, "CompuServe GIF89a",
        1,
        { { .width = 5,
            .height = 1,
            .pixels = { { 0, 0, 1 }, { 1, 0, 1 }, { 2, 0, 1 }, { 3, 0, 1 }, { 4, 0, 1 } } } } },
    { "data left after the end code holding 0x21 and 0x2C is skipped",
        File(4, 2,
            Descriptor(0, 0, 2, 1) + Byte(2) + Byte(2) + PackCodes(2, Roots(2, { 3, 3 }))
                + SubBlocks("\x2C\x00\x00\x00\x00\x09\x00\x09\x00\x00\x21\xF9\x04\x01"s)
                + Descriptor(0, 0, 3, 1) + Pixels(2, { 1, 2, 3 })),
        true, "CompuServe GIF89a", 1,
        { { .width = 2, .height = 1, .pixels = { { 0, 0, 3 }, { 1, 0, 3 } } },
            { .width = 3, .height = 1, .pixels = { { 0, 0, 1 }, { 2, 0, 3 } } } } },
    { "a truncated sub-block completes the frame with the rows it has",
        Header("89a", 4, 2, 2) + Table(2, Four) + Descriptor(0, 0, 4, 2) + Byte(2) + Byte(200)
            + PackCodes(2, Roots(2, FourByTwo)).substr(0, 4),
        true, "CompuServe GIF89a", 1,
        { { .pixels = { { 0, 0, 0 }, { 3, 0, 3 }, { 0, 1, 3 }, { 1, 1, 2 }, { 2, 1, 0 },
                { 3, 1, 0 } } } } },
    { "no image data at all", File(4, 2, Descriptor(0, 0, 4, 2) + Byte(2) + Byte(0)), true,
        "CompuServe GIF89a", 1, { { .pixels = { { 0, 0, 0 }, { 3, 1, 0 } } } } },

    // Frames after the first: the global table as the file has it.
    { "the first frame's transparent index is an ordinary colour in the second",
        File(4, 2, Control(0, 0, 1) + PlainFrame() + Descriptor(2, 1, 4, 2) + Pixels(2, FourByTwo)),
        true, "CompuServe GIF89a", 1,
        { { .pixels = FourColours.pixels,
              .entries = { { 0, White }, { 1, Magenta } },
              .transparent = Magenta,
              .flags = "Transparent" },
            { .pixels = FourColours.pixels,
                .entries = { { 0, White }, { 1, Red } },
                .left = 2,
                .top = 1 } } },
};

TEST(COlsGifTest, FilesGiveTheirFramesFieldsAndPixels)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // Owns the decoded frames, so the references taken below hold only within this turn of the
        // loop.
        const std::unique_ptr<DecodedGif> gif = DecodeGif(c.bytes);
        // Read before the frame count is checked, because the header's fields are compared even
        // for files that give no frame.
        const COlsGif& first = *gif->first;
        EXPECT_EQ(first.IsValid(), c.headerValid ? 1 : 0);
        EXPECT_EQ(first.GetFormatName(), c.format);
        EXPECT_EQ(first.GetLoopCount(), c.loopCount);
        // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(gif->frames.size(), c.frames.size());
        // Holds for a bad header and for a bad first frame alike: the compression has a name only
        // once a frame is valid.
        if (c.frames.empty()) {
            EXPECT_EQ(first.GetCompressionName(), "Not valid");
        }
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const COlsGif& frame = *gif->frames[i];
            const Frame& expected = c.frames[i];
            EXPECT_EQ(frame.GetWidth(), expected.width);
            EXPECT_EQ(frame.GetHeight(), expected.height);
            EXPECT_EQ(frame.GetLeft(), expected.left);
            EXPECT_EQ(frame.GetTop(), expected.top);
            EXPECT_EQ(frame.GetBitsPerPixel(), expected.bits);
            EXPECT_EQ(frame.GetColorCount(), expected.colors);
            // The full height even for truncated or missing image data, as rows that never came
            // count as decoded and read as index 0.
            EXPECT_EQ(frame.GetRowsDecoded(), expected.height);
            EXPECT_EQ(frame.GetCompressionName(), "Lempel-Ziv-Welch");
            EXPECT_EQ(frame.GetFlagsText(), expected.flags);
            EXPECT_EQ(frame.GetDelay(), expected.delay);
            EXPECT_EQ(frame.GetDisposal(), expected.disposal);
            // Expected of every frame here, those of files with a single frame included.
            EXPECT_EQ(frame.IsAnimated(), 1);
            EXPECT_EQ(frame.HasTransparency(), expected.transparent ? 1 : 0);
            // The colour is compared only where there is transparency; what it is otherwise is
            // left open.
            if (expected.transparent) {
                EXPECT_EQ(frame.GetTransparentColor(), *expected.transparent);
            }
            for (const Pixel& pixel : expected.pixels) {
                EXPECT_EQ(IndexAt(frame, pixel.x, pixel.y), pixel.index)
                    << pixel.x << ", " << pixel.y;
            }
            for (const Entry& entry : expected.entries) {
                // EntryAt gives an optional, and an empty one equals no colour, so an entry
                // outside the table fails here instead of passing as black.
                EXPECT_EQ(EntryAt(frame, entry.index), entry.color) << "entry " << entry.index;
            }
        }
    }
}

// Two 4 x 2 frames at 4 bits: 40 + 16 x 4 + 2 x 4 bytes each.
TEST(COlsGifTest, LaterFramesChargeTheFirstFramesBudget)
{
    // The table has 16 entries of 4 bytes. A row of four pixels at 4 bits needs 2 bytes but takes
    // 4, because DIB rows are padded to a multiple of 4. That makes 112 bytes a frame.
    constexpr std::size_t FrameBytes = 40 + 16 * 4 + 2 * 4;
    const std::string file = File(4, 2, PlainFrame() + PlainFrame());
    // 224 bytes fit both frames exactly. With 223 the first still fits and leaves 111, one byte
    // too few for the second, so the limit itself is allowed and one byte less is not.
    for (const std::size_t budget : { 2 * FrameBytes, 2 * FrameBytes - 1 }) {
        SCOPED_TRACE(budget);
        marvik::testing::MemoryByteReader reader(file);
        COlsGif first(&reader);
        // Set before the first allocation, so that this frame is charged too, and before the
        // second frame is made, which takes the budget over from the first.
        first.SetBudget(std::make_shared<marvik::CPictureBudget>(budget));
        ASSERT_EQ(first.AllocateFrame(), 1);
        // The first frame stays alive while the second is allocated, so both charges count at
        // once.
        COlsGif second(&reader, &first);
        // The same budget object and not another of equal size; with one of its own the second
        // frame would fit in both rounds.
        EXPECT_EQ(second.GetBudget(), first.GetBudget());
        EXPECT_EQ(second.AllocateFrame(), budget == 2 * FrameBytes ? 1 : 0);
    }
}

} // namespace

// Decoding in steps and drawing what is decoded so far.
#include "control/render/COlsGif.h"
#include "control/render/tests/GifBytes.h"
#include "control/render/tests/GifFrames.h"
#include "control/render/tests/GiflibFiles.h"
#include "platform/win/tests/PixelCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marvik::test::gif;
using marvik::COlsGif;
using marvik::COlsPicture;
using marvik::test::IndexAt;
using platform::base::Rect;
using platform::win::Dc;
using platform::win::test::blank;
using platform::win::test::drawn;
using platform::win::test::samePixels;
using platform::win::test::setPixels;

namespace {

// One frame read from bytes, its DIB allocated, nothing decoded yet.
struct Frame {
    explicit Frame(std::string file)
        : bytes(std::move(file))
        , reader(bytes)
        , gif(&reader)
    {
    }
    // The order of these three matters: members are built in the order of declaration, the reader
    // over the bytes and the GIF over the reader. The reader is also given the member and not the
    // parameter, which has been moved from and ends with the constructor.
    std::string bytes;
    marvik::testing::MemoryByteReader reader;
    COlsGif gif;
};

// A frame of one colour written by giflib: its strings grow long and run across rows.
std::string OneColour(int width, int height)
{
    marvik::test::GifFileContent content;
    content.screenWidth = width;
    content.screenHeight = height;
    content.globalTable = { { 0, 0, 0 }, { 255, 0, 0 } };
    marvik::test::GifFrameContent frame;
    frame.width = width;
    frame.height = height;
    // Index 1 and not 0, since pixels that the data never reaches read as 0 and would pass unseen.
    frame.indices.assign(static_cast<std::size_t>(width) * height, 1);
    content.frames = { frame };
    return marvik::test::WriteWithGiflib(content);
}

// Width 2, each row y holding the value y, interlaced or not.
std::string NumberedRows(int height, bool interlaced)
{
    std::vector<int> pixels;
    // The four interlace passes. With 16 rows they give 0 8, then 4 12, then 2 6 10 14, then the
    // odd rows.
    const int starts[] = { 0, 4, 2, 1 };
    const int steps[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
        // Without interlacing a single pass visits the rows from top to bottom in steps of 1.
        for (int y = interlaced ? starts[pass] : 0; y < height; y += interlaced ? steps[pass] : 1)
            pixels.insert(pixels.end(), { y % 16, y % 16 });
    }
    return Header("89a", 2, height, 4) + Table(4, {})
        + Descriptor(0, 0, 2, height, interlaced ? Interlaced : 0) + Pixels(4, pixels) + ";";
}

TEST(COlsGifSteppingTest, EachStepRaisesTheTargetByItsPercentage)
{
    // The number of expected rows also sets how many calls are made, so a case can stop before its
    // frame is complete, as the one with step 0 does after 25 of 50 rows.
    struct Case {
        const char* name;
        std::string file;
        // A share of the whole frame, added to the target at each call: 10 of 50 rows is 5 more
        // rows, and 30 gives 15, 30, 45 and then the 5 that remain.
        int step;
        std::vector<int> rows; // after each call
    };
    const Case cases[] = {
        { "steps of 10", NumberedRows(50, false), 10, { 5, 10, 15, 20, 25, 30, 35, 40, 45, 50 } },
        { "step 0 is 10 for a plain frame", NumberedRows(50, false), 0, { 5, 10, 15, 20, 25 } },
        { "steps of 30, the last cut at 100", NumberedRows(50, false), 30, { 15, 30, 45, 50 } },
        { "a string that runs on stays for the next step", OneColour(3, 50), 10,
            { 5, 10, 15, 20, 25, 30, 35, 40, 45, 50 } },
        { "steps of 25 on an interlaced frame", NumberedRows(16, true), 25, { 4, 8, 12, 16 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame(c.file);
        ASSERT_EQ(frame.gif.AllocateFrame(), 1);
        for (std::size_t call = 0; call < c.rows.size(); ++call) {
            EXPECT_EQ(frame.gif.DecodeStep(c.step), 1);
            EXPECT_EQ(frame.gif.GetRowsDecoded(), c.rows[call]) << "call " << call;
        }
    }
    // Every pixel arrives, whatever the steps.
    Frame frame(OneColour(3, 50));
    ASSERT_EQ(frame.gif.AllocateFrame(), 1);
    // 7 does not divide 100, so the last step is cut. The assertion ends the loop if a step fails,
    // which would otherwise leave the percentage below 100 for ever.
    while (frame.gif.GetPercentDecoded() < 100)
        ASSERT_EQ(frame.gif.DecodeStep(7), 1);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(IndexAt(frame.gif, x, y), 1) << x << ", " << y;
    }
}

// After pass p of an interlaced frame, row y shows the last row written at or above it in steps
// of 8, 8, 4, 2 or 1.
TEST(COlsGifSteppingTest, StepZeroEndsEachInterlacePassWithCoarseRows)
{
    Frame frame(NumberedRows(16, true));
    ASSERT_EQ(frame.gif.AllocateFrame(), 1);
    EXPECT_EQ(frame.gif.GetFlagsText(), "Interlaced");
    // Rows 0 and 8 come first, then 4 and 12, then four more, then the eight odd ones.
    const int rowsAfterPass[] = { 2, 4, 8, 16 };
    const int coarseness[] = { 8, 4, 2, 1 };
    for (int pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass + 1));
        EXPECT_EQ(frame.gif.DecodeStep(0), 1);
        EXPECT_EQ(frame.gif.GetRowsDecoded(), rowsAfterPass[pass]);
        // Whole-number division: 2 of 16 rows is 12 per cent, not 12.5.
        EXPECT_EQ(frame.gif.GetPercentDecoded(), rowsAfterPass[pass] * 100 / 16);
        for (int y = 0; y < 16; ++y) {
            // Row 13 shows row 8 after the first pass, row 12 after the second and third, and its
            // own value after the last.
            const int shown = y / coarseness[pass] * coarseness[pass];
            EXPECT_EQ(IndexAt(frame.gif, 0, y), shown) << "row " << y;
            EXPECT_EQ(IndexAt(frame.gif, 1, y), shown) << "row " << y;
        }
    }
    EXPECT_EQ(frame.gif.DecodeStep(0), 1) << "a complete frame";
}

TEST(COlsGifSteppingTest, StepsAfterTheDataEndedCompleteTheFrame)
{
    // The data stops after the first row of four.
    Frame frame(Header("89a", 2, 4, 2) + Table(2, {}) + Descriptor(0, 0, 2, 4) + Byte(2) + Byte(1)
        + PackCodes(2, { 4, 1, 1 }).substr(0, 1));
    ASSERT_EQ(frame.gif.AllocateFrame(), 1);
    EXPECT_EQ(frame.gif.DecodeStep(10), 1);
    // All four rows count as decoded although the step asked for a tenth of them: the end of the
    // data completes the frame, so a caller that waits for 100 per cent does not wait for ever.
    EXPECT_EQ(frame.gif.GetRowsDecoded(), 4);
    EXPECT_EQ(frame.gif.DecodeStep(10), 1);

    // The file stops right after the code size, before the first sub-block. The step then reports
    // 0, unlike the one above that still had a byte to work on, but the frame is completed all the
    // same.
    Frame ended(Header("89a", 2, 4, 2) + Table(2, {}) + Descriptor(0, 0, 2, 4) + Byte(2));
    ASSERT_EQ(ended.gif.AllocateFrame(), 1);
    EXPECT_EQ(ended.gif.DecodeStep(10), 0) << "no data left";
    EXPECT_EQ(ended.gif.GetRowsDecoded(), 4);

    // Without a reader there is no header and no frame, and both later calls must fail without
    // touching a DIB.
    COlsGif none(nullptr);
    EXPECT_EQ(none.IsValid(), 0);
    EXPECT_EQ(none.AllocateFrame(), 0);
    EXPECT_EQ(none.DecodeStep(10), 0) << "no DIB";
}

TEST(COlsGifSteppingTest, InterlacedFramesDrawInModeOneOnly)
{
    Frame interlaced(NumberedRows(16, true));
    ASSERT_EQ(interlaced.gif.AllocateFrame(), 1);
    EXPECT_TRUE(interlaced.gif.IsDrawMode(1));
    EXPECT_FALSE(interlaced.gif.IsDrawMode(2));
    // The mode asked for is not taken over, and the frame stays in mode 1.
    interlaced.gif.SetDrawMode(2);
    EXPECT_EQ(interlaced.gif.GetDrawMode(), 1);

    Frame plain(NumberedRows(16, false));
    ASSERT_EQ(plain.gif.AllocateFrame(), 1);
    EXPECT_TRUE(plain.gif.IsDrawMode(2));
    // For a plain frame 7 ends up as mode 2, and this call uses up the one setting: the 1 that
    // follows changes nothing.
    plain.gif.SetDrawMode(7);
    EXPECT_EQ(plain.gif.GetDrawMode(), 2);
    plain.gif.SetDrawMode(1);
    EXPECT_EQ(plain.gif.GetDrawMode(), 2) << "set once";
}

// A 2 x 20 frame whose top ten rows are red and the rest blue, decoded halfway (or, interlaced, a
// step into its first pass) and drawn into a 6 x 40 rectangle at (1, 2).
TEST(COlsGifSteppingTest, ProgressiveDrawingShowsOnlyTheDecodedRows)
{
    const QColor red(255, 0, 0), blue(0, 0, 255);
    std::vector<int> plain(40, 1), interlaced;
    // Two pixels a row, so the first 20 are rows 0 to 9.
    std::fill(plain.begin() + 20, plain.end(), 2);
    // The rows in the order an interlaced file stores them. The colour follows the row's place in
    // the picture and not its place in the file, so both files show the same finished frame.
    for (const int y : { 0, 8, 16, 4, 12, 2, 6, 10, 14, 18, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19 })
        interlaced.insert(interlaced.end(), { y < 10 ? 1 : 2, y < 10 ? 1 : 2 });
    const std::vector<Color> table = { { 0, 0, 0 }, { 255, 0, 0 }, { 0, 0, 255 } };
    const auto file = [&](const std::vector<int>& pixels, int flags) {
        return Header("89a", 2, 20, 2) + Table(2, table) + Descriptor(0, 0, 2, 20, flags)
            + Pixels(2, pixels) + ";";
    };
    struct Case {
        const char* name;
        std::string file;
        int mode;
        int step;
        // Left, top, right and bottom. The 40 pixels of height over 20 rows make each row 2 high.
        // Mode 2 at 75 per cent has 15 rows, 30 pixels ending at the bottom edge 42: ten red from
        // 12 to 32, five blue below. The first interlaced row stands for 8 rows, so it fills 16
        // pixels, 2 to 18. After the first pass row 8, still red, fills down to 34 and row 16 the
        // rest.
        Rect red, blue; // where each lands
    };
    const Case cases[] = {
        { "mode 1: the rows at their place", file(plain, 0), 1, 50, { 1, 2, 7, 22 }, {} },
        { "mode 2: the rows slide up from the bottom", file(plain, 0), 2, 50, { 1, 22, 7, 42 },
            {} },
        { "mode 2, three quarters", file(plain, 0), 2, 75, { 1, 12, 7, 32 }, { 1, 32, 7, 42 } },
        { "interlaced, one row into the first pass", file(interlaced, Interlaced), 2, 5,
            { 1, 2, 7, 18 }, {} },
        { "interlaced, after the first pass", file(interlaced, Interlaced), 1, 0, { 1, 2, 7, 34 },
            { 1, 34, 7, 42 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame(c.file);
        ASSERT_EQ(frame.gif.AllocateFrame(), 1);
        // An interlaced frame given 2 here draws in mode 1, so its rows stay at their place.
        frame.gif.SetDrawMode(c.mode);
        ASSERT_EQ(frame.gif.DecodeStep(c.step), 1);
        frame.gif.SetDestRect(1, 2, 7, 42);
        QImage expected = blank(8, 44);
        setPixels(expected, c.red, red);
        setPixels(expected, c.blue, blue);
        const QImage image
            = drawn(8, 44, [&](Dc& dc) { EXPECT_EQ(frame.gif.DrawProgressive(dc), 1); });
        EXPECT_TRUE(samePixels(image, expected, std::string("gif progressive ") + c.name));
        // The rectangle reported covers what was drawn and not the whole destination; where
        // nothing blue is expected it is the red part alone.
        EXPECT_EQ(frame.gif.GetProgressRect(), c.red.united(c.blue));
    }

    // Without a rectangle to draw into, nothing is drawn.
    Frame frame(file(plain, 0));
    ASSERT_EQ(frame.gif.AllocateFrame(), 1);
    frame.gif.DecodeStep(50);
    // SetDestRect was not called. Drawing still returns 1, but leaves the image blank and the
    // progress rectangle empty.
    const QImage image = drawn(8, 44, [&](Dc& dc) { EXPECT_EQ(frame.gif.DrawProgressive(dc), 1); });
    EXPECT_TRUE(samePixels(image, blank(8, 44), "gif progressive without a rectangle"));
    EXPECT_TRUE(frame.gif.GetProgressRect().isEmpty());
}

} // namespace

// Our decoder against giflib on files giflib's encoder wrote from a fixed seed: every frame's
// fields, table and indices as DGifSlurp reads them.
#include "control/render/COlsGif.h"
#include "control/render/tests/GifFrames.h"
#include "control/render/tests/GiflibFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using marvik::COlsGif;
using marvik::test::DecodedGif;
using marvik::test::DecodeGif;
using marvik::test::EntryAt;
using marvik::test::GifFileContent;
using marvik::test::GifFrameContent;
using marvik::test::IndexAt;
using marvik::test::Rgb;
using platform::com::COLORREF;

namespace {

// Takes the engine's raw numbers modulo n instead of a standard distribution. The sequence of
// mt19937 is fixed by the standard and the distributions are not, so a seed gives the same draws
// with each library. n must be above 0.
class Random {
public:
    explicit Random(unsigned seed)
        : m_engine(seed)
    {
    }
    // 0 to n - 1.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<unsigned>(n)); }
    // True once in n draws on average, and always for n of 1.
    bool OneIn(int n) { return Below(n) == 0; }

private:
    std::mt19937 m_engine;
};

std::vector<Rgb> RandomTable(Random& random)
{
    // The shift is 1 to 8, so the sizes are the powers of two from 2 to 256 that a GIF table can
    // have.
    std::vector<Rgb> table(std::size_t { 1 } << (1 + random.Below(8)));
    for (Rgb& entry : table) {
        for (std::uint8_t& channel : entry)
            channel = static_cast<std::uint8_t>(random.Below(256));
    }
    // Now and then the colour that transparent entries take first.
    if (random.OneIn(4))
        table[0] = { 255, 0, 255 };
    return table;
}

// Noise, long runs, stripes or a gradient: short strings, long ones, and tables that fill up.
std::vector<std::uint8_t> RandomIndices(Random& random, int width, int height, int colors)
{
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    const int kind = random.Below(4);
    // Kept outside the loop so that a run carries its value from pixel to pixel and across row
    // ends.
    int value = random.Below(colors);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int x = static_cast<int>(i % width);
        const int y = static_cast<int>(i / width);
        switch (kind) {
        case 0:
            value = random.Below(colors);
            break;
        case 1:
            // A new value about every 40 pixels, which makes the long runs.
            if (random.OneIn(40))
                value = random.Below(colors);
            break;
        case 2:
            // Stripes three pixels wide that move by one value a row: row 0 begins 0 0 0 1 1 1,
            // row 1 begins 1 1 1 2 2 2.
            value = (x / 3 + y) % colors;
            break;
        default:
            // The product is taken before the division: at width 14 each row starts two values
            // above the last one.
            value = (x + y * width / 7) % colors;
        }
        indices[i] = static_cast<std::uint8_t>(value);
    }
    return indices;
}

GifFileContent RandomFile(Random& random)
{
    // The fields are drawn in a fixed order from one sequence, so a draw added or moved here
    // changes every file after it for the same seed.
    GifFileContent content;
    content.screenWidth = 1 + random.Below(64);
    content.screenHeight = 1 + random.Below(64);
    if (!random.OneIn(4))
        content.globalTable = RandomTable(random);
    content.background
        = content.globalTable.empty() ? 0 : random.Below(int(content.globalTable.size()));
    // -1 stands for no loop count in the file. Otherwise one in three is 65535, the largest a
    // 16-bit field holds, and the rest are 0 to 9, where 0 is endless.
    content.loopCount = random.OneIn(3) ? -1 : random.OneIn(3) ? 65535 : random.Below(10);
    // A loop count is written in an extension, which GIF87a does not have, so 87a is drawn only
    // for files without one.
    content.gif89 = content.loopCount >= 0 || !random.OneIn(3);
    for (int frames = 1 + random.Below(4); frames > 0; --frames) {
        GifFrameContent frame;
        // Size and position are drawn without regard to the screen, so a frame may be larger than
        // it or lie partly or wholly outside it.
        frame.width = 1 + random.Below(64);
        frame.height = 1 + random.Below(64);
        frame.left = random.Below(64);
        frame.top = random.Below(64);
        frame.interlaced = random.OneIn(3);
        if (content.globalTable.empty() || random.OneIn(3))
            frame.localTable = RandomTable(random);
        // The table in force bounds the indices and the transparent index. It has at least 2
        // entries, because a frame without a global table was given a local one above; with 0
        // colours Below would divide by zero.
        const int colors = static_cast<int>(
            (frame.localTable.empty() ? content.globalTable : frame.localTable).size());
        // Graphic control belongs to GIF89a. Without it the frame keeps the default delay,
        // disposal and transparent index.
        frame.hasControl = content.gif89 && !random.OneIn(3);
        if (frame.hasControl) {
            frame.delay = random.Below(1000);
            frame.disposal = random.Below(4);
            frame.transparentIndex = random.OneIn(2) ? random.Below(colors) : -1;
        }
        frame.indices = RandomIndices(random, frame.width, frame.height, colors);
        content.frames.push_back(std::move(frame));
    }
    return content;
}

// Our table against the file's: the same entries, black past them, and the transparent entry
// replaced by a colour that no other entry has.
void ExpectTable(const COlsGif& frame, const std::vector<Rgb>& table, int transparent)
{
    // The whole table is gathered first, because the transparent colour has to be compared with
    // entries on both sides of it. An entry that cannot be read becomes 0xFFFFFFFF, which no
    // colour of three bytes equals.
    std::vector<COLORREF> ours;
    for (int i = 0; i < frame.GetColorCount(); ++i)
        ours.push_back(EntryAt(frame, i).value_or(0xFFFFFFFF));
    for (int i = 0; i < frame.GetColorCount(); ++i) {
        if (i == transparent) {
            EXPECT_EQ(ours[i], frame.GetTransparentColor());
            // The count includes the entry itself, so 1 means no other entry shares the colour,
            // the black ones past the file's table included.
            EXPECT_EQ(std::count(ours.begin(), ours.end(), ours[i]), 1) << "transparent entry";
            continue;
        }
        const Rgb file = i < static_cast<int>(table.size()) ? table[i] : Rgb {};
        // Red is in the low byte: { 1, 2, 3 } becomes 0x030201.
        EXPECT_EQ(ours[i], static_cast<COLORREF>(file[0] | file[1] << 8 | file[2] << 16))
            << "entry " << i;
    }
}

void ExpectIndices(const COlsGif& frame, const GifFrameContent& reference)
{
    for (int y = 0; y < reference.height; ++y) {
        std::vector<int> ours, theirs;
        for (int x = 0; x < reference.width; ++x) {
            ours.push_back(IndexAt(frame, x, y));
            theirs.push_back(reference.indices[static_cast<std::size_t>(y) * reference.width + x]);
        }
        // Whole rows are compared so that a failure prints both. The assertion leaves only this
        // function, and the caller goes on with its next frame.
        ASSERT_EQ(ours, theirs) << "row " << y;
    }
}

TEST(COlsGifGiflibTest, FramesEqualWhatGiflibReads)
{
    // Each file takes two ways from the same bytes, through giflib and through our decoder, and
    // the results are compared. The fixed seed makes a failure at a given file number come back on
    // the next run.
    Random random(57);
    for (int file = 0; file < 200; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        const GifFileContent content = RandomFile(random);
        const std::string bytes = marvik::test::WriteWithGiflib(content);
        ASSERT_FALSE(bytes.empty());
        const std::optional<GifFileContent> reference = marvik::test::ReadWithGiflib(bytes);
        ASSERT_TRUE(reference);
        // The frame counts are asserted before the loop, which indexes all three frame lists with
        // one i.
        ASSERT_EQ(reference->frames.size(), content.frames.size());

        const std::unique_ptr<DecodedGif> gif = DecodeGif(bytes);
        const COlsGif& first = *gif->first;
        EXPECT_EQ(
            first.GetFormatName(), reference->gif89 ? "CompuServe GIF89a" : "CompuServe GIF87a");
        EXPECT_EQ(first.GetScreenWidth(), reference->screenWidth);
        EXPECT_EQ(first.GetScreenHeight(), reference->screenHeight);
        // A file without a loop count plays once, so giflib's -1 is our 1.
        EXPECT_EQ(first.GetLoopCount(), reference->loopCount < 0 ? 1 : reference->loopCount);
        ASSERT_EQ(gif->frames.size(), reference->frames.size());
        for (std::size_t i = 0; i < gif->frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const COlsGif& frame = *gif->frames[i];
            const GifFrameContent& theirs = reference->frames[i];
            // Proves the round trip through giflib first, so that a difference in the pixels below
            // lies in our decoding and not in the file.
            ASSERT_EQ(theirs.indices, content.frames[i].indices) << "giflib reads what it wrote";
            EXPECT_EQ(frame.GetWidth(), theirs.width);
            EXPECT_EQ(frame.GetHeight(), theirs.height);
            EXPECT_EQ(frame.GetLeft(), theirs.left);
            EXPECT_EQ(frame.GetTop(), theirs.top);
            EXPECT_EQ(frame.IsInterlaced(), theirs.interlaced);
            // The file counts hundredths of a second and our decoder milliseconds: 25 becomes 250.
            EXPECT_EQ(frame.GetDelay(), theirs.delay * 10);
            EXPECT_EQ(frame.GetDisposal(), theirs.disposal);
            EXPECT_EQ(frame.GetTransparentIndex(), theirs.transparentIndex);
            EXPECT_EQ(frame.GetRowsDecoded(), theirs.height);
            // A local table replaces the global one entirely for its frame; the two are not
            // merged.
            ExpectTable(frame,
                theirs.localTable.empty() ? reference->globalTable : theirs.localTable,
                theirs.transparentIndex);
            ExpectIndices(frame, theirs);
        }
    }
}

} // namespace

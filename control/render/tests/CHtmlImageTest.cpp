/*
 * Runs image files built in memory through loading, decoding, playing and drawing. LoadedImage
 * reads the bytes under a file name, whose extension and not the bytes picks the picture class;
 * the tests then ask the image for its frames, sizes and state. Animation tests put a ManualClock
 * in place before StartAnimation and advance it by hand, since a frame changes when NextFrame is
 * called after its delay has passed. Drawing tests paint onto a small canvas and compare it with
 * an expected one built beside it. Decoding may happen during the load or be left to DecodeMore.
 */
#include "control/render/CHtmlImage.h"
#include "control/render/COlsPicture.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/ImageFiles.h"
#include "control/render/tests/JpegFiles.h"
#include "control/render/tests/OwnedBytesReader.h"
#include "platform/win/testing/ManualClock.h"
#include "platform/win/tests/PixelCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marvik;
using marvik::test::AnimatedGif;
using marvik::test::AsText;
using marvik::test::GifFrame;
using marvik::test::LoadedImage;
using platform::base::Rect;
using platform::win::Dc;
using platform::win::ManualClock;
using platform::win::test::blank;
using platform::win::test::drawn;
using platform::win::test::samePixels;
using platform::win::test::setPixels;

namespace gif = marvik::test::gif;

namespace {

// Blue, Red and Yellow are the colours at 0, 1 and 3 of GifColors, so a frame filled with 3 is
// expected to show Yellow.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
// Painted on the canvas beforehand. None of the pictures contains it, so a teal pixel in a result
// is one that was not drawn.
const QColor Teal(0, 128, 128);
const QColor Magenta(255, 0, 255);

// Three 10 x 10 frames in a 20 x 20 screen, each at its own place and of its own colour.
std::string ThreeFrames(int loops = -1, int delay = 10)
{
    // Delays are in hundredths of a second: the default 10 is 100 ms, which is why the tests
    // advance the clock by 101.
    return AnimatedGif(20, 20,
        { { .left = 0, .top = 0, .width = 10, .height = 10, .fill = 1, .delay = delay },
            { .left = 5, .top = 5, .width = 10, .height = 10, .fill = 2, .delay = delay },
            { .left = 10, .top = 10, .width = 10, .height = 10, .fill = 3, .delay = delay } },
        loops);
}

// An 8-bit BMP; rows bottom-up, as the file holds them.
std::string Bmp8(int width, int height, std::vector<platform::win::RgbQuad> table,
    const std::vector<std::vector<std::uint32_t>>& rows)
{
    test::BmpFile file;
    file.width = width;
    file.height = height;
    // The count has to be read before the next line moves the table away and leaves it
    // unspecified.
    file.colorsUsed = static_cast<std::uint32_t>(table.size());
    file.table = std::move(table);
    file.pixels = test::PackRows(8, rows);
    return AsText(test::WriteBmp(file));
}

// A 3 x 2 BMP of 8 bits.
std::string SmallBmp()
{
    // A table entry is blue, green, red and a reserved byte, so colour 0 is blue and colour 1 red.
    // At 8 bits a row of 3 pixels is padded to 4 bytes.
    return Bmp8(3, 2, { { 255, 0, 0, 0 }, { 0, 0, 255, 0 } }, { { 0, 1, 0 }, { 1, 0, 1 } });
}

// The colours a frame made of GifColors indices shows, top row first.
QColor ColorOf(int index)
{
    const gif::Color color = test::GifColors[static_cast<std::size_t>(index)];
    return QColor(color.red, color.green, color.blue);
}

// The type comes from what follows the last dot, in any case. A name that is only an extension
// counts, while "gif" without a dot and "x." with nothing after it do not.
TEST(CHtmlImageTest, TheExtensionChoosesThePictureClass)
{
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {
        { "x.bmp", CHtmlImage::BmpType },
        { "x.dib", CHtmlImage::BmpType },
        { "x.GiF", CHtmlImage::GifType },
        { ".GiF", CHtmlImage::GifType },
        { "a.b.jpg", CHtmlImage::JpegType },
        { "PHOTO.JPG", CHtmlImage::JpegType },
        // Only the three-letter name of JPEG is known.
        { ".jpeg", CHtmlImage::NoType },
        { "x.png", CHtmlImage::NoType },
        { "gif", CHtmlImage::NoType },
        { "", CHtmlImage::NoType },
        { "x.gif.txt", CHtmlImage::NoType },
        { "x.", CHtmlImage::NoType },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHtmlImage::GetTypeFromName(c.name), c.type) << c.name;
}

TEST(CHtmlImageTest, LoadMakesOnePictureOrTheFramesOfAnAnimation)
{
    const std::string three = ThreeFrames();
    // Both frames are valid at first; the bytes of the second descriptor are then changed in
    // place, so the first frame still loads.
    std::string damagedSecond = AnimatedGif(
        20, 20, { { .width = 10, .height = 10 }, { .width = 10, .height = 10, .fill = 2 } });
    // The second descriptor's width becomes 10001, beyond what a frame may have.
    const std::size_t second = damagedSecond.find(',', damagedSecond.find(',') + 1);
    // A descriptor is a comma, then left, top and width of two bytes each, low byte first, which
    // puts the width at offsets 5 and 6. 10001 is 0x2711, so 0x11 and 0x27 are written.
    damagedSecond[second + 5] = static_cast<char>(10001 & 0xFF);
    damagedSecond[second + 6] = static_cast<char>(10001 >> 8);
    // Header, colour table and the closing semicolon with no descriptor between them: a
    // well-formed GIF that has nothing to show.
    const std::string noImage = gif::Header("89a", 4, 4, 2) + gif::Table(2, test::GifColors) + ";";
    const std::string jpeg = AsText(test::Compress(test::SolidBlocks(1, JCS_RGB)));

    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        bool decode;
        int animationControl;
        int result;
        // 0 means that there is one picture and no frame array. A GIF of one image loaded to play
        // still has an array, of one frame.
        int frames;
        const char* pictureClass;
        // Progress of the first picture: 0 when decoding was left for later, and also when there
        // is no picture.
        int percent;
        // Width and height are those of the first picture, which in a GIF can be smaller than the
        // screen: 10 x 10 on 20 x 20 for ThreeFrames.
        int width, height, screenWidth, screenHeight;
    };
    const Case cases[] = {
        { "a BMP", SmallBmp(), "x.bmp", true, PlaybackStart, 1, 0, "COlsBmp", 100, 3, 2, 3, 2 },
        { "a DIB", SmallBmp(), "PIC.DIB", true, PlaybackStart, 1, 0, "COlsBmp", 100, 3, 2, 3, 2 },
        { "a JPEG", jpeg, "x.jpg", true, PlaybackStart, 1, 0, "COlsPicture", 100, 16, 8, 16, 8 },
        { "an animated GIF", three, "x.gif", true, PlaybackStart, 1, 3, "COlsGif", 100, 10, 10, 20,
            20 },
        { "an animated GIF that never plays: its first frame", three, "x.gif", true, PlaybackNever,
            1, 0, "COlsGif", 100, 10, 10, 20, 20 },
        { "an animated GIF not decoded: its first frame", three, "x.gif", false, PlaybackStart, 1,
            0, "COlsGif", 0, 10, 10, 20, 20 },
        { "a GIF of one image: a frame array of one",
            AnimatedGif(4, 3, { { .width = 4, .height = 3 } }), "x.gif", true, PlaybackStart, 1, 1,
            "COlsGif", 100, 4, 3, 4, 3 },
        { "a damaged second frame ends the frames", damagedSecond, "x.gif", true, PlaybackStart, 1,
            1, "COlsGif", 100, 10, 10, 20, 20 },
        { "a GIF without an image", noImage, "x.gif", true, PlaybackStart, 0, 0, nullptr, 0, 0, 0,
            0, 0 },
        { "GIF bytes under a JPEG name", three, "x.jpg", true, PlaybackStart, 0, 0, nullptr, 0, 0,
            0, 0, 0 },
        { "an extension of no picture class", three, "x.jpeg", true, PlaybackStart, 0, 0, nullptr,
            0, 0, 0, 0, 0 },
        { "no bytes", "", "x.bmp", true, PlaybackStart, 0, 0, nullptr, 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedImage loaded(c.bytes, c.name, c.decode, c.animationControl);
        const CHtmlImage& image = loaded.image;
        EXPECT_EQ(loaded.result, c.result);
        EXPECT_EQ(image.GetState(), c.result == 1 ? CHtmlImage::Normal : CHtmlImage::Failed);
        // The name is kept even when the load failed.
        EXPECT_EQ(image.GetSourceName(), c.name);
        EXPECT_EQ(image.GetFrameCount(), c.frames);
        EXPECT_EQ(image.GetPercentDecoded(), c.percent);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetScreenWidth(), c.screenWidth);
        EXPECT_EQ(image.GetScreenHeight(), c.screenHeight);
        const COlsPicture* picture = image.GetPicture();
        // After a failed load there must be no picture at all, not one half made, and no DIB bytes
        // counted.
        if (!c.pictureClass) {
            EXPECT_EQ(picture, nullptr);
            EXPECT_EQ(image.GetDibBytes(), 0u);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_STREQ(picture->GetClassName(), c.pictureClass);
        // Every picture draws with the control's setting and carries the source name.
        std::vector<const COlsPicture*> pictures = { picture };
        // Frame 0 is the picture already in the list, so the loop starts at 1. With a frame count
        // of 0 or 1 it does not run.
        for (int i = 1; i < image.GetFrameCount(); ++i)
            pictures.push_back(image.GetFrame(i));
        std::size_t bytes = 0;
        for (const COlsPicture* one : pictures) {
            ASSERT_NE(one, nullptr);
            // The picture holds the address of the setting and not its value, so a later change by
            // the control reaches pictures that already exist.
            EXPECT_EQ(one->GetForceBackgroundPtr(), &loaded.forceBackground);
            EXPECT_EQ(one->GetName(), c.name);
            bytes += one->GetDibSize();
        }
        // The image's total must be the sum over its frames, as the budget is kept for the image
        // as a whole.
        EXPECT_EQ(image.GetDibBytes(), bytes);
    }
}

TEST(CHtmlImageTest, DecodeMoreDecodesWhatIsLeftInOneCall)
{
    // A GIF read without decoding is decoded whole by the first call.
    LoadedImage gif(ThreeFrames(), "x.gif", false);
    ASSERT_EQ(gif.result, 1);
    // 1 means that decoding is complete, and further calls go on returning it.
    EXPECT_EQ(gif.image.DecodeMore(), 1);
    EXPECT_EQ(gif.image.GetPercentDecoded(), 100);
    EXPECT_EQ(gif.image.DecodeMore(), 1) << "complete";

    // A BMP cut off half-way has the rows that came; the next call finds the data ended and
    // completes it.
    std::string bmp = Bmp8(4, 4, { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } },
        { { 1, 1, 1, 1 }, { 1, 1, 1, 1 }, { 1, 1, 1, 1 }, { 1, 1, 1, 1 } });
    // Four pixels of 8 bits fill 4 bytes without padding, so this removes two of the four rows and
    // leaves 50 percent. Since rows are stored bottom-up, the missing ones are the upper two.
    bmp.resize(bmp.size() - 2 * 4);
    LoadedImage cut(bmp, "x.bmp");
    ASSERT_EQ(cut.result, 1);
    EXPECT_EQ(cut.image.GetPercentDecoded(), 50);
    EXPECT_EQ(cut.image.DecodeMore(), 1);
    EXPECT_EQ(cut.image.GetPercentDecoded(), 100);
}

TEST(CHtmlImageTest, AJpegDecoderErrorEndsDecodingWithoutFailingTheImage)
{
    // More scans than a JPEG may have: libjpeg's error comes as the picture starts decoding.
    const std::string many = AsText(test::Compress(
        test::SolidBlocks(8, JCS_GRAYSCALE), { .scans = test::SingleCoefficientScans(8) }));
    // The error has to end the same way whether Load or DecodeMore meets it: the picture exists
    // and the state is Normal, but DecodeMore returns 0 and nothing counts as decoded.
    for (const bool decodeInLoad : { false, true }) {
        SCOPED_TRACE(decodeInLoad ? "decoded by Load" : "decoded after Load");
        LoadedImage loaded(many, "x.jpg", decodeInLoad);
        EXPECT_EQ(loaded.result, 1) << "the picture was made";
        EXPECT_EQ(loaded.image.DecodeMore(), 0);
        EXPECT_EQ(loaded.image.GetPercentDecoded(), 0);
        EXPECT_EQ(loaded.image.GetState(), CHtmlImage::Normal);
        EXPECT_NE(loaded.image.GetPicture(), nullptr);
    }
}

TEST(CHtmlImageTest, AnImageWithoutAPictureDrawsAndPlaysNothing)
{
    CHtmlImage image(nullptr);
    // Without a reader the load fails and the state becomes Failed. The calls below must then cope
    // with the missing picture by returning 0, null, NoColor or the element as given.
    EXPECT_EQ(image.Load(nullptr, "x.gif", true), 0);
    EXPECT_EQ(image.GetState(), CHtmlImage::Failed);
    EXPECT_EQ(image.DecodeMore(), 0);
    EXPECT_EQ(image.GetBackgroundColor(), COlsPicture::NoColor);
    const Rect element { 3, 4, 30, 40 };
    EXPECT_EQ(image.GetFrameRect(element, false), element);
    image.StartAnimation();
    EXPECT_EQ(image.NextFrame(), 0);
    // EXPECT works inside the lambda, so this checks each return value and, through the canvas,
    // that no pixel was touched.
    const QImage canvas = drawn(8, 8, [&](Dc& dc) {
        EXPECT_EQ(image.Draw(dc, { 0, 0, 8, 8 }), 0);
        EXPECT_EQ(image.DrawFrame(dc, { 0, 0, 8, 8 }, nullptr, true), 0);
        EXPECT_EQ(image.DrawPreviousFrame(dc, { 0, 0, 8, 8 }, nullptr, true), 0);
        EXPECT_EQ(image.DrawProgressive(dc, { 0, 0, 8, 8 }), 0);
        EXPECT_EQ(image.GetImageDC(dc), nullptr);
    });
    EXPECT_TRUE(samePixels(canvas, blank(8, 8), "nothing drawn"));
}

// One image's DIBs together stay within its budget, and its frames within MaxFrames: past either
// the frames end with those read.
TEST(CHtmlImageTest, FramesEndAtTheBudgetOrTheFrameLimit)
{
    // 5000 frames of 10000 x 10000 at 1 bit, each a clear and an end code: a few bytes a frame,
    // 12.5 MB of DIB each.
    std::string huge = gif::Header("89a", 10000, 10000, 1) + gif::Table(1, { { 0, 0, 0 } });
    for (int i = 0; i < 5000; ++i) {
        // The smallest code size a GIF allows is 2, even for an image of 1 bit. The data has no
        // pixel codes, which keeps the file small while each frame still needs its full DIB.
        huge += gif::Descriptor(0, 0, 10000, 10000)
            + gif::Data(2, { gif::ClearCode(2), gif::EndCode(2) });
    }
    huge += ";";
    test::OwnedBytesReader reader({ huge.begin(), huge.end() });
    CHtmlImage image(nullptr);
    EXPECT_EQ(image.Load(&reader, "x.gif", true), 1);
    EXPECT_EQ(image.GetState(), CHtmlImage::Normal);
    ASSERT_GT(image.GetFrameCount(), 0);
    const std::size_t frameBytes = image.GetPicture()->GetDibSize();
    // A 40-byte header, two colours of 4 bytes, and 10000 rows. A row of 10000 bits is 1250 bytes,
    // padded to 1252, so the frame takes 12,520,048 bytes.
    EXPECT_EQ(frameBytes, 40u + 2 * 4 + 1252u * 10000);
    // The division rounds down: the frame that would pass the budget is left out and those before
    // it are kept.
    EXPECT_EQ(
        static_cast<std::size_t>(image.GetFrameCount()), CPictureBudget::DefaultBytes / frameBytes);
    EXPECT_LE(image.GetDibBytes(), CPictureBudget::DefaultBytes);
    EXPECT_GT(reader.Left(), huge.size() / 2) << "the frames beyond the budget are not read";

    std::string many = gif::Header("89a", 1, 1, 2) + gif::Table(2, test::GifColors);
    // A 1 x 1 frame hardly touches the budget, so here it is the frame limit that ends the loading
    // before all 1500 are taken.
    for (int i = 0; i < 1500; ++i)
        many += gif::Descriptor(0, 0, 1, 1) + gif::Pixels(2, { i % 4 });
    LoadedImage thousand(many + ";");
    EXPECT_EQ(thousand.result, 1);
    EXPECT_EQ(thousand.image.GetFrameCount(), CHtmlImage::MaxFrames);
}

TEST(CHtmlImageTest, GetFrameRectScalesTheFrameFromTheScreenToTheElement)
{
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        GifFrame frame;
        Rect element;
        Rect expected;
    };
    // Large enough that a left edge of 5 times the element's width, 5 * 2^30, no longer fits 32
    // bits, although the result of 2^28 does.
    const int big = 1 << 30;
    // An edge is its place on the screen times the element's size over the screen's, plus the
    // element's origin: left 5 on a screen of 20 in an element from 100 to 140 gives 100 + 5 * 40
    // / 20 = 110.
    const Case cases[] = {
        { "twice the screen", 20, 20, { .left = 5, .top = 5, .width = 10, .height = 10 },
            { 0, 0, 40, 40 }, { 10, 10, 30, 30 } },
        { "an element away from the origin", 20, 20,
            { .left = 5, .top = 5, .width = 10, .height = 10 }, { 100, 50, 140, 90 },
            { 110, 60, 130, 80 } },
        { "stretched across, squeezed down", 20, 20,
            { .left = 4, .top = 4, .width = 8, .height = 8 }, { 0, 0, 60, 10 }, { 12, 2, 36, 6 } },
        { "a frame beyond the screen is cut to the element", 20, 20,
            { .left = 15, .top = 15, .width = 10, .height = 10 }, { 0, 0, 40, 40 },
            { 30, 30, 40, 40 } },
        { "an element of 2^30 pixels", 20, 20, { .left = 5, .top = 5, .width = 10, .height = 10 },
            { 0, 0, big, big }, { big / 4, big / 4, big / 4 * 3, big / 4 * 3 } },
        { "a screen of width 0 gives the element", 0, 20,
            { .left = 5, .top = 5, .width = 10, .height = 10 }, { 7, 8, 47, 48 },
            { 7, 8, 47, 48 } },
        { "a screen of height 0 gives the element", 20, 0,
            { .left = 5, .top = 5, .width = 10, .height = 10 }, { 7, 8, 47, 48 },
            { 7, 8, 47, 48 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedImage loaded(AnimatedGif(c.screenWidth, c.screenHeight, { c.frame }));
        ASSERT_EQ(loaded.result, 1);
        EXPECT_EQ(loaded.image.GetFrameRect(c.element, false), c.expected);
    }

    // The previous frame's place, for restoring what it covered.
    LoadedImage three(ThreeFrames());
    // The clock is not passed to the image; it takes the place of the time the image reads, so it
    // is made before StartAnimation.
    ManualClock clock;
    three.image.StartAnimation();
    const Rect element { 0, 0, 40, 40 };
    // While frame 0 is shown the previous one wraps round to frame 2, which lies at 10 to 20 on
    // the screen and so at 20 to 40 in an element of twice that size.
    EXPECT_EQ(three.image.GetFrameRect(element, true), (Rect { 20, 20, 40, 40 })) << "the last";
    clock.advance(101);
    ASSERT_EQ(three.image.NextFrame(), 1);
    EXPECT_EQ(three.image.GetFrameRect(element, false), (Rect { 10, 10, 30, 30 }));
    EXPECT_EQ(three.image.GetFrameRect(element, true), (Rect { 0, 0, 20, 20 }));
}

TEST(CHtmlImageAnimation, ThreeFramesLoopingTwiceHaltOnTheLastFrame)
{
    ManualClock clock;
    LoadedImage loaded(ThreeFrames(2));
    CHtmlImage& image = loaded.image;
    ASSERT_EQ(image.GetFrameCount(), 3);
    // Loading does not start the animation; StartAnimation does.
    EXPECT_EQ(image.IsStopped(), 1);
    image.StartAnimation();
    EXPECT_EQ(image.IsStopped(), 0);
    EXPECT_EQ(image.GetCurrentFrameIndex(), 0);
    EXPECT_EQ(image.GetLoopsLeft(), 2);
    struct Shown {
        int frame;
        int loopsLeft;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    // Ten ticks are more than the five changes expected, so the later ones prove that the image
    // stays on the last frame.
    for (int tick = 0; tick < 10; ++tick) {
        clock.advance(101);
        if (image.NextFrame())
            shown.push_back({ image.GetCurrentFrameIndex(), image.GetLoopsLeft() });
    }
    // The count drops on reaching the last frame, not on the return to frame 0. When no pass is
    // left it becomes -1, since 0 stands for playing without end.
    const std::vector<Shown> expected = { { 1, 2 }, { 2, 1 }, { 0, 1 }, { 1, 1 }, { 2, -1 } };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(image.GetCurrentFrameIndex(), 2);
}

TEST(CHtmlImageAnimation, LoopCountZeroPlaysForEver)
{
    ManualClock clock;
    LoadedImage loaded(ThreeFrames(0));
    loaded.image.StartAnimation();
    int changes = 0;
    // Thirty ticks over three frames come back to frame 0 each third time, and the loop count of 0
    // is not counted down.
    for (int tick = 0; tick < 30; ++tick) {
        clock.advance(101);
        changes += loaded.image.NextFrame();
    }
    EXPECT_EQ(changes, 30) << "ten passes";
    EXPECT_EQ(loaded.image.GetLoopsLeft(), 0);
    EXPECT_EQ(loaded.image.GetCurrentFrameIndex(), 0);
}

TEST(CHtmlImageAnimation, AFrameChangesOnlyAfterItsDelay)
{
    struct Case {
        const char* what;
        std::uint64_t start;
        int delay;
        // Milliseconds after the start: still on frame 0, then on frame 1.
        std::uint64_t stillAt, movedAt;
    };
    // A frame changes when more than its delay has passed: with 100 ms it still stands at 100 and
    // moves at 101, and with a delay of 0 it moves at 1.
    const Case cases[] = {
        { "a delay of 0 changes at the next tick", 1000, 0, 0, 1 },
        { "a delay of 100 ms", 1000, 10, 100, 101 },
        { "a delay of 2.55 s", 1000, 255, 2550, 2551 },
        // A tick that comes late, past 2^32 milliseconds, where a 32-bit count wraps to a value
        // below the due time.
        { "due before 2^32, found after", (std::uint64_t { 1 } << 32) - 150, 10, 100, 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock(c.start);
        LoadedImage loaded(AnimatedGif(2, 2,
            { { .width = 2, .height = 2, .delay = c.delay },
                { .width = 2, .height = 2, .delay = c.delay } },
            0));
        CHtmlImage& image = loaded.image;
        image.StartAnimation();
        // In the last case this reaches 2^32 - 50, the due time itself, so the frame stays. The
        // next advance goes to 2^32 + 50, which 32 bits would hold as 50.
        clock.advance(c.stillAt);
        EXPECT_EQ(image.NextFrame(), 0);
        EXPECT_EQ(image.GetCurrentFrameIndex(), 0);
        clock.advance(c.movedAt - c.stillAt);
        EXPECT_EQ(image.NextFrame(), 1);
        EXPECT_EQ(image.GetCurrentFrameIndex(), 1);
        // Asked again at the same moment, the image does not move: one call makes at most one
        // change, and the new frame has its own due time.
        EXPECT_EQ(image.NextFrame(), 0) << "the next frame waits its own delay";
    }
}

TEST(CHtmlImageAnimation, OnlyImagesOfTwoFramesOrMorePlay)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        int animationControl;
    };
    // Each row lacks something different: a second frame, the permission to play, or a format with
    // frames.
    const Case cases[] = {
        { "a GIF of one frame", AnimatedGif(2, 2, { { .width = 2, .height = 2 } }, 0), "x.gif",
            PlaybackStart },
        { "an animation never to play", ThreeFrames(0), "x.gif", PlaybackNever },
        { "a BMP", SmallBmp(), "x.bmp", PlaybackStart },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        LoadedImage loaded(c.bytes, c.name, true, c.animationControl);
        ASSERT_EQ(loaded.result, 1);
        loaded.image.StartAnimation();
        EXPECT_EQ(loaded.image.IsStopped(), 1);
        // Ten seconds is far beyond the 100 ms delays of ThreeFrames, so a running animation would
        // have moved.
        clock.advance(10000);
        EXPECT_EQ(loaded.image.NextFrame(), 0);
        EXPECT_EQ(loaded.image.GetCurrentFrame(), loaded.image.GetPicture());
    }
}

TEST(CHtmlImageAnimation, DisposalFlagsAreThoseOfThePreviousFrame)
{
    ManualClock clock;
    // In a GIF, 2 asks for the frame's area to be cleared to the background, 3 for what was there
    // before to be restored, and 1 for the frame to stay.
    LoadedImage loaded(AnimatedGif(2, 2,
        { { .width = 2, .height = 2, .disposal = 2 }, { .width = 2, .height = 2, .disposal = 3 },
            { .width = 2, .height = 2, .disposal = 1 } },
        0));
    CHtmlImage& image = loaded.image;
    image.StartAnimation();
    struct Expected {
        int current;
        bool background, previous;
        int lastDisposal;
    };
    // At the start the previous frame is the last one.
    const Expected steps[] = {
        { 0, false, false, 0 },
        { 1, true, false, 2 },
        { 2, false, true, 3 },
        { 0, false, false, 1 },
    };
    // The flags are read before the clock moves on, so each step sees the disposal of the frame
    // just left: on frame 1 that is frame 0's 2. At the start no frame has been left, and the
    // value is 0.
    for (const Expected& step : steps) {
        SCOPED_TRACE(step.current);
        EXPECT_EQ(image.GetCurrentFrameIndex(), step.current);
        EXPECT_EQ(image.IsDisposeToBackground(), step.background);
        EXPECT_EQ(image.IsDisposeToPrevious(), step.previous);
        EXPECT_EQ(image.GetLastDisposal(), step.lastDisposal);
        clock.advance(101);
        image.NextFrame();
    }
}

// A 4 x 4 screen: a yellow frame over all of it that is to be cleared, then a 2 x 2 frame at
// (2, 2) of red on its diagonal and transparent elsewhere.
std::string YellowThenRed()
{
    // Index 0 is the transparent colour, so the pixels 1, 0, 0, 1 are red at the upper left and
    // lower right and let the background through elsewhere.
    return AnimatedGif(4, 4,
        { { .width = 4, .height = 4, .fill = 3, .disposal = 2 },
            { .left = 2,
                .top = 2,
                .width = 2,
                .height = 2,
                .pixels = { 1, 0, 0, 1 },
                .transparent = 0 } },
        0);
}

TEST(CHtmlImageDrawing, FramesAreDrawnAtTheirPlaceThroughTheirTransparency)
{
    ManualClock clock;
    LoadedImage loaded(YellowThenRed());
    CHtmlImage& image = loaded.image;
    image.StartAnimation();
    clock.advance(101);
    ASSERT_EQ(image.NextFrame(), 1);
    EXPECT_EQ(image.GetBackgroundColor(), COlsPicture::NoColor) << "a transparent frame";
    // The 4 x 4 screen is doubled and moved by 1, so the frame at (2, 2) starts at 1 + 2 * 2 = 5
    // and each of its pixels covers 2 x 2 of the canvas.
    const Rect element { 1, 1, 9, 9 };

    QImage expected = blank(10, 10, Teal);
    setPixels(expected, { 5, 5, 7, 7 }, Red);
    setPixels(expected, { 7, 7, 9, 9 }, Red);
    const QImage frame = drawn(
        10, 10, [&](Dc& dc) { EXPECT_EQ(image.DrawFrame(dc, element, nullptr, true), 1); }, Teal);
    EXPECT_TRUE(samePixels(frame, expected, "the current frame over teal"));

    // Without the mask the transparent pixels show the colour that stands for transparency.
    QImage opaque = expected;
    setPixels(opaque, { 7, 5, 9, 7 }, Magenta);
    setPixels(opaque, { 5, 7, 7, 9 }, Magenta);
    const QImage unmasked = drawn(
        10, 10, [&](Dc& dc) { EXPECT_EQ(image.DrawFrame(dc, element, nullptr, false), 1); }, Teal);
    EXPECT_TRUE(samePixels(unmasked, opaque, "the current frame without its mask"));

    // The previous frame covers the whole screen, so all of the element is yellow, and the border
    // outside stays teal.
    QImage previous = blank(10, 10, Teal);
    setPixels(previous, element, Yellow);
    const QImage restored = drawn(
        10, 10, [&](Dc& dc) { EXPECT_EQ(image.DrawPreviousFrame(dc, element, nullptr, true), 1); },
        Teal);
    EXPECT_TRUE(samePixels(restored, previous, "the previous frame"));
}

TEST(CHtmlImageDrawing, DrawProgressiveShowsTheRowsOfAGifCutOffHalfWay)
{
    // Eight of the sixteen red pixels, then the file ends: no end code, no terminator.
    std::vector<int> codes = gif::Roots(2, std::vector<int>(8, 1));
    // The last code is the end code; without it the decoder runs out of data in the middle of the
    // picture.
    codes.pop_back();
    const std::string data = gif::PackCodes(2, codes);
    // The image data is written by hand: the code size, then one block with its length in a single
    // byte. The empty block that would close the data and the final semicolon are left out.
    LoadedImage loaded(gif::Header("89a", 4, 4, 2) + gif::Table(2, test::GifColors)
            + gif::Descriptor(0, 0, 4, 4) + gif::Byte(2) + gif::Byte(static_cast<int>(data.size()))
            + data,
        "x.gif", false);
    CHtmlImage& image = loaded.image;
    ASSERT_EQ(loaded.result, 1);
    const Rect where { 0, 0, 8, 8 };

    // With no row decoded the call must leave the canvas alone and not paint the DIB's initial
    // colour.
    const QImage before = drawn(
        8, 8, [&](Dc& dc) { image.DrawProgressive(dc, where); }, Teal);
    EXPECT_TRUE(samePixels(before, blank(8, 8, Teal), "nothing decoded yet"));

    image.DecodeMore();
    QImage expected = blank(8, 8);
    // Eight pixels are two rows of four. The picture is stretched to twice its size here, not
    // tiled, so they fill the upper four rows of the canvas.
    setPixels(expected, { 0, 0, 8, 4 }, Red);
    // The rows the file lacks keep colour 0.
    setPixels(expected, { 0, 4, 8, 8 }, Blue);
    const QImage after = drawn(
        8, 8, [&](Dc& dc) { EXPECT_EQ(image.DrawProgressive(dc, where), 1); }, Teal);
    EXPECT_TRUE(samePixels(after, expected, "the top half decoded"));
}

TEST(CHtmlImageDrawing, DrawTilesThePictureAcrossTheRectangle)
{
    // 2 x 2: red, blue over yellow, green.
    const std::string bmp
        = Bmp8(2, 2, { { 0, 0, 255, 0 }, { 255, 0, 0, 0 }, { 0, 255, 255, 0 }, { 0, 160, 0, 0 } },
            { { 2, 3 }, { 0, 1 } });
    LoadedImage loaded(bmp, "x.bmp");
    ASSERT_EQ(loaded.result, 1);
    const QColor colors[2][2] = { { Red, Blue }, { Yellow, QColor(0, 160, 0) } };
    QImage expected = blank(9, 7);
    // Tiles start at the corner of the rectangle, (1, 1), and not at the canvas origin, hence the
    // 1 subtracted. The 7 x 5 area is no multiple of 2, so the last column and row of tiles are
    // cut.
    for (int y = 1; y < 6; ++y) {
        for (int x = 1; x < 8; ++x)
            expected.setPixelColor(x, y, colors[(y - 1) % 2][(x - 1) % 2]);
    }
    const QImage tiled = drawn(9, 7, [&](Dc& dc) {
        EXPECT_EQ(loaded.image.Draw(dc, { 1, 1, 8, 6 }), 1);
    });
    EXPECT_TRUE(samePixels(tiled, expected, "tiles"));
}

TEST(CHtmlImageDrawing, CopyFromKeepsAStillOfTheFirstFrame)
{
    // The first frame a pattern of all four colours, the second all red.
    const std::vector<int> pattern = { 0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2 };
    // The control's setting outlives its images.
    platform::com::LONG force = 1;
    // Held by a pointer so that the original can be destroyed before the copy is examined.
    auto original = std::make_unique<LoadedImage>(
        AnimatedGif(4, 4,
            { { .width = 4, .height = 4, .pixels = pattern }, { .width = 4, .height = 4 } }, 0),
        "x.gif", true, PlaybackStart, &force);
    original->image.SetName("pattern");
    ASSERT_EQ(original->image.GetFrameCount(), 2);
    // Drawn over twice its size: tiled.
    const Rect where { 0, 0, 8, 8 };
    QImage expected = blank(8, 8);
    for (int y = 0; y < 8; ++y) {
        // Each row of the pattern is the one above shifted by one, so a tile that is misplaced,
        // flipped or taken from the red second frame would not match.
        for (int x = 0; x < 8; ++x)
            expected.setPixelColor(
                x, y, ColorOf(pattern[static_cast<std::size_t>(y % 4 * 4 + x % 4)]));
    }
    EXPECT_TRUE(samePixels(
        drawn(8, 8, [&](Dc& dc) { original->image.Draw(dc, where); }), expected, "the original"));

    // Copied over an animation of its own, which goes.
    LoadedImage target(ThreeFrames());
    CHtmlImage& copy = target.image;
    // The target starts with three frames, which the copy has to remove and not just hide behind
    // the new picture.
    ASSERT_EQ(copy.GetFrameCount(), 3);
    ASSERT_EQ(copy.CopyFrom(original->image), 1);
    // From here on the copy has to live on pixels of its own; anything still shared with the
    // original would be gone.
    original.reset();

    ASSERT_NE(copy.GetPicture(), nullptr);
    // The still is held as a COlsBmp although it came from a GIF, while the source name goes on
    // saying "x.gif".
    EXPECT_STREQ(copy.GetPicture()->GetClassName(), "COlsBmp");
    EXPECT_EQ(copy.GetFrameCount(), 0);
    EXPECT_EQ(copy.GetName(), "pattern");
    EXPECT_EQ(copy.GetSourceName(), "x.gif");
    EXPECT_EQ(copy.GetState(), CHtmlImage::Normal);
    EXPECT_EQ(copy.GetPercentDecoded(), 100);
    // The copy takes over the address of the original's setting, not that of its own loader, so
    // that variable has to outlive the copy too.
    EXPECT_EQ(copy.GetPicture()->GetForceBackgroundPtr(), &force);
    // A still has no frame array, so StartAnimation has nothing to play and the image stays
    // stopped.
    copy.StartAnimation();
    EXPECT_EQ(copy.IsStopped(), 1);
    EXPECT_TRUE(samePixels(
        drawn(8, 8, [&](Dc& dc) { EXPECT_EQ(copy.Draw(dc, where), 1); }), expected, "the copy"));
}

} // namespace

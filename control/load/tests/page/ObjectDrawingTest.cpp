// Embedded objects drawn into display items, pixel for pixel on images: the control's placeholder
// pictures in their sunken frame with the ALT text beside them, pictures scaled to their box, a
// GIF cut off half way on screen and on paper, and a page background tiled with a picture.
#include "control/load/tests/ObjectTesting.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/JpegFiles.h"
#include "platform/base/ResourceRegistry.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/com/StdFont.h"
#include "platform/win/PrintDevice.h"
#include "platform/win/testing/FakeDc.h"
#include "platform/win/tests/PixelCheck.h"
#include "testsupport/PdfTools.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace marvik;
using platform::base::Rect;
using platform::win::Dc;
using platform::win::test::blank;
using platform::win::test::differenceBounds;
using platform::win::test::drawn;
using platform::win::test::samePixels;
using platform::win::test::setPixels;
using testsupport::HttpStep;

namespace {

const QColor Dark(0x80, 0x40, 0x20);
const QColor Light(0xC0, 0xE0, 0xA0);
const QColor Red(255, 0, 0);
const QColor Green(0, 160, 0);
const QColor Blue(0, 0, 255);

// The control's picture under the resource id, as Qt's own reader decodes it.
QImage Icon(int id)
{
    const auto bytes = platform::base::ResourceRegistry::find(
        InternalPageType, platform::base::ResourceRegistry::idName(id));
    if (!bytes)
        return {};
    return QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "GIF")
        .convertToFormat(QImage::Format_RGB32);
}

// A placeholder as it should look on a white canvas: the sunken frame (lines leave out their end
// pixel, so the top-right corner is light and the bottom-left one dark), then the icon at
// (left + 2, top + 2), both inside the box.
QImage Placeholder(int width, int height, const Rect& box, const QImage& icon)
{
    QImage image = blank(width, height);
    setPixels(image, { box.left, box.top, box.left + 1, box.bottom }, Dark);
    setPixels(image, { box.left, box.top, box.right - 1, box.top + 1 }, Dark);
    setPixels(image, { box.right - 1, box.top, box.right, box.bottom - 1 }, Light);
    setPixels(image, { box.left + 1, box.bottom - 1, box.right, box.bottom }, Light);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const int atX = box.left + 2 + x;
            const int atY = box.top + 2 + y;
            if (atX < box.right && atY < box.bottom)
                image.setPixelColor(atX, atY, icon.pixelColor(x, y));
        }
    }
    return image;
}

platform::com::ComPtr<platform::com::IFont> ArialFont(int points)
{
    platform::com::FONTDESC desc;
    desc.name = u"Arial";
    desc.size.int64 = static_cast<long long>(points) * 10000;
    platform::com::ComPtr<platform::com::IFont> font;
    EXPECT_EQ(platform::com::OleCreateFontIndirect(desc, platform::com::IFont::iid, font.putVoid()),
        platform::com::S_OK);
    return font;
}

// Pixels of a 4 x 4 GIF of the test colours: the first eight red, then the file ends, with neither
// an end code nor a terminator.
std::string HalfGif()
{
    std::vector<int> codes = test::gif::Roots(2, std::vector<int>(8, 1));
    codes.pop_back();
    const std::string data = test::gif::PackCodes(2, codes);
    return test::gif::Header("89a", 4, 4, 2) + test::gif::Table(2, test::GifColors)
        + test::gif::Descriptor(0, 0, 4, 4) + test::gif::Byte(2)
        + test::gif::Byte(static_cast<int>(data.size())) + data;
}

class ObjectDrawing : public test::ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        owner.bevelColorDark = 0x00204080;
        owner.bevelColorLight = 0x00A0E0C0;
    }
};

} // namespace

// Both placeholders in a 120 x 60 box, and one in a box smaller than its icon, which clips it;
// without ALT text nothing else is drawn.
TEST_F(ObjectDrawing, PlaceholdersDrawASunkenFrameAndTheirIcon)
{
    struct Case {
        const char* name;
        int id;
        CEmbeddedObject& object;
        Rect box;
    };
    const Case cases[] = {
        { "loading", CObjectManager::LoadingPictureId, objects().GetLoadingPlaceholder(),
            { 10, 6, 130, 66 } },
        { "failed", CObjectManager::FailedPictureId, objects().GetFailedPlaceholder(),
            { 10, 6, 130, 66 } },
        { "clipped", CObjectManager::LoadingPictureId, objects().GetLoadingPlaceholder(),
            { 10, 6, 22, 16 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage icon = Icon(c.id);
        ASSERT_EQ(icon.size(), QSize(20, 20));
        const QImage image
            = drawn(140, 72, [&](Dc& dc) { c.object.DrawImage(dc, c.box, std::string()); });
        EXPECT_TRUE(samePixels(
            image, Placeholder(140, 72, c.box, icon), std::string("placeholder ") + c.name));
    }
    EXPECT_NE(Icon(CObjectManager::LoadingPictureId), Icon(CObjectManager::FailedPictureId));
}

// The ALT text goes right of the icon (left + 20 + 4) and stays in the box, wrapped at words, in
// the control's font: a larger font inks more height.
TEST_F(ObjectDrawing, PlaceholderAltTextStandsBesideTheIconInTheControlsFont)
{
    CEmbeddedObject& failed = objects().GetFailedPlaceholder();
    const Rect box { 10, 6, 130, 66 };
    const std::string alt = "Ward map of the second floor";
    int inkHeight[2] = {};
    const int points[2] = { 8, 14 };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(points[i]);
        owner.controlFont = ArialFont(points[i]);
        const QImage bare = drawn(140, 72, [&](Dc& dc) { failed.DrawImage(dc, box, ""); });
        const QImage withText = drawn(140, 72, [&](Dc& dc) { failed.DrawImage(dc, box, alt); });
        const Rect ink = differenceBounds(withText, bare);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left, box.left + 24);
        EXPECT_LE(ink.right, box.right);
        EXPECT_GE(ink.top, box.top);
        EXPECT_LE(ink.bottom, box.bottom);
        inkHeight[i] = ink.height();
    }
    EXPECT_GT(inkHeight[1], inkHeight[0]);
}

// A two-frame GIF draws its current frame where the frame lies in its screen, scaled to the box;
// a JPEG draws whole; an object without a picture draws nothing.
TEST_F(ObjectDrawing, PicturesDrawTheirCurrentFrameScaledToTheBox)
{
    // A 4 x 4 screen: all red first, then green in its right half.
    test::GifFrame second { 2, 0, 2, 4 };
    second.fill = 2;
    CEmbeddedObject* animated = Loaded(
        Serve("/two.gif", "image/gif", test::AnimatedGif(4, 4, { { 0, 0, 4, 4 }, second }, 0)));
    const test::JpegPicture blocks = test::SolidBlocks(2, JCS_RGB);
    const std::vector<std::uint8_t> jpeg = test::Compress(blocks);
    CEmbeddedObject* photo = Loaded(Serve("/photo.jpg", "image/jpeg", test::AsText(jpeg)));
    server.setScript("/gone.gif",
        { HttpStep::send("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\ngone") });
    CEmbeddedObject* gone = Loaded(At("web.test", "/gone.gif"));
    ASSERT_EQ(animated->GetState(), StateDone);
    ASSERT_EQ(photo->GetState(), StateDone);

    const Rect box { 2, 2, 14, 10 };
    QImage expected = blank(16, 12);
    setPixels(expected, box, Red);
    EXPECT_TRUE(samePixels(drawn(16, 12, [&](Dc& dc) { animated->DrawImage(dc, box, "alt"); }),
        expected, "first frame"));

    CHtmlImage& image = *animated->GetImage();
    image.StartAnimation();
    ticks->advance(200);
    ASSERT_EQ(image.NextFrame(), 1);
    expected = blank(16, 12);
    setPixels(expected, { 8, 2, 14, 10 }, Green);
    EXPECT_TRUE(samePixels(drawn(16, 12, [&](Dc& dc) { animated->DrawImage(dc, box, "alt"); }),
        expected, "second frame"));

    const test::DirectDecode direct = test::DecodeDirect(jpeg, JCS_RGB);
    expected = blank(direct.width + 2, direct.height + 2);
    for (int y = 0; y < direct.height; ++y) {
        for (int x = 0; x < direct.width; ++x) {
            const std::uint8_t* rgb = direct.row(y) + 3 * x;
            expected.setPixelColor(1 + x, 1 + y, QColor(rgb[0], rgb[1], rgb[2]));
        }
    }
    const Rect whole { 1, 1, 1 + direct.width, 1 + direct.height };
    EXPECT_TRUE(samePixels(drawn(direct.width + 2, direct.height + 2,
                               [&](Dc& dc) { photo->DrawImage(dc, whole, ""); }),
        expected, "jpeg"));

    ASSERT_EQ(gone->GetImage(), nullptr);
    EXPECT_TRUE(samePixels(drawn(16, 12, [&](Dc& dc) { gone->DrawImage(dc, box, "alt"); }),
        blank(16, 12), "no picture"));
}

// A page background: the picture tiled from the rectangle's corner.
TEST_F(ObjectDrawing, DrawTilesThePictureOverTheRectangle)
{
    test::BmpFile file;
    file.width = 2;
    file.height = 2;
    file.bits = 24;
    // Bottom-up: yellow, green under red, blue.
    file.pixels = test::PackRows(24, { { 0xFFFF00, 0x00A000 }, { 0xFF0000, 0x0000FF } });
    CEmbeddedObject* tile
        = Loaded(Serve("/tile.bmp", "image/bmp", test::AsText(test::WriteBmp(file))));
    ASSERT_EQ(tile->GetState(), StateDone);

    const QColor colors[2][2] = { { Red, Blue }, { QColor(255, 255, 0), Green } };
    QImage expected = blank(9, 7);
    for (int y = 1; y < 6; ++y) {
        for (int x = 1; x < 8; ++x)
            expected.setPixelColor(x, y, colors[(y - 1) % 2][(x - 1) % 2]);
    }
    EXPECT_TRUE(samePixels(drawn(9, 7,
                               [&](Dc& dc) {
                                   tile->Draw(dc, { 1, 1, 8, 6 });
                               }),
        expected, "tiles"));
}

// A GIF whose data ends at half its rows is complete with the rows it has, the rest in its first
// colour (blue): the same on screen and on paper.
TEST_F(ObjectDrawing, AGifCutOffHalfWayDrawsOnScreenAndOnPaper)
{
    CEmbeddedObject* half = Loaded(Serve("/half.gif", "image/gif", HalfGif()));
    ASSERT_EQ(half->GetState(), StateDone);
    ASSERT_EQ(half->GetImage()->GetPercentDecoded(), 100);

    QImage expected = blank(10, 10);
    setPixels(expected, { 1, 1, 9, 5 }, Red);
    setPixels(expected, { 1, 5, 9, 9 }, Blue);
    EXPECT_TRUE(samePixels(drawn(10, 10,
                               [&](Dc& dc) {
                                   half->DrawImage(dc, { 1, 1, 9, 9 }, "");
                               }),
        expected, "half on screen"));

    const std::filesystem::path pdf = std::filesystem::temp_directory_path()
        / ("object-drawing-" + std::to_string(getpid()) + ".pdf");
    setenv(platform::base::PrintToPdfVariable, pdf.c_str(), 1);
    {
        platform::win::PrintDevice device;
        ASSERT_GT(device.startDoc("Half"), 0);
        ASSERT_GT(device.startPage(), 0);
        Dc& page = device.dc();
        ASSERT_TRUE(page.isPrinting());
        // A picture pixel a sixth of an inch: 20 pixels when read back at 120 dpi.
        const int side = page.deviceCaps(platform::win::DeviceCap::LogPixelsX) / 6;
        half->DrawImage(page, { 0, 0, 4 * side, 4 * side }, "");
        ASSERT_GT(device.endPage(), 0);
        ASSERT_GT(device.endDoc(), 0);
    }
    unsetenv(platform::base::PrintToPdfVariable);
    const QImage printed
        = testsupport::pdf::renderPage(QString::fromStdString(pdf.string()), 1, 120);
    std::filesystem::remove(pdf);
    ASSERT_FALSE(printed.isNull());
    const Rect ink = platform::win::test::inkBounds(printed);
    EXPECT_NEAR(ink.width(), 80, 1);
    EXPECT_NEAR(ink.height(), 80, 1);
    // Looked at in the middle of each picture pixel, with room for the PDF writer's JPEG.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const QColor wanted = y < 2 ? Red : Blue;
            const QColor seen = printed.pixelColor(ink.left + 10 + 20 * x, ink.top + 10 + 20 * y);
            const int distance = std::abs(seen.red() - wanted.red())
                + std::abs(seen.green() - wanted.green()) + std::abs(seen.blue() - wanted.blue());
            EXPECT_LE(distance, 24)
                << "pixel " << x << "," << y << ": " << seen.name().toStdString();
        }
    }
}

// A picture whose drawing would need more than its budget holds (here a box of 10500 x 10500 on
// a device that large: 441 MB of pixels against 400 MiB) shows the "failed" placeholder in its
// place, as a picture too large to decode does; into a small box it draws itself.
TEST_F(ObjectDrawing, APictureTooLargeToDrawShowsTheFailedPlaceholder)
{
    CEmbeddedObject* picture
        = Loaded(Serve("/red.gif", "image/gif", test::AnimatedGif(4, 4, { { 0, 0, 4, 4 } }, 0)));
    ASSERT_EQ(picture->GetState(), StateDone);
    struct Case {
        const char* name;
        Rect box;
        bool placeholder;
    };
    const Case cases[] = {
        { "small", { 10, 10, 60, 40 }, false },
        { "huge", { 0, 0, 10500, 10500 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::win::FakeDc shown(11000, 11000);
        picture->DrawImage(shown, c.box, "Ward map");
        platform::win::FakeDc placeholder(11000, 11000);
        objects().GetFailedPlaceholder().DrawImage(placeholder, c.box, "Ward map");
        const std::vector<std::string>& lines = shown.log();
        const std::vector<std::string>& wanted = placeholder.log();
        const bool endsWithPlaceholder = lines.size() >= wanted.size()
            && std::equal(wanted.begin(), wanted.end(),
                lines.end() - static_cast<std::ptrdiff_t>(wanted.size()));
        EXPECT_EQ(endsWithPlaceholder, c.placeholder);
        // The picture's own pixels are stretched only where they fit.
        const bool picturePainted = std::any_of(lines.begin(), lines.end(),
            [](const std::string& line) { return line.find("-bit 4x4 ") != std::string::npos; });
        EXPECT_EQ(picturePainted, !c.placeholder);
    }
}

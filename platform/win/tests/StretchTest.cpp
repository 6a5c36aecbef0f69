// Stretching works out only the pixels a device shows, and shows the very pixels that Qt's raster
// engine shows when it scales the whole picture: each case is drawn both ways and compared.
#include "platform/win/Stretch.h"
#include "platform/win/DibImage.h"
#include "platform/win/QtDc.h"
#include "platform/win/tests/DibFixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::win::test {
namespace {

// A picture whose pixels all differ, so that a pixel taken from the wrong place shows.
DibPicture distinct(int width, int height, int bits)
{
    DibPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bits = bits;
    const int colours = bits <= 8 ? 1 << bits : 0;
    for (int i = 0; i < colours; ++i)
        picture.table.push_back(RgbQuad { static_cast<std::uint8_t>(i * 7),
            static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 13), 0 });
    for (int y = 0; y < height; ++y) {
        std::vector<Sample> row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t at = static_cast<std::uint32_t>(y * width + x);
            const std::uint32_t stored = colours
                ? (at * 5 + y) % static_cast<std::uint32_t>(colours)
                : bits == 16 ? (at * 37) & 0x7FFF
                             : (at * 2654435761u) & 0xFFFFFF;
            row.push_back({ stored, QColor() });
        }
        picture.rows.push_back(row);
    }
    return picture;
}

// Every other pixel of a 1-bit mask set, in a checker.
std::vector<std::uint8_t> checkerMask(int width, int height)
{
    DibPicture mask;
    mask.width = width;
    mask.height = height;
    mask.bits = 1;
    mask.table = { RgbQuad { 0, 0, 0, 0 }, RgbQuad { 255, 255, 255, 0 } };
    for (int y = 0; y < height; ++y) {
        std::vector<Sample> row;
        for (int x = 0; x < width; ++x)
            row.push_back({ static_cast<std::uint32_t>((x + y) % 2), QColor() });
        mask.rows.push_back(row);
    }
    return pack(mask);
}

QImage background(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, 90));
    }
    return image;
}

struct Geometry {
    int x, y, width, height; // the destination, logical
    int xSrc, ySrc, srcWidth, srcHeight; // the source part, rows from the DIB's bottom
    base::Rect clip; // empty: none
};

// What the raster engine draws when it scales the whole part: the part as an image, mirrored as
// the signs say, scaled over the destination with nearest pixels.
QImage qtScaled(QImage canvas, const Geometry& g, const QImage& part)
{
    QPainter painter(&canvas);
    if (!g.clip.isEmpty())
        painter.setClipRect(base::toQRect(g.clip));
    const bool mirrorX = (g.width < 0) != (g.srcWidth < 0);
    const bool mirrorY = (g.height < 0) != (g.srcHeight < 0);
    const QRect device = QRect(QPoint(std::min(g.x, g.x + g.width), std::min(g.y, g.y + g.height)),
        QSize(std::abs(g.width), std::abs(g.height)));
    painter.drawImage(device, part.mirrored(mirrorX, mirrorY));
    return canvas;
}

QImage ours(QImage canvas, const Geometry& g, const std::function<void(Dc&)>& draw)
{
    QPainter painter(&canvas);
    QtDc dc(painter);
    if (!g.clip.isEmpty())
        dc.intersectClipRect(g.clip);
    draw(dc);
    return canvas;
}

// The picture's part as the DIB's rows give it, top-down.
base::Rect partOf(const Dib& dib, const Geometry& g)
{
    const int left = std::min(g.xSrc, g.xSrc + g.srcWidth);
    const int bottomRow = std::min(g.ySrc, g.ySrc + g.srcHeight);
    const int rows = std::abs(g.srcHeight);
    return { left, dib.height() - bottomRow - rows, left + std::abs(g.srcWidth),
        dib.height() - bottomRow };
}

const Geometry kGeometries[] = {
    // the same size, moved, cut by the canvas and by a clip
    { 3, 4, 23, 17, 0, 0, 23, 17, {} },
    { -5, -7, 23, 17, 0, 0, 23, 17, { 2, 1, 30, 20 } },
    // larger, by whole and odd factors
    { 0, 0, 46, 34, 0, 0, 23, 17, {} },
    { 1, 2, 57, 41, 0, 0, 23, 17, {} },
    { -13, -9, 301, 203, 0, 0, 23, 17, { 5, 6, 61, 47 } },
    // smaller
    { 2, 2, 11, 8, 0, 0, 23, 17, {} },
    { 0, 0, 7, 5, 0, 0, 23, 17, {} },
    { 4, 1, 1, 1, 0, 0, 23, 17, {} },
    { 0, 0, 3, 40, 0, 0, 23, 17, {} },
    // mirrored by the destination and by the source
    { 40, 30, -37, -26, 0, 0, 23, 17, {} },
    { 0, 30, 33, -29, 0, 0, 23, 17, { 3, 3, 50, 40 } },
    { 0, 0, 33, 29, 23, 0, -23, 17, {} },
    // parts of the picture, and parts reaching past it
    { 0, 0, 40, 30, 5, 3, 9, 7, {} },
    { 2, 3, 45, 35, -4, -2, 30, 22, {} },
    { 1, 1, 19, 13, 20, 15, 9, 9, { 0, 0, 12, 60 } },
};

TEST(StretchTest, DibsShowWhatQtShowsScalingThemWhole)
{
    const std::vector<int> depths = { 1, 4, 8, 16, 24, 32 };
    for (const int bits : depths) {
        const std::vector<std::uint8_t> block = pack(distinct(23, 17, bits));
        const std::vector<std::uint8_t> maskBlock = checkerMask(23, 17);
        const std::optional<Dib> dib = Dib::fromPacked(block);
        const std::optional<Dib> mask = Dib::fromPacked(maskBlock);
        ASSERT_TRUE(dib && mask);
        // The last rows not decoded yet.
        const Dib partial = dib->onlyRows(6, 11);
        for (const QImage::Format format :
            { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
            const QImage canvas = background(64, 48, format);
            for (std::size_t i = 0; i < std::size(kGeometries); ++i) {
                const Geometry& g = kGeometries[i];
                struct Variant {
                    const char* name;
                    const Dib& dib;
                    const Dib* mask;
                };
                for (const Variant& v :
                    { Variant { "whole", *dib, nullptr }, Variant { "masked", *dib, &*mask },
                        Variant { "partial", partial, nullptr } }) {
                    const QImage expected
                        = qtScaled(canvas, g, toQImage(v.dib, partOf(v.dib, g), v.mask));
                    const QImage actual = ours(canvas, g, [&](Dc& dc) {
                        dc.stretchDIBits(g.x, g.y, g.width, g.height, g.xSrc, g.ySrc, g.srcWidth,
                            g.srcHeight, v.dib, v.mask);
                    });
                    EXPECT_EQ(actual, expected)
                        << bits << " bits, " << v.name << ", format " << format << ", case " << i;
                }
            }
        }
    }
}

TEST(StretchTest, BitmapsShowWhatQtShowsScalingThemWhole)
{
    QImage opaque(23, 17, QImage::Format_RGB32);
    QImage holes(23, 17, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
            opaque.setPixel(x, y, qRgb(x * 11, y * 15, (x * y) % 256));
            holes.setPixel(x, y, (x + y) % 3 ? qRgb(x * 11, 200, y * 15) : 0);
        }
    }
    const QImage canvas = background(64, 48, QImage::Format_RGB32);
    for (const QImage* bitmap : { &opaque, &holes }) {
        for (std::size_t i = 0; i < std::size(kGeometries); ++i) {
            const Geometry& g = kGeometries[i];
            // A bitmap's source counts its lines from the top.
            const base::Rect part { std::min(g.xSrc, g.xSrc + g.srcWidth),
                std::min(g.ySrc, g.ySrc + g.srcHeight), std::max(g.xSrc, g.xSrc + g.srcWidth),
                std::max(g.ySrc, g.ySrc + g.srcHeight) };
            const QImage expected = qtScaled(canvas, g, imagePart(*bitmap, part));
            const QImage actual = ours(canvas, g, [&](Dc& dc) {
                dc.stretchBitmap(
                    g.x, g.y, g.width, g.height, *bitmap, g.xSrc, g.ySrc, g.srcWidth, g.srcHeight);
            });
            EXPECT_EQ(actual, expected) << "bitmap " << (bitmap == &holes) << ", case " << i;
        }
    }
}

// Every size from one pixel to twice the picture's, at every offset a clip may cut it at: the
// pixels each device pixel picks agree with Qt's along either axis.
TEST(StretchTest, EveryScaleAndClipPicksQtsPixels)
{
    for (const int source : { 1, 2, 3, 7, 10, 23, 64, 97 }) {
        QImage line(source, 1, QImage::Format_RGB32);
        for (int x = 0; x < source; ++x)
            line.setPixel(x, 0, 0xFF000000u | static_cast<unsigned>(x));
        for (int length = 1; length <= 2 * source + 3; ++length) {
            for (const int start : { -3, 0, 5 }) {
                for (const int cut : { 0, 1, length / 2 }) {
                    QImage canvas(start + length + 8, 1, QImage::Format_RGB32);
                    canvas.fill(0xFFFFFFFF);
                    QPainter painter(&canvas);
                    painter.setClipRect(QRect(start + cut, 0, length, 1));
                    painter.drawImage(QRect(start, 0, length, 1), line);
                    painter.end();
                    const int from = std::max(start + cut, 0);
                    const int to = start + length;
                    if (to <= from)
                        continue;
                    const std::vector<int> picked
                        = stretchAxis(start, length, source, false, from, to);
                    ASSERT_EQ(picked.size(), static_cast<std::size_t>(to - from));
                    for (int x = from; x < to; ++x) {
                        EXPECT_EQ(static_cast<int>(canvas.pixel(x, 0) & 0xFFFF), picked[x - from])
                            << source << " over " << length << " from " << start << ", pixel " << x;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace platform::win::test

/*
 * Draws small scenes through a device context onto images and compares them pixel for pixel with
 * expectations built by hand, or checks the bounds of what was drawn. Between them the tests cover
 * the edges of lines, fills and outlines, the halftone invert, clipping, and scaling to printer
 * units. The last test looks at contexts for the screen and for a printer, where capabilities
 * count and not pixels. Rectangles leave out their right and bottom edges throughout, which the
 * expected coordinates rely on.
 */
#include "platform/win/QtDc.h"
#include "platform/win/tests/PixelCheck.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <vector>

namespace platform::win::test {
namespace {

const QColor kBlack(0, 0, 0);
// QColor takes red, green, blue, while the colour numbers given to brushes and pens have red in
// the lowest byte: 0x0000FF there is this red.
const QColor kRed(255, 0, 0);

TEST(QtDcTest, LinesLeaveOutTheirEndPixel)
{
    struct Case {
        const char* name;
        Pen pen;
        Point from;
        Point to;
        std::vector<base::Rect> expected; // the pixels the line covers
    };
    const Pen solid { PenStyle::Solid, 1, 0 };
    // The start pixel is drawn and the end pixel is not, so direction matters: from 10 to 0 the
    // line covers 10 down to 1, hence the rectangle from 1 to 11. The dotted line covers 0 to 2
    // and 6 to 8, then 12 and 13, where the line's end cuts the third dot short.
    const Case cases[] = {
        { "right", solid, { 0, 0 }, { 10, 0 }, { { 0, 0, 10, 1 } } },
        { "left", solid, { 10, 0 }, { 0, 0 }, { { 1, 0, 11, 1 } } },
        { "down", solid, { 3, 2 }, { 3, 12 }, { { 3, 2, 4, 12 } } },
        { "up", solid, { 3, 12 }, { 3, 2 }, { { 3, 3, 4, 13 } } },
        { "diagonal", solid, { 0, 0 }, { 4, 4 },
            { { 0, 0, 1, 1 }, { 1, 1, 2, 2 }, { 2, 2, 3, 3 }, { 3, 3, 4, 4 } } },
        { "two pixels wide", { PenStyle::InsideFrame, 2, 0 }, { 2, 5 }, { 8, 5 },
            { { 2, 5, 8, 7 } } },
        { "dotted: three on, three off", { PenStyle::Dot, 1, 0 }, { 0, 1 }, { 14, 1 },
            { { 0, 1, 3, 2 }, { 6, 1, 9, 2 }, { 12, 1, 14, 2 } } },
        { "null pen", { PenStyle::Null, 1, 0 }, { 0, 0 }, { 10, 0 }, {} },
        { "no colour", { PenStyle::Solid, 1, kNoColor }, { 0, 0 }, { 10, 0 }, {} },
    };
    for (const Case& c : cases) {
        const QImage actual = drawn(16, 16, [&](Dc& dc) {
            // In opaque mode GDI fills the gaps of a dotted line with the background colour; here
            // the gaps must leave the image as it was.
            dc.setBkMode(BkMode::Transparent);
            dc.selectPen(c.pen);
            dc.moveTo(c.from.x, c.from.y);
            dc.lineTo(c.to.x, c.to.y);
        });
        // Cases without rectangles compare with an untouched image, so a null pen or a pen without
        // colour must draw nothing.
        QImage expected = blank(16, 16);
        for (const base::Rect& r : c.expected)
            setPixels(expected, r, kBlack);
        EXPECT_TRUE(samePixels(actual, expected, std::string("line-") + c.name)) << c.name;
    }
}

TEST(QtDcTest, FillAndFrameCoverExactlyTheirRectangle)
{
    const base::Rect r { 2, 2, 8, 6 };
    QImage filled = blank(10, 8);
    setPixels(filled, r, kRed);
    EXPECT_TRUE(samePixels(
        drawn(10, 8, [&](Dc& dc) { dc.fillRect(r, Brush::solid(0x0000FF)); }), filled, "fill"));

    QImage framed = filled;
    // The frame is one pixel thick: clearing the rectangle shrunk by one on each side leaves just
    // the border.
    setPixels(framed, { 3, 3, 7, 5 }, Qt::white);
    EXPECT_TRUE(samePixels(
        drawn(10, 8, [&](Dc& dc) { dc.frameRect(r, Brush::solid(0x0000FF)); }), framed, "frame"));

    EXPECT_TRUE(samePixels(drawn(10, 8,
                               [&](Dc& dc) {
                                   // patBlt() takes no brush argument and paints with the selected
                                   // one, so the brush must be selected first.
                                   dc.selectBrush(Brush::solid(0x0000FF));
                                   dc.patBlt(r, PatternOp::Copy);
                               }),
        filled, "patblt"));
    EXPECT_TRUE(samePixels(
        drawn(10, 8, [&](Dc& dc) { dc.fillRect(r, Brush::null()); }), blank(10, 8), "null"));
}

TEST(QtDcTest, APaletteRelativeColourDrawsAsItsRgb)
{
    // Only the flag above the colour bytes sets this apart from a plain green, and it must not
    // affect the pixels drawn.
    QImage green = blank(6, 6);
    setPixels(green, { 1, 1, 5, 5 }, QColor(0, 255, 0));
    const QImage actual = drawn(6, 6, [](Dc& dc) {
        dc.fillRect({ 1, 1, 5, 5 }, Brush::solid(kPaletteRelative | 0x00FF00));
    });
    EXPECT_TRUE(samePixels(actual, green, "palette-relative"));
}

TEST(QtDcTest, AnInsideFrameOutlineStaysInsideItsRectangle)
{
    struct Case {
        const char* name;
        PenStyle style;
        bool staysInside;
    };
    const Case cases[] = {
        { "inside-frame", PenStyle::InsideFrame, true },
        { "solid", PenStyle::Solid, false }, // a wide solid pen straddles the edge
    };
    const base::Rect r { 10, 8, 40, 30 };
    for (const Case& c : cases) {
        const QImage image = drawn(50, 40, [&](Dc& dc) {
            dc.selectPen({ c.style, 2, 0x0000FF });
            dc.selectBrush(Brush::solid(0x00FF00));
            dc.ellipse(r);
        });
        const base::Rect ink = inkBounds(image);
        // The comparison works both ways: the inside-frame ink must fill the rectangle exactly,
        // and the solid pen's ink must not.
        EXPECT_EQ(ink == r, c.staysInside) << c.name << ": ink " << ink.left << "," << ink.top
                                           << "," << ink.right << "," << ink.bottom;
        // The point 25, 19 is the centre of the rectangle, halfway between 10 and 40 and between 8
        // and 30.
        EXPECT_EQ(image.pixelColor(25, 19), QColor(0, 255, 0)) << c.name << ": the brush inside";
        // The ellipse touches the top edge at its middle column. A two-pixel pen centred on that
        // edge covers the rows on either side of it, so row 8 is red for both styles.
        EXPECT_EQ(image.pixelColor(25, r.top), kRed) << c.name << ": the outline";
    }
}

TEST(QtDcTest, TheHalftoneInvertFlipsEveryOtherPixelAndTwiceRestores)
{
    // A picture with some colour in it.
    const auto picture = [](Dc& dc) {
        dc.fillRect({ 0, 0, 12, 12 }, Brush::solid(0x3080C0));
        dc.fillRect({ 4, 0, 8, 12 }, Brush::solid(0x102030));
    };
    const QImage before = drawn(12, 12, picture);
    const base::Rect area { 2, 3, 10, 9 };
    const auto invert = [&](Dc& dc) {
        dc.selectBrush(Brush::halftone());
        dc.patBlt(area, PatternOp::Invert);
    };

    QImage once = before;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // The pattern is counted from the image's origin and not from the area's corner: 2, 3
            // has an odd sum and stays, 3, 3 has an even one and flips. The mask leaves the top
            // byte alone, as it is not colour.
            if ((x + y) % 2 == 0)
                once.setPixel(x, y, once.pixel(x, y) ^ 0x00FFFFFF);
        }
    }
    EXPECT_TRUE(samePixels(drawn(12, 12,
                               [&](Dc& dc) {
                                   picture(dc);
                                   invert(dc);
                               }),
        once, "invert-once"));
    EXPECT_TRUE(samePixels(drawn(12, 12,
                               [&](Dc& dc) {
                                   picture(dc);
                                   invert(dc);
                                   // Inverting is an exclusive or, so the second pass restores the
                                   // picture only if the pattern falls on the same pixels again.
                                   invert(dc);
                               }),
        before, "invert-twice"));
}

TEST(QtDcTest, ClippingKeepsDrawingInsideUntilRestored)
{
    const QImage actual = drawn(20, 20, [](Dc& dc) {
        // Saved before either clip is set, so that restoring this level removes both.
        const int level = dc.saveDc();
        const base::Rect device { 2, 2, 18, 18 };
        dc.selectClipRect(&device);
        // Clips combine by intersection: 2 to 18 with 0 to 10 leaves 2 to 10 in both directions,
        // which is all the black fill may reach.
        dc.intersectClipRect({ 0, 0, 10, 10 });
        dc.fillRect({ 0, 0, 20, 20 }, Brush::solid(0));
        dc.restoreDc(level);
        // This square runs to 20, past the first clip's edge at 18, so a clip still in force would
        // cut it off.
        dc.fillRect({ 15, 15, 20, 20 }, Brush::solid(0x0000FF));
    });
    QImage expected = blank(20, 20);
    setPixels(expected, { 2, 2, 10, 10 }, kBlack);
    setPixels(expected, { 15, 15, 20, 20 }, kRed);
    EXPECT_TRUE(samePixels(actual, expected, "clip"));
}

TEST(QtDcTest, ScaledToAPrinterAUnitCoversItsDevicePixels)
{
    // As a printout lays a page out in screen pixels: 96 logical units to 600 device pixels.
    Point start;
    Point end;
    const QImage image = drawn(120, 120, [&](Dc& dc) {
        // The mode comes first, since GDI ignores extents set while a fixed mapping such as the
        // text mode is active.
        dc.setMapMode(MapMode::Anisotropic);
        dc.setWindowExt({ 96, 96 });
        dc.setViewportExt({ 600, 600 });
        dc.moveTo(10, 10);
        dc.lineTo(11, 10);
        // The context lives only as long as drawn() runs, so the mapped points are taken here for
        // the checks below.
        start = dc.lpToDp(Point { 10, 10 });
        end = dc.lpToDp(Point { 11, 11 });
    });
    // One unit is 600 / 96 = 6.25 device pixels. Units 10 and 11 map to 62.5 and 68.75, which are
    // 6 apart whether both are rounded or cut.
    EXPECT_EQ(end.x - start.x, 6) << "about six device pixels to the unit";
    // A 1-unit line of a 1-unit pen: a block as long as the unit and as thick, across the line.
    const base::Rect ink = inkBounds(image);
    EXPECT_EQ(ink.left, start.x);
    EXPECT_EQ(ink.right, end.x);
    EXPECT_EQ(ink.height(), end.y - start.y);
    // Only the start row has to lie within the line's thickness; how the rows are shared out above
    // and below it is left open.
    EXPECT_TRUE(ink.top <= start.y && start.y < ink.bottom);
}

TEST(QtDcTest, MeasuringContextsMeasureAndDrawNothing)
{
    const std::unique_ptr<QtDc> screen = QtDc::forScreen();
    EXPECT_EQ(screen->deviceCaps(DeviceCap::NumColors), -1) << "a true-colour display";
    EXPECT_EQ(screen->deviceCaps(DeviceCap::LogPixelsY), 96);
    EXPECT_GT(screen->deviceCaps(DeviceCap::HorzRes), 0);
    EXPECT_FALSE(screen->isPrinting());
    EXPECT_EQ(screen->textMetrics().tmHeight, 16) << "the system font";
    // With no painter behind it, the screen context answers measurements but reports false for
    // each attempt to draw.
    EXPECT_FALSE(screen->fillRect({ 0, 0, 10, 10 }, Brush::solid(0)));
    EXPECT_FALSE(screen->textOut(0, 0, "x"));
    EXPECT_EQ(screen->painter(), nullptr);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath("caps.pdf"));
    // The order of declaration matters: locals are destroyed in reverse, so the context goes
    // before the painter, and the painter before the printer it draws on.
    QPainter painter(&printer);
    QtDc page(painter);
    EXPECT_TRUE(page.isPrinting());
    // The values are compared with the printer's own answers, so the test holds whatever
    // resolution and paper size it has.
    EXPECT_EQ(page.deviceCaps(DeviceCap::LogPixelsX), printer.resolution());
    EXPECT_EQ(page.deviceCaps(DeviceCap::HorzRes), printer.width());
    EXPECT_NE(page.deviceCaps(DeviceCap::RasterCaps), 0);
}

} // namespace
} // namespace platform::win::test

/*
 * Paints single parts of a page view into small images and checks chosen pixels or the bounds of
 * the ink. Each test hands a painting callback to drawn and compares the returned image with
 * expected colours or rectangles. Bevels, table frames and the tracker need just a view on a fixed
 * host, while text and bullets come from the display list of a laid-out page.
 */
#include "control/document/CTableElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/tests/PaintTesting.h"
#include "platform/win/tests/PixelCheck.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

// What only pixels show: colours of bevels and fills, the highlight behind selected text, the
// bullet's disc, text cut at the clip and the tracker's inversion.
namespace marvik::testing {
namespace {

using platform::base::Rect;
using platform::win::Dc;
using platform::win::test::drawn;
using platform::win::test::inkBounds;

// Red sits in the lowest byte and blue in the third, so 0x3366CC gives red CC, green 66, blue 33.
QColor Rgb(std::uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Expects the pixels at the points to have the colours; writes the image as a PNG on failure.
void ExpectColours(const QImage& image, std::initializer_list<std::pair<QPoint, QColor>> points,
    const std::string& name)
{
    bool same = true;
    // EXPECT_EQ does not stop the loop, so one run reports each wrong point before the image is
    // saved.
    for (const auto& [point, colour] : points) {
        EXPECT_EQ(image.pixelColor(point), colour)
            << name << " at " << point.x() << "," << point.y();
        same = same && image.pixelColor(point) == colour;
    }
    if (!same)
        image.save(QString::fromStdString("pixels-" + name + ".png"), "PNG");
}

TEST(PaintPixels, BevelColoursOfAFrameBorder)
{
    FixedLayoutHost host;
    CPageView view { host };
    // The rectangle 50,20 to 150,80 touches no edge of this 200 x 100 view, so all four sides get
    // a bevel; frame sides along the view's edge get none.
    view.viewWidth = 200;
    view.viewHeight = 100;
    const QImage image = drawn(200, 100, [&](Dc& dc) {
        view.DrawBevel(dc, { 50, 20, 150, 80 }, 2, 3);
    });
    const QColor face = Rgb(0xC0C0C0), dark = Rgb(0x606060), light = Rgb(0xE0E0E0);
    // Near width 2 covers columns 50 and 51, face then dark. Far width 3 covers 147 to 149, light
    // then two of face, because the right edge 150 is exclusive.
    ExpectColours(image,
        { { { 50, 50 }, face }, { { 51, 50 }, dark }, { { 52, 50 }, Qt::white },
            { { 100, 20 }, face }, { { 100, 21 }, dark }, { { 149, 50 }, face },
            { { 148, 50 }, face }, { { 147, 50 }, light }, { { 146, 50 }, Qt::white },
            { { 100, 79 }, face }, { { 100, 77 }, light }, { { 49, 50 }, Qt::white } },
        "bevel");
}

TEST(PaintPixels, ATablesBackgroundInsideItsRings)
{
    FixedLayoutHost host;
    CPageView view { host };
    CTableElement table(ElementArgs {}, 0);
    table.border = 2;
    table.backgroundColour = 0x3366CC;
    const QImage image = drawn(60, 40, [&](Dc& dc) {
        view.Draw3dFrame(dc, { 10, 5, 50, 35 }, table, false);
    });
    const QColor fill = Rgb(0x3366CC), dark = Rgb(0x606060), light = Rgb(0xE0E0E0);
    // With border 2 the ring takes columns 10, 11 and 48, 49, leaving the fill 12 to 47 across and
    // 7 to 32 down.
    ExpectColours(image,
        { { { 10, 20 }, light }, { { 11, 20 }, light }, { { 12, 20 }, fill }, { { 30, 5 }, light },
            { { 30, 7 }, fill }, { { 49, 20 }, dark }, { { 48, 20 }, dark }, { { 47, 20 }, fill },
            { { 30, 34 }, dark }, { { 30, 32 }, fill }, { { 9, 20 }, Qt::white } },
        "table");
}

// Paints the items of the page into an image through a real context, as the view's paint does.
QImage PaintedPage(PaintPage& page, int width, int height)
{
    const CDisplayList& list = *page.recording.GetDisplayList();
    return drawn(width, height, [&](Dc& dc) {
        // In opaque mode the text would fill its own background and cover a highlight drawn behind
        // it.
        dc.setBkMode(platform::win::BkMode::Transparent);
        for (int i = 0; i < list.GetCount(); ++i) {
            const CDisplayItem& item = *list.GetAt(i);
            // DrawItem receives the item but not its place in the list, so the loop sets the index
            // first.
            page.view.itemIndex = i;
            page.view.DrawItem(dc, page.recording, item.rect, item.rect, item,
                *page.recording.GetDocument().GetAt(item.element), false);
        }
    });
}

TEST(PaintPixels, ASelectedPieceHasTheHighlightBehindIt)
{
    PaintPage page("abcdefgh");
    const CDisplayItem& item = *page.recording.GetDisplayList()->GetAt(1);
    page.view.highlightBackColour = 0x00FF00; // green
    page.view.selection.state = SelectionState::Selected;
    // Both ends differ just in their second number, 2 and 4, so the selection is a piece inside
    // the eight letters.
    page.view.selection.anchor = { 1, 2, 0 };
    page.view.selection.end = { 1, 4, 0 };
    const QImage image = PaintedPage(page, 200, 40);
    const Rect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty()) << page.list;
    // Somewhere in the item's top row the highlight shows, and no pixel outside the item's
    // rectangle is painted.
    bool highlighted = false;
    // Where the piece starts depends on the font's widths, so the whole row is searched.
    for (int x = item.rect.left; x < item.rect.right; ++x)
        highlighted = highlighted || image.pixelColor(x, item.rect.top) == QColor(Qt::green);
    EXPECT_TRUE(highlighted) << page.list;
    // The union equals the item's rectangle only when the ink lies wholly within it.
    EXPECT_EQ(ink.united(item.rect), item.rect) << page.list;
    if (!highlighted)
        image.save("pixels-selection.png", "PNG");
}

TEST(PaintPixels, ABulletsDisc)
{
    // The red applies to the text inside the list item; the disc is still expected in black.
    PaintPage page("<ul><li><font color=#ff0000>x</font></ul>");
    const CDisplayList& list = *page.recording.GetDisplayList();
    const CDisplayItem& bullet = *list.GetAt(1);
    CDisplayItem tall;
    tall.element = bullet.element;
    tall.rect = { 10, 10, 40, 40 };
    const QImage image = drawn(60, 60, [&](Dc& dc) {
        page.view.DrawItem(dc, page.recording, tall.rect, tall.rect, tall,
            *page.recording.GetDocument().GetAt(tall.element), false);
    });
    // d = 10, m = 10: the disc fills 10..20 both ways in the text colour.
    ExpectColours(image,
        { { { 15, 25 }, Qt::black }, { { 11, 25 }, Qt::black }, { { 15, 21 }, Qt::black },
            { { 25, 25 }, Qt::white }, { { 10, 10 }, Qt::white } },
        "bullet");
    // The disc starts at the item's left edge, and the height of 30 leaves 10 above and 10 below
    // it, hence rows 20 to 30.
    EXPECT_EQ(inkBounds(image), (Rect { 10, 20, 20, 30 }));
}

TEST(PaintPixels, TextInkStaysInsideTheClip)
{
    PaintPage page("WWWWWWWWWW");
    const CDisplayItem& item = *page.recording.GetDisplayList()->GetAt(1);
    CHtmlElement& element = *page.recording.GetDocument().GetAt(item.element);
    // The item's rectangle is passed unchanged below, so the text keeps its position and just this
    // 20-wide strip may show ink.
    const Rect clip { item.rect.left + 20, item.rect.top, item.rect.left + 40, item.rect.bottom };
    const QImage image = drawn(200, 40, [&](Dc& dc) {
        page.view.DrawItem(dc, page.recording, clip, item.rect, item, element, false);
    });
    const Rect ink = inkBounds(image);
    // Empty ink would pass the containment check below without proving anything.
    ASSERT_FALSE(ink.isEmpty()) << page.list;
    EXPECT_EQ(ink.united(clip), clip) << ink.left << "," << ink.right;
}

TEST(PaintPixels, TheTrackerInvertsAndASecondCallRestores)
{
    FixedLayoutHost host;
    CPageView view { host };
    // Each call repaints the background first, so images differ only by the tracker state the view
    // holds.
    const auto paint = [&](Dc& dc) {
        dc.fillRect({ 0, 0, 40, 30 }, platform::win::Brush::solid(0x336699));
        view.PaintTracker(dc);
    };
    const QImage before = drawn(40, 30, paint);
    // No context is passed here: the call changes the view's state, and the next PaintTracker
    // shows it.
    view.InvertTrackerRect({ 10, 5, 14, 25 });
    const QImage shown = drawn(40, 30, paint);
    EXPECT_EQ(platform::win::test::differenceBounds(before, shown), (Rect { 10, 5, 14, 25 }));
    view.InvertTrackerRect({ 10, 5, 14, 25 });
    EXPECT_TRUE(platform::win::test::samePixels(drawn(40, 30, paint), before, "tracker"));
}

} // namespace
} // namespace marvik::testing

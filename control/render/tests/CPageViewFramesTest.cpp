/*
 * Compares, call by call, what CPageView draws for table and cell borders, background fills and
 * frame bevels. The tests build elements by hand, set their border, colour or caption and pass
 * them with a box to Draw3dFrame or Draw3dFrameColors; the bevel test depends on the view's size
 * instead. The drawing goes to a FakeDc whose log grows until clearLog, and whole logs are
 * compared, so the order of the calls counts as much as the coordinates.
 */
#include "control/document/CFrameElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTableRowElement.h"
#include "control/render/CPageView.h"
#include "control/render/tests/PaintTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::base::Rect;

// The host must stay above the view: members are built in this order, and the view's constructor
// is given the host.
struct Frames : ::testing::Test {
    FixedLayoutHost host;
    CPageView view { host };
    platform::win::FakeDc dc;

    Frames()
    {
        view.viewWidth = 200;
        view.viewHeight = 100;
    }
};

// A raised ring: light left and top, dark right and bottom.
Lines Ring(int l, int t, int r, int b)
{
    // Right and bottom lie just outside the box, so the far lines run at r - 1 and b - 1. Ring(0,
    // 0, 100, 50) goes light from 0,49 over 0,0 to 100,0, then dark from 99,1 over 99,49 to 0,49.
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    return { "SelectPen insideframe 1 #E0E0E0", "MoveTo " + at(l, b - 1), "LineTo " + at(l, t),
        "LineTo " + at(r, t), "SelectPen insideframe 1 #606060", "MoveTo " + at(r - 1, t + 1),
        "LineTo " + at(r - 1, b - 1), "LineTo " + at(l, b - 1), "SelectPen solid 1 #000000" };
}

TEST_F(Frames, TableRingsAtMostThreeAndTheFillInsideEveryRing)
{
    struct Case {
        int border;
        Lines lines;
    };
    // The fill is inset by the whole border width, not by the rings drawn: border 5 has rings at
    // 0, 1 and 2 but fills from 5,5 to 95,45.
    const Case cases[] = {
        { 0, { "FillRect 0,0,100,50 pal#302010" } },
        { 1, Join({ Ring(0, 0, 100, 50), { "FillRect 1,1,99,49 pal#302010" } }) },
        { 5,
            Join({ Ring(0, 0, 100, 50), Ring(1, 1, 99, 49), Ring(2, 2, 98, 48),
                { "FillRect 5,5,95,45 pal#302010" } }) },
        // As many rings as the int holds: three drawn, the rest leave nothing to fill.
        { INT_MAX, Join({ Ring(0, 0, 100, 50), Ring(1, 1, 99, 49), Ring(2, 2, 98, 48) }) },
    };
    for (const Case& c : cases) {
        CTableElement table(ElementArgs {}, 0);
        table.border = c.border;
        // The log prints the lowest byte first, so 0x102030 appears as 302010.
        table.backgroundColour = 0x102030;
        dc.clearLog();
        view.Draw3dFrame(dc, { 0, 0, 100, 50 }, table, false);
        EXPECT_EQ(dc.log(), c.lines) << c.border;
    }
}

TEST_F(Frames, TheCaptionStaysOutsideTheRings)
{
    CTableElement table(ElementArgs {}, 0);
    table.border = 1;
    // The caption takes its 10 pixels from the top at first and from the bottom with position 1:
    // the ring spans 10 to 50, then 0 to 40. The log is not cleared in between and so holds both
    // rings.
    table.captionHeight = 10;
    view.Draw3dFrame(dc, { 0, 0, 100, 50 }, table, false);
    table.captionPosition = 1;
    view.Draw3dFrame(dc, { 0, 0, 100, 50 }, table, false);
    EXPECT_EQ(dc.log(), Join({ Ring(0, 10, 100, 50), Ring(0, 0, 100, 40) }));
}

TEST_F(Frames, PrintedFillsFollowPrintBackgroundColorsAndTheMonochromeFlag)
{
    // Fills for PrintBackgroundColors 0 to 4, in colour and on a monochrome printer.
    const bool colour[] = { false, true, true, true, true };
    // Settings 1 and 3 fill on either printer, 2 and 4 in colour only, 0 on neither.
    const bool mono[] = { false, true, false, true, false };
    for (int setting = 0; setting <= 4; ++setting) {
        for (const bool monochrome : { false, true }) {
            host.paint.printBackgroundColors = setting;
            view.monochrome = monochrome;
            CTableElement table(ElementArgs {}, 0);
            table.backgroundColour = 0x0000FF;
            CTableRowElement row(ElementArgs {}, 1);
            row.backgroundColour = 0x00FF00;
            // The cell gets no colour of its own, so its fill shows the row's.
            CTableCellElement cell(ElementArgs {}, 2);
            dc.clearLog();
            view.Draw3dFrame(dc, { 0, 0, 100, 50 }, table, true);
            view.Draw3dFrameColors(dc, { 10, 10, 40, 30 }, table, &row, cell, true);
            const bool fills = monochrome ? mono[setting] : colour[setting];
            const Lines expected = fills
                ? Lines { "FillRect 0,0,100,50 pal#FF0000", "FillRect 10,10,40,30 pal#00FF00" }
                : Lines {};
            EXPECT_EQ(dc.log(), expected) << setting << " " << monochrome;
        }
    }
}

TEST_F(Frames, ACellFillsItsOwnColourBeforeItsRowsAndRingsOutsideInABorderedTable)
{
    CTableElement table(ElementArgs {}, 0);
    table.border = 2;
    CTableRowElement row(ElementArgs {}, 1);
    row.backgroundColour = 0x00FF00;
    CTableCellElement cell(ElementArgs {}, 2);
    cell.backgroundColour = 0x0000FF;
    // The ring lies one pixel outside the box 10,10,40,30 and is dark at left and top: sunken,
    // where the table's own ring is raised.
    view.Draw3dFrameColors(dc, { 10, 10, 40, 30 }, table, &row, cell, false);
    EXPECT_EQ(dc.log(),
        (Lines { "FillRect 10,10,40,30 pal#FF0000", "SelectPen insideframe 1 #606060",
            "MoveTo 9,30", "LineTo 9,9", "LineTo 41,9", "SelectPen insideframe 1 #E0E0E0",
            "MoveTo 40,10", "LineTo 40,30", "LineTo 9,30", "SelectPen solid 1 #000000" }));
}

TEST_F(Frames, BevelsLeaveOutTheEdgesOnTheViewsEdges)
{
    // The view is 200 x 100; near width 2, far width 3.
    struct Case {
        Rect box;
        Lines lines;
    };
    // Near width 2: x = 50 in the face pen, then x = 51 in the dark one and a pixel shorter.
    const Lines left { "MoveTo 50,20", "LineTo 50,80", "SelectPen insideframe 1 #606060",
        "MoveTo 51,20", "LineTo 51,79" };
    const Lines top { "SelectPen insideframe 1 #C0C0C0", "MoveTo 50,20", "LineTo 150,20",
        "SelectPen insideframe 1 #606060", "MoveTo 50,21", "LineTo 149,21" };
    // Far width 3: two lines in the face colour from the outside in, 149 and 148, then the
    // innermost, 147, in the light pen.
    const Lines right { "SelectPen insideframe 1 #C0C0C0", "MoveTo 149,20", "LineTo 149,80",
        "MoveTo 148,20", "LineTo 148,80", "SelectPen insideframe 1 #E0E0E0", "MoveTo 147,20",
        "LineTo 147,80" };
    const Lines bottom { "SelectPen insideframe 1 #C0C0C0", "MoveTo 50,79", "LineTo 150,79",
        "MoveTo 50,78", "LineTo 150,78", "SelectPen insideframe 1 #E0E0E0", "MoveTo 50,77",
        "LineTo 150,77" };
    const Lines first { "SelectPen insideframe 1 #C0C0C0" };
    const Lines last { "SelectPen solid 1 #000000" };
    view.viewWidth = 200;
    view.viewHeight = 100;
    dc.clearLog();
    view.DrawBevel(dc, { 50, 20, 150, 80 }, 2, 3);
    // The face pen first, for the left edge too.
    EXPECT_EQ(dc.log(), Join({ first, left, top, right, bottom, last }));

    // Touching every edge of a view of that size: nothing but the pen.
    view.viewWidth = 150;
    view.viewHeight = 80;
    dc.clearLog();
    view.DrawBevel(dc, { 0, 0, 150, 80 }, 2, 3);
    EXPECT_EQ(dc.log(), Join({ first, last }));

    // Touching the right and bottom edges only.
    dc.clearLog();
    view.DrawBevel(dc, { 50, 20, 150, 80 }, 2, 3);
    EXPECT_EQ(dc.log(), Join({ first, left, top, last }));
}

} // namespace
} // namespace marvik::testing

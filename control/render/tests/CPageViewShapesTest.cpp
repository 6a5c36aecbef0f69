#include "control/render/CDisplayItem.h"
#include "control/render/CDisplayList.h"
#include "control/render/tests/PaintTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

// Draws the item of the page's display list at index with the rectangle given as its box.
Lines DrawAt(PaintPage& page, int index, const platform::base::Rect& box, bool printing = false)
{
    const CDisplayItem& laidOut = *page.recording.GetDisplayList()->GetAt(index);
    CDisplayItem item;
    item.element = laidOut.element;
    item.rect = box;
    CHtmlElement& element = *page.recording.GetDocument().GetAt(item.element);
    page.dc.clearLog();
    page.view.DrawItem(page.dc, page.recording, box, box, item, element, printing);
    return page.dc.log();
}

TEST(PaintBullet, ADiscAThirdOfTheItemHighAtItsLeftEdge)
{
    // Item 1 is the first list item's bullet.
    PaintPage page("<ul><li>a<li><font color=#ffffff>b</font></ul>");
    // 5 pixels high: a disc of 1 pixel is not drawn.
    EXPECT_EQ(DrawAt(page, 1, { 20, 40, 30, 45 }), Lines {}) << page.list;
    // 18 pixels: d = 6, m = 6.
    EXPECT_EQ(DrawAt(page, 1, { 20, 40, 30, 58 }),
        (Lines { "SelectPen solid 1 #000000", "SelectBrush #000000", "Ellipse 20,46,26,52",
            "SelectBrush #FFFFFF", "SelectPen solid 1 #000000" }))
        << page.list;
}

TEST(PaintRule, ThicknessFromSize)
{
    struct Case {
        const char* html;
        Lines lines;
    };
    // The box is 10,20,110,40: the lower edge sits (20 - e) / 2 above its bottom.
    const Case cases[] = {
        { "<hr size=0>",
            { "SelectPen insideframe 1 #606060", "MoveTo 10,31", "LineTo 10,29", "LineTo 110,29",
                "SelectPen insideframe 1 #E0E0E0", "LineTo 110,31", "LineTo 10,31",
                "SelectPen solid 1 #000000" } },
        { "<hr size=1>",
            { "SelectPen insideframe 1 #606060", "MoveTo 10,31", "LineTo 10,30", "LineTo 110,30",
                "SelectPen solid 1 #000000" } },
        { "<hr size=3>",
            { "SelectPen insideframe 1 #606060", "MoveTo 10,32", "LineTo 10,29", "LineTo 110,29",
                "SelectPen insideframe 1 #E0E0E0", "LineTo 110,32", "LineTo 10,32",
                "SelectPen solid 1 #000000" } },
    };
    for (const Case& c : cases) {
        PaintPage page(c.html);
        EXPECT_EQ(DrawAt(page, 1, { 10, 20, 110, 40 }), c.lines) << c.html << "\n" << page.list;
    }
}

} // namespace
} // namespace marvik::testing

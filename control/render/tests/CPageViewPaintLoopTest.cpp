#include "control/render/CDisplayList.h"
#include "control/render/IPaintedObject.h"
#include "control/render/tests/PaintTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::base::Rect;

const char* const LinkPage = "<p>before <a href=\"one.htm\">first link</a> between"
                             "<p><a href=\"two.htm\">second</a> after<p>last line";

// The items the paint meets, each with the calls DrawItem made for it, in the view's loop and in
// the reference loop of the painting tests, which keeps the anchor the same way.
TEST(PageViewPaintLoop, DrawsEveryItemWithTheAnchorItFollows)
{
    PaintPage page(LinkPage);
    const std::vector<std::string> reference = page.Paint();
    ASSERT_FALSE(reference.empty());

    page.dc.clearLog();
    page.view.Paint(page.dc, { 0, 0, 620, 480 });
    std::vector<std::string> painted = page.dc.log();

    // The view's context set-up comes first, then the items call for call, then the context is
    // restored.
    ASSERT_GT(painted.size(), reference.size());
    EXPECT_EQ(painted.back(), "RestoreDC 1");
    painted.pop_back();
    const std::vector<std::string> items(painted.end() - reference.size(), painted.end());
    EXPECT_EQ(items, reference) << page.list;
}

TEST(PageViewPaintLoop, OffersEveryItemInViewCoordinates)
{
    PaintPage page(LinkPage);
    page.recording.SetScrollPosition({ 3, 17 });
    page.view.Paint(page.dc, { 0, 0, 620, 480 });

    const CDisplayList& list = *page.recording.GetDisplayList();
    ASSERT_EQ(static_cast<int>(page.recording.noted.size()), list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) {
        Rect expected = list.GetAt(i)->rect;
        expected.offset(-3, -17);
        EXPECT_EQ(page.recording.noted[i], expected) << "item " << i;
    }
    // The first line (top 10) is partly in view after a scroll of 17: its first item is the
    // page's first visible one. The body's empty item at 0 ended above the view.
    ASSERT_EQ(list.GetAt(1)->rect.top, 10) << page.list;
    const CHtmlPage::VisibleItem first = page.page->GetFirstVisibleItem();
    EXPECT_EQ(first, (CHtmlPage::VisibleItem { list.GetAt(1)->element, -7, 0 })) << page.list;
}

TEST(PageViewPaintLoop, FillsTheCornerBetweenTheBarsWithBackColor)
{
    PaintPage page(LinkPage);
    page.host.paint.backColor = 0x00563412;
    // Three lines about 200 wide in a view of 150 x 40 need both bars.
    page.view.resize(150, 40);
    page.view.RecalcLayoutSize();
    const Rect corner = page.view.GetCornerRect();
    ASSERT_FALSE(corner.isEmpty());
    EXPECT_EQ(corner.right, 150);
    EXPECT_EQ(corner.bottom, 40);

    const auto fills = [&](const Rect& update) {
        page.dc.clearLog();
        page.view.Paint(page.dc, update);
        int count = 0;
        for (const std::string& line : page.dc.log())
            count += line.rfind("FillRect", 0) == 0 && line.find("#123456") != std::string::npos;
        return count;
    };
    EXPECT_EQ(fills({ 0, 0, 150, 40 }), 1);
    // An update away from the corner leaves it.
    EXPECT_EQ(fills({ 0, 0, 50, 20 }), 0);
}

// A background picture that keeps the rectangles it is tiled over.
class TileRecorder : public IPaintedObject {
public:
    std::vector<Rect> tiled;
    void DrawImage(platform::win::Dc&, const Rect&, const std::string&) override { }
    void Draw(platform::win::Dc&, const Rect& rect) override { tiled.push_back(rect); }
    int GetLoadState() const override { return 3; }
    const std::shared_ptr<CHtmlImage>& GetImage() const override { return m_none; }

private:
    std::shared_ptr<CHtmlImage> m_none;
};

struct TileCase {
    Rect rect;
    platform::win::Point scroll;
    Rect tiled;
};

TEST(PageViewBackground, TilesStayFixedToTheDocument)
{
    // Pictures 64 x 64.
    const TileCase cases[] = {
        // Scrolled by 100 the first tile row starts 36 above the view's top.
        { { 0, 0, 200, 100 }, { 0, 100 }, { 0, -36, 200, 100 } },
        { { 10, 20, 200, 100 }, { 70, 0 }, { -6, 0, 200, 100 } },
        // Left of the document's origin the offset still runs towards the left.
        { { -10, 0, 50, 50 }, { 0, 0 }, { -64, 0, 50, 50 } },
        { { 0, 0, 64, 64 }, { 128, 64 }, { 0, 0, 64, 64 } },
    };
    for (const TileCase& c : cases) {
        PaintPage page("<p>x");
        TileRecorder picture;
        page.view.DrawBackgroundTile(page.dc, c.rect, &picture, { 64, 64 }, 0xFFFFFF, c.scroll);
        ASSERT_EQ(picture.tiled.size(), 1u);
        EXPECT_EQ(picture.tiled[0], c.tiled)
            << "scroll " << c.scroll.x << "," << c.scroll.y << " left " << c.rect.left;
    }
}

TEST(PageViewBackground, WithoutAPictureFillsWithThePaletteRelativeColour)
{
    PaintPage page("<p>x");
    page.dc.clearLog();
    page.view.DrawBackgroundTile(page.dc, { 0, 0, 30, 20 }, nullptr, {}, 0x00336699, { 0, 50 });
    const Lines log = page.dc.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("FillRect 0,0,30,20", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("#996633"), std::string::npos) << log[0];
}

} // namespace
} // namespace marvik::testing

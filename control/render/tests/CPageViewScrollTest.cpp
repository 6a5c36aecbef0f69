#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "platform/win/SystemMetrics.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <vector>

namespace marvik::testing {
namespace {

using platform::base::Rect;

// A frame with the scroll-bar styles of the test's choosing.
class StyledHost : public FixedLayoutHost {
public:
    int vStyle = ScrollAuto;
    int hStyle = ScrollAuto;
    int GetVScrollStyle() override { return vStyle; }
    int GetHScrollStyle() override { return hStyle; }
};

// A view that keeps the rectangle of every paint.
class PaintCountingView : public CPageView {
public:
    using CPageView::CPageView;
    std::vector<Rect> paints;

protected:
    void onPaint(platform::win::Dc&, const Rect& update) override { paints.push_back(update); }
};

// A 400 x 300 view, shown offscreen, over a page whose display list spans the test's extent.
struct ScrollFixture {
    ScrollFixture()
    {
        host.page = page.get();
        view.resize(400, 300);
        view.show();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do
            QApplication::processEvents();
        while (view.paints.empty() && std::chrono::steady_clock::now() < limit);
    }

    // Gives the page a list of that extent and lays the view out around it, as a layout pass does.
    void Content(int width, int height)
    {
        auto list = std::make_unique<CDisplayList>();
        list->UniteBoundingRect({ 0, 0, width, height });
        page->ReplaceDisplayList(std::move(list));
        view.RecalcLayoutSize();
        view.UpdateScrollInfo();
        view.updateNow();
        view.paints.clear();
    }

    int ScrollY() const { return page->GetScrollPosition().y; }
    int ScrollX() const { return page->GetScrollPosition().x; }

    LayoutPageOwner owner;
    PagePtr page = LoadInlinePage(owner, "<p>x");
    StyledHost host;
    PaintCountingView view { host };
};

const int BarWidth = platform::win::systemMetrics(platform::win::SM_CXVSCROLL);
const int BarHeight = platform::win::systemMetrics(platform::win::SM_CYHSCROLL);

struct LayoutCase {
    int vStyle;
    int hStyle;
    int width;
    int height;
    bool vShown;
    bool hShown;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c)
{
    return out << "styles " << c.vStyle << "/" << c.hStyle << " content " << c.width << "x"
               << c.height;
}

class RecalcLayoutSizeTest : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(RecalcLayoutSizeTest, ShowsTheBarsThePageNeedsAndLeavesTheRestToThePage)
{
    const LayoutCase& c = GetParam();
    ScrollFixture f;
    f.host.vStyle = c.vStyle;
    f.host.hStyle = c.hStyle;
    f.Content(c.width, c.height);

    EXPECT_EQ(f.view.IsVScrollShown(), c.vShown);
    EXPECT_EQ(f.view.IsHScrollShown(), c.hShown);
    const Rect page { 0, 0, 400 - (c.vShown ? BarWidth : 0), 300 - (c.hShown ? BarHeight : 0) };
    EXPECT_EQ(f.view.GetPageRect(), page);
    const Rect corner = c.vShown && c.hShown ? Rect { page.right, page.bottom, 400, 300 } : Rect {};
    EXPECT_EQ(f.view.GetCornerRect(), corner);
    if (c.vShown) {
        EXPECT_EQ(f.view.GetVScrollBar()->geometry(),
            platform::base::toQRect({ page.right, 0, 400, page.bottom }));
    }
    if (c.hShown) {
        EXPECT_EQ(f.view.GetHScrollBar()->geometry(),
            platform::base::toQRect({ 0, page.bottom, page.right, 300 }));
    }
}

constexpr int Never = ILayoutHost::ScrollNever;
constexpr int Always = ILayoutHost::ScrollAlways;
constexpr int Auto = ILayoutHost::ScrollAuto;

INSTANTIATE_TEST_SUITE_P(Styles, RecalcLayoutSizeTest,
    ::testing::Values(
        // Auto: a bar for each axis the content overflows.
        LayoutCase { Auto, Auto, 300, 200, false, false },
        LayoutCase { Auto, Auto, 300, 1000, true, false },
        LayoutCase { Auto, Auto, 1000, 200, false, true },
        LayoutCase { Auto, Auto, 1000, 1000, true, true },
        // The vertical bar narrows the page, so content that fitted in width no longer does.
        LayoutCase { Auto, Auto, 395, 1000, true, true },
        // Always and never hold whatever the content.
        LayoutCase { Always, Always, 10, 10, true, true },
        LayoutCase { Never, Never, 1000, 1000, false, false },
        LayoutCase { Always, Never, 1000, 10, true, false }));

TEST(PageViewScrollInfo, CountsInUnitsOf32WithTheMaximumZeroWhenEverythingFits)
{
    ScrollFixture f;
    f.Content(300, 200);
    EXPECT_FALSE(f.view.IsVScrollShown());
    EXPECT_EQ(f.view.GetVScrollInfo().max, 0);

    // 1000 in 300: the largest position 704 is 22 units, a page 9 units.
    f.Content(300, 1000);
    EXPECT_EQ(f.page->GetVScrollMax(), 704);
    EXPECT_EQ(f.view.GetVScrollInfo(), (CPageView::ScrollInfo { 9, 30, 0 }));
    const QScrollBar* bar = f.view.GetVScrollBar();
    EXPECT_EQ(bar->maximum(), 22);
    EXPECT_EQ(bar->pageStep(), 9);
}

TEST(PageViewScrollInfo, ABarThatGoesAwayScrollsHome)
{
    ScrollFixture f;
    f.Content(1000, 1000);
    f.view.ScrollVert(CPageView::ThumbPosition, 200);
    f.view.ScrollHorz(CPageView::ThumbPosition, 100);
    ASSERT_EQ(f.ScrollY(), 200);
    ASSERT_EQ(f.ScrollX(), 100);

    f.Content(1000, 200);
    EXPECT_EQ(f.ScrollY(), 0);
    EXPECT_EQ(f.ScrollX(), 0) << "the horizontal bar stays, but the vertical one went";
    EXPECT_FALSE(f.view.IsVScrollShown());
    EXPECT_TRUE(f.view.IsHScrollShown());
}

struct ScrollCase {
    bool vertical;
    int code;
    int position;
    int expected;
    // The one paint the scroll causes; empty for none.
    Rect painted;
};

std::ostream& operator<<(std::ostream& out, const ScrollCase& c)
{
    return out << (c.vertical ? "vertical" : "horizontal") << " code " << c.code << " position "
               << c.position;
}

class ScrollTest : public ::testing::TestWithParam<ScrollCase> { };

// The content 1000 high (or wide) in a page of 384 x 300 (or 400 x 284), scrolled to 320 first.
// Vertically the largest position is 704, horizontally 608.
TEST_P(ScrollTest, MovesThePositionAndRepaintsWhatTheMoveUncovers)
{
    const ScrollCase& c = GetParam();
    ScrollFixture f;
    f.Content(c.vertical ? 300 : 1000, c.vertical ? 1000 : 200);
    if (c.vertical)
        f.view.ScrollVert(CPageView::ThumbPosition, 320);
    else
        f.view.ScrollHorz(CPageView::ThumbPosition, 320);
    f.view.paints.clear();

    if (c.vertical)
        f.view.ScrollVert(c.code, c.position);
    else
        f.view.ScrollHorz(c.code, c.position);

    EXPECT_EQ(c.vertical ? f.ScrollY() : f.ScrollX(), c.expected);
    const CPageView::ScrollInfo& info
        = c.vertical ? f.view.GetVScrollInfo() : f.view.GetHScrollInfo();
    EXPECT_EQ(info.position, c.expected / 32);
    // The bar repaints too, and the view behind it; only the page rectangle counts here.
    std::vector<Rect> painted;
    for (const Rect& paint : f.view.paints) {
        const Rect inPage = paint.intersected(f.view.GetPageRect());
        if (!inPage.isEmpty())
            painted.push_back(inPage);
    }
    if (c.painted.isEmpty()) {
        EXPECT_TRUE(painted.empty()) << ::testing::PrintToString(painted);
        return;
    }
    ASSERT_EQ(painted.size(), 1u) << ::testing::PrintToString(painted);
    EXPECT_EQ(painted[0], c.painted);
}

const int PageRight = 400 - BarWidth;
const int PageBottom = 300 - BarHeight;

INSTANTIATE_TEST_SUITE_P(Codes, ScrollTest,
    ::testing::Values(
        // Lines move the shown pixels and repaint the strip they uncover.
        ScrollCase { true, CPageView::LineUp, 0, 288, { 0, 0, PageRight, 32 } },
        ScrollCase { true, CPageView::LineDown, 0, 352, { 0, 268, PageRight, 300 } },
        // Pages repaint the page rectangle.
        ScrollCase { true, CPageView::PageUp, 0, 20, { 0, 0, PageRight, 300 } },
        ScrollCase { true, CPageView::PageDown, 0, 620, { 0, 0, PageRight, 300 } },
        // A thumb moved by less than a page moves pixels, by more repaints; both clamp.
        ScrollCase { true, CPageView::ThumbPosition, 400, 400, { 0, 220, PageRight, 300 } },
        ScrollCase { true, CPageView::ThumbTrack, 250, 250, { 0, 0, PageRight, 70 } },
        ScrollCase { true, CPageView::ThumbTrack, 5000, 704, { 0, 0, PageRight, 300 } },
        ScrollCase { true, CPageView::ThumbPosition, -5, 0, { 0, 0, PageRight, 300 } },
        ScrollCase { true, CPageView::Top, 0, 0, { 0, 0, PageRight, 300 } },
        ScrollCase { true, CPageView::Bottom, 0, 704, { 0, 0, PageRight, 300 } },
        // Nothing for an unknown code or no move.
        ScrollCase { true, 9, 0, 320, {} },
        ScrollCase { true, CPageView::ThumbPosition, 320, 320, {} },
        ScrollCase { false, CPageView::LineUp, 0, 288, { 0, 0, 32, PageBottom } },
        ScrollCase { false, CPageView::LineDown, 0, 352, { 368, 0, 400, PageBottom } },
        ScrollCase { false, CPageView::PageDown, 0, 608, { 0, 0, 400, PageBottom } },
        ScrollCase { false, CPageView::ThumbPosition, 300, 300, { 0, 0, 20, PageBottom } },
        // Top and bottom are the vertical bar's alone.
        ScrollCase { false, CPageView::Top, 0, 320, {} },
        ScrollCase { false, CPageView::Bottom, 0, 320, {} }));

TEST(PageViewScroll, OneLineDownAtTheBottomDoesNothing)
{
    ScrollFixture f;
    f.Content(300, 1000);
    f.view.ScrollVert(CPageView::Bottom);
    f.view.paints.clear();

    f.view.ScrollVert(CPageView::LineDown);

    EXPECT_EQ(f.ScrollY(), 704);
    EXPECT_TRUE(f.view.paints.empty());
}

} // namespace
} // namespace marvik::testing

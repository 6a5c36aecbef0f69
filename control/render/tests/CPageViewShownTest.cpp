#include "control/render/CPageView.h"
#include "control/render/IPaintedObject.h"
#include "control/render/tests/PageViewTesting.h"
#include "platform/win/Dc.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The view as the screen shows it: the pixels a scroll moves with the strip it paints, against a
// fresh paint; the background picture fixed to the document; the corner between the bars; the
// hover refresh after a paint; the field windows after a scroll.
namespace marvik::testing {
namespace {

using platform::base::Rect;

// A 64 x 64 background picture whose row r has its own colour, tiled from the rectangle's top
// left.
class RowPicture final : public IPaintedObject {
public:
    static constexpr int Side = 64;

    RowPicture()
        : m_image(Side, Side, QImage::Format_RGB32)
    {
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x)
                m_image.setPixelColor(x, y, RowColour(y));
        }
    }
    static QColor RowColour(int row) { return QColor(row * 4, 255 - row * 4, 96 + (row % 2) * 64); }

    void DrawImage(platform::win::Dc&, const Rect&, const std::string&) override { }
    void Draw(platform::win::Dc& dc, const Rect& rect) override
    {
        for (int y = rect.top; y < rect.bottom; y += Side) {
            for (int x = rect.left; x < rect.right; x += Side)
                dc.stretchBitmap(x, y, Side, Side, m_image, 0, 0, Side, Side);
        }
    }
    int GetLoadState() const override { return 3; }
    const std::shared_ptr<CHtmlImage>& GetImage() const override { return m_none; }

private:
    QImage m_image;
    std::shared_ptr<CHtmlImage> m_none;
};

// Forty rows of coloured cells, 700 wide, over the tiled picture: both bars show in 400 x 300.
std::string CellsPage()
{
    std::string html = "<body background=\"bg.gif\"><table width=700 cellspacing=6>";
    for (int row = 0; row < 40; ++row) {
        html += "<tr><td bgcolor=#cc3333>row " + std::to_string(row)
            + "</td><td bgcolor=#3366cc>blue</td><td>clear</td></tr>";
    }
    return html + "</table>";
}

// A view over the cells page, laid out in a frame of the view's size.
struct ShownView {
    explicit ShownView(const std::string& html = CellsPage())
        : f(html)
    {
        f.recording.pictures["bg.gif"] = { RowPicture::Side, RowPicture::Side };
        f.recording.painted["bg.gif"] = &picture;
        f.host.client = { 400, 300 };
        f.host.paint.backColor = 0x00207050;
        PagePass(f.host);
        f.view.RecalcLayoutSize();
        f.view.UpdateScrollInfo();
    }

    // Repaints all of the view at the page's scroll position.
    void PaintAfresh()
    {
        f.view.UpdateScrollInfo();
        f.view.invalidate();
        f.view.updateNow();
    }

    QImage Shown() { return f.view.screen()->grabWindow(f.view.winId()).toImage(); }

    // The page rectangle's pixels.
    QImage PagePixels() { return Shown().copy(platform::base::toQRect(f.view.GetPageRect())); }

    RowPicture picture;
    ViewFixture f;
};

// Expects two images to be the same; writes both as PNGs on failure.
void ExpectSamePixels(const QImage& actual, const QImage& expected, const std::string& name)
{
    ASSERT_EQ(actual.size(), expected.size());
    int wrong = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x)
            wrong += actual.pixel(x, y) != expected.pixel(x, y);
    }
    EXPECT_EQ(wrong, 0) << name << ": pixels that differ from a fresh paint";
    if (wrong == 0)
        return;
    actual.save(QString::fromStdString("shown-" + name + ".png"), "PNG");
    expected.save(QString::fromStdString("shown-" + name + "-expected.png"), "PNG");
}

struct MoveCase {
    const char* name;
    int code;
    int position;
    // The position after the move, from 60.
    int scrolled;
};

TEST(PageViewShown, AScrollThatMovesPixelsShowsWhatAFreshPaintShows)
{
    const MoveCase cases[] = {
        { "line-down", CPageView::LineDown, 0, 92 },
        // Less than the page's height: pixels move, the strip uncovered is painted.
        { "thumb-short", CPageView::ThumbTrack, 150, 150 },
        { "thumb-back", CPageView::ThumbTrack, 0, 0 },
    };
    for (const MoveCase& c : cases) {
        ShownView scrolled;
        scrolled.PaintAfresh();
        scrolled.f.view.ScrollVert(CPageView::ThumbPosition, 60);
        scrolled.PaintAfresh();
        scrolled.f.view.ScrollVert(c.code, c.position);
        ASSERT_EQ(scrolled.f.recording.GetScrollPosition().y, c.scrolled) << c.name;

        ShownView fresh;
        fresh.f.recording.SetScrollPosition(scrolled.f.recording.GetScrollPosition());
        fresh.PaintAfresh();
        ExpectSamePixels(scrolled.PagePixels(), fresh.PagePixels(), c.name);
    }
}

TEST(PageViewShown, TheBackgroundPictureStaysFixedToTheDocument)
{
    ShownView view;
    view.f.recording.SetScrollPosition({ 0, 100 });
    view.PaintAfresh();
    const QImage shown = view.Shown();
    // Left of the table, in the body's margin: 100 = 64 + 36, so the top row is the picture's 36.
    bool same = true;
    for (int y = 0; y < 30; ++y) {
        same = same && shown.pixelColor(3, y) == RowPicture::RowColour((y + 36) % 64);
        EXPECT_EQ(shown.pixelColor(3, y), RowPicture::RowColour((y + 36) % 64)) << "view row " << y;
    }
    if (!same)
        shown.save("shown-background.png", "PNG");
}

TEST(PageViewShown, TheCornerBetweenTheBarsIsTheControlsBackColor)
{
    ShownView view;
    view.PaintAfresh();
    const Rect corner = view.f.view.GetCornerRect();
    ASSERT_FALSE(corner.isEmpty());
    const QImage shown = view.Shown();
    const QColor back(0x50, 0x70, 0x20);
    int wrong = 0;
    for (int y = corner.top; y < corner.bottom; ++y) {
        for (int x = corner.left; x < corner.right; ++x)
            wrong += shown.pixelColor(x, y) != back;
    }
    EXPECT_EQ(wrong, 0);
    if (wrong != 0)
        shown.save("shown-corner.png", "PNG");
}

// Fails the test on Qt's warning of a repaint from inside a paint event.
class RecursiveRepaintWatch {
public:
    RecursiveRepaintWatch() { m_previous = qInstallMessageHandler(&Handle); }
    ~RecursiveRepaintWatch() { qInstallMessageHandler(m_previous); }
    static inline int warnings = 0;

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (message.contains("ecursive repaint"))
            ++warnings;
    }
    QtMessageHandler m_previous = nullptr;
};

TEST(PageViewShown, TheHoverRefreshAfterAPaintRunsOutsideIt)
{
    ViewFixture f;
    f.Content(300, 3000);
    f.view.OnMouseMove(0, 10, 10);
    // The selection repaints and scrolls as a drag does, updating the view at once.
    int drags = 0;
    f.selection->onDragTo = [&](int, int) {
        ++drags;
        if (drags == 1)
            f.view.ScrollVert(CPageView::LineDown);
    };
    RecursiveRepaintWatch::warnings = 0;
    const RecursiveRepaintWatch watch;
    f.view.invalidate();
    f.view.updateNow();
    EXPECT_EQ(drags, 0) << "not from inside the paint";

    ASSERT_TRUE(RunEventsUntil([&] { return drags >= 1; }));
    EXPECT_EQ(f.recording.GetScrollPosition().y, 32);
    RunEventsUntil([&] { return drags >= 2; });
    EXPECT_EQ(RecursiveRepaintWatch::warnings, 0);
}

TEST(PageViewShown, FieldWindowsFollowAScrollAndALayoutPass)
{
    Log windows;
    RecordingFieldWindowFactory factory(windows);
    ViewFixture f("<p>top<p><input type=text size=5>");
    f.host.fieldWindows = &factory;
    f.host.view = &f.view;
    f.host.client = { 400, 300 };
    PagePass(f.host);
    auto list = f.recording.ReplaceDisplayList(nullptr);
    list->UniteBoundingRect({ 0, 0, 300, 2000 });
    f.recording.ReplaceDisplayList(std::move(list));
    windows.clear();

    // The layout pass's end places the window where its item is.
    f.view.RecalcLayoutSize();
    f.view.UpdateScrollInfo();
    ASSERT_FALSE(windows.empty());
    const std::string placed = windows.front();
    ASSERT_EQ(placed.rfind("w1000 Move ", 0), 0u) << placed;
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(
        std::sscanf(placed.c_str(), "w1000 Move %d,%d,%d,%d", &left, &top, &right, &bottom), 4);

    windows.clear();
    f.view.ScrollVert(CPageView::ThumbTrack, 40);
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.front(),
        "w1000 Move " + std::to_string(left) + "," + std::to_string(top - 40) + ","
            + std::to_string(right) + "," + std::to_string(bottom - 40));
}

} // namespace
} // namespace marvik::testing

// The control's own painting around its page: the frame's rings and grooves, the title and status
// texts, and where the page's view goes, through the test container.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "control/url/CUrl.h"
#include "platform/win/testing/FakeDc.h"
#include "testsupport/ControlContainer.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QImage>
#include <QWidget>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;

// The saved frame properties of a control, with the title text and no buttons: these cases are
// about the bars' own painting.
std::vector<SavedProperty> FrameValues(int outer, int inner, int width, int title, int url)
{
    return { Saved(u"ButtonMask", Variant::i4(0x400)),
        Saved(u"BevelStyleOuter", Variant::i2(static_cast<SHORT>(outer))),
        Saved(u"BevelStyleInner", Variant::i2(static_cast<SHORT>(inner))),
        Saved(u"BevelWidth", Variant::i4(width)),
        Saved(u"TitleWindowStyle", Variant::i2(static_cast<SHORT>(title))),
        Saved(u"UrlWindowStyle", Variant::i2(static_cast<SHORT>(url))) };
}

ControlContainer::Setup FrameSetup(
    WindowControl*& made, std::vector<SavedProperty> saved, int width = 200, int height = 120)
{
    ControlContainer::Setup setup;
    setup.creator = InProcessControl(made);
    setup.savedProperties = std::move(saved);
    setup.width = width;
    setup.height = height;
    return setup;
}

// A 1-pixel indented frame with an indented inner bevel, the title bar at the top and the status
// bar at the bottom, on a 60 x 90 control: the fill, the outer ring (dark left and top, light right
// and bottom, the last column and row being 59 and 89), the surface outline, the inner ring, each
// groove from its top (light, surface, dark, as the inner bevel is an indent), the pen put back,
// then the two texts in the control's font and colour.
TEST(ControlPaint, OnePaintDrawsRingsGroovesAndBothTexts)
{
    WindowControl* control = nullptr;
    ControlContainer container;
    ASSERT_EQ(container.create(FrameSetup(control, FrameValues(1, 1, 1, 1, 2), 60, 90)), S_OK)
        << container.failure();
    control->SetPageTitle("Title");
    control->SetStatusText("Ready");
    platform::win::FakeDc dc(60, 90);
    control->OnPaint(dc, { 0, 0, 60, 90 });
    const std::vector<std::string> expected {
        "FillRect 0,0,60,90 #C0C0C0",
        "SelectPen insideframe 1 #606060",
        "MoveTo 0,89",
        "LineTo 0,0",
        "LineTo 59,0",
        "SelectPen insideframe 1 #E0E0E0",
        "LineTo 59,89",
        "LineTo 0,89",
        "SelectPen insideframe 1 #C0C0C0",
        "MoveTo 1,1",
        "LineTo 58,1",
        "LineTo 58,88",
        "LineTo 1,88",
        "LineTo 1,1",
        "SelectPen insideframe 1 #606060",
        "MoveTo 2,87",
        "LineTo 2,2",
        "LineTo 57,2",
        "SelectPen insideframe 1 #E0E0E0",
        "LineTo 57,87",
        "LineTo 2,87",
        "MoveTo 3,31",
        "LineTo 57,31",
        "SelectPen insideframe 1 #C0C0C0",
        "MoveTo 3,32",
        "LineTo 57,32",
        "SelectPen insideframe 1 #606060",
        "MoveTo 3,33",
        "LineTo 57,33",
        "SelectPen insideframe 1 #E0E0E0",
        "MoveTo 3,64",
        "LineTo 57,64",
        "SelectPen insideframe 1 #C0C0C0",
        "MoveTo 3,65",
        "LineTo 57,65",
        "SelectPen insideframe 1 #606060",
        "MoveTo 3,66",
        "LineTo 57,66",
        "SelectPen solid 1 #000000",
        "SaveDC -> 1",
        "SelectFont Ms Sans Serif -12 400",
        "SetTextColor #000000",
        "SetBkMode transparent",
        "DrawText 14,3,57,31 vcenter|singleline|noprefix \"Title\" -> 20",
        "  line 14,11 \"Title\"",
        "RestoreDC 1",
        "SaveDC -> 1",
        "SelectFont Ms Sans Serif -12 400",
        "SetTextColor #000000",
        "SetBkMode transparent",
        "DrawText 3,67,57,87 vcenter|singleline|noprefix \"Ready\" -> 16",
        "  line 3,71 \"Ready\"",
        "RestoreDC 1",
    };
    const std::vector<std::string>& log = dc.log();
    for (std::size_t i = 0; i < std::max(log.size(), expected.size()); ++i)
        EXPECT_EQ(i < log.size() ? log[i] : "", i < expected.size() ? expected[i] : "") << i;
}

// Widths a stream may bring: the widest paints at once, its lines within the control, and stops
// once the rings fill it; a negative one paints no line at all.
TEST(ControlPaint, AnyBevelWidthPaintsBoundedLines)
{
    for (const int width : { 0x7FFFFFFF, -5 }) {
        SCOPED_TRACE(width);
        WindowControl* control = nullptr;
        ControlContainer container;
        ASSERT_EQ(
            container.create(FrameSetup(control, FrameValues(1, 2, width, 1, 2), 60, 90)), S_OK)
            << container.failure();
        EXPECT_EQ(container.getNumber(u"BevelWidth"), width);
        EXPECT_TRUE(control->GetViewRect().isEmpty() == (width > 0));
        platform::win::FakeDc dc(60, 90);
        control->OnPaint(dc, { 0, 0, 60, 90 });
        int lines = 0;
        for (const std::string& line : dc.log()) {
            if (line.rfind("LineTo ", 0) != 0)
                continue;
            ++lines;
            int x = -1;
            int y = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "LineTo %d,%d", &x, &y), 2) << line;
            EXPECT_TRUE(x >= 0 && x <= 60 && y >= 0 && y < 90) << line;
        }
        // 30 rings of 4 lines fill 60 x 90.
        EXPECT_EQ(lines, width > 0 ? 120 : 0);
    }
}

QImage Shown(const ControlContainer& container)
{
    return container.controlWindow()->grab().toImage();
}

QColor Rgb(unsigned colour)
{
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

const QColor Dark = Rgb(0x606060);
const QColor Light = Rgb(0xE0E0E0);

// The outer bevel on the screen: an indent is dark on the left and top and light on the right
// and bottom, an outdent the other way round, over both of its 2 pixels.
TEST(ControlPaint, TheOuterRingIsShadedByItsStyle)
{
    for (const int outer : { 1, 2 }) {
        SCOPED_TRACE(outer);
        WindowControl* control = nullptr;
        ControlContainer container;
        ASSERT_EQ(container.create(FrameSetup(control, FrameValues(outer, 0, 2, 0, 0))), S_OK)
            << container.failure();
        const QImage image = Shown(container);
        const QColor topLeft = outer == 1 ? Dark : Light;
        const QColor bottomRight = outer == 1 ? Light : Dark;
        for (const int edge : { 0, 1 }) {
            EXPECT_EQ(image.pixelColor(edge, 60), topLeft);
            EXPECT_EQ(image.pixelColor(100, edge), topLeft);
            EXPECT_EQ(image.pixelColor(199 - edge, 60), bottomRight);
            EXPECT_EQ(image.pixelColor(100, 119 - edge), bottomRight);
        }
    }
}

// The groove under a top title bar begins with the light shade when the inner bevel is an
// indent, or when there is none and the outer one is; else with the dark one. Its last band is
// the other shade.
TEST(ControlPaint, TheGrooveShadeFollowsTheBevels)
{
    struct Row {
        int outer;
        int inner;
        bool lightFirst;
    };
    for (const Row row :
        { Row { 1, 0, true }, Row { 2, 1, true }, Row { 2, 0, false }, Row { 1, 2, false } }) {
        SCOPED_TRACE(std::to_string(row.outer) + " " + std::to_string(row.inner));
        WindowControl* control = nullptr;
        ControlContainer container;
        ASSERT_EQ(
            container.create(FrameSetup(control, FrameValues(row.outer, row.inner, 2, 1, 0))), S_OK)
            << container.failure();
        const int top = control->GetFrame().titleGroove.top;
        const QImage image = Shown(container);
        EXPECT_EQ(image.pixelColor(100, top), row.lightFirst ? Light : Dark);
        EXPECT_EQ(image.pixelColor(100, top + 4), row.lightFirst ? Dark : Light);
    }
}

int DarkPixels(const QImage& image, const platform::base::Rect& rect)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() + c.green() + c.blue() < 200 ? 1 : 0;
        }
    }
    return count;
}

class BarTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(container.create(FrameSetup(control, FrameValues(1, 0, 2, 1, 2), 240, 140)), S_OK)
            << container.failure();
        // The start page has loaded: no load remains for the status bar to show.
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            CHtmlPage* page = control->navigation().currentPage();
            return page && page->GetState() == StateDone && !control->navigation().pendingPage();
        }));
    }

    // The texts one paint draws, each as its rectangle and text.
    std::vector<std::string> DrawnTexts()
    {
        platform::win::FakeDc dc(240, 140);
        control->OnPaint(dc, { 0, 0, 240, 140 });
        std::vector<std::string> texts;
        for (const std::string& line : dc.log()) {
            if (line.rfind("DrawText ", 0) == 0)
                texts.push_back(line.substr(9, line.rfind(" -> ") - 9));
        }
        return texts;
    }

    WindowControl* control = nullptr;
    ControlContainer container;
};

// Clearing the title's bit of ButtonMask takes the text away and leaves the bar where it was.
TEST_F(BarTextTest, TheTitleBitHidesTheTextAndKeepsTheBar)
{
    control->SetPageTitle("Nursing");
    const ControlFrame before = control->GetFrame();
    EXPECT_GT(DarkPixels(Shown(container), before.titleText), 0);

    ASSERT_EQ(container.put(u"ButtonMask", Variant::i4(0)), S_OK);
    const ControlFrame after = control->GetFrame();
    EXPECT_EQ(after.titleBar, before.titleBar);
    EXPECT_EQ(after.display, before.display);
    const QImage image = Shown(container);
    EXPECT_EQ(DarkPixels(image, before.titleText), 0);
    EXPECT_EQ(image.pixelColor(100, after.titleGroove.top), Light);
    EXPECT_EQ(DrawnTexts(), std::vector<std::string> {});
}

// A title wider than its bar stays on one line, cut at the bar's end: its pixels reach the end
// and nothing is drawn below the bar.
TEST_F(BarTextTest, ALongTitleIsCutNotWrapped)
{
    control->SetPageTitle(std::string(20, 'W') + " " + std::string(60, 'W'));
    const ControlFrame frame = control->GetFrame();
    const QImage image = Shown(container);
    const platform::base::Rect end { frame.titleText.right - 8, frame.titleBar.top,
        frame.titleText.right, frame.titleBar.bottom };
    EXPECT_GT(DarkPixels(image, end), 0);
    EXPECT_EQ(DarkPixels(image, frame.titleGroove), 0);
    EXPECT_EQ(DrawnTexts().front().find("vcenter|singleline|noprefix"), 12U);
}

// With no load and no status text the bar is empty; a page being loaded shows its URL there
// while the stored text stays empty, so the URL goes once the load is over.
TEST_F(BarTextTest, TheStatusBarShowsTheLoadingUrlOnlyWhileItLoads)
{
    const ControlFrame frame = control->GetFrame();
    EXPECT_EQ(DarkPixels(Shown(container), frame.urlBar), 0);
    const std::string inBar = "2,118,238,138 vcenter|singleline|noprefix ";
    auto statusTexts = [&] {
        std::vector<std::string> texts;
        for (const std::string& text : DrawnTexts()) {
            if (text.rfind(inBar, 0) == 0)
                texts.push_back(text.substr(inBar.size()));
        }
        return texts;
    };
    EXPECT_EQ(statusTexts(), std::vector<std::string> {});

    testsupport::ScriptedHttpServer server;
    server.setScript("/slow.htm",
        { testsupport::HttpStep::await(),
            testsupport::HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                                        "<TITLE>Slow</TITLE><P>text"),
            testsupport::HttpStep::close() });
    const std::string url = server.origin() + "/slow.htm";
    control->navigation().Navigate(url, 0, 0, {}, {}, {});
    CHtmlPage* loading = control->navigation().pendingPage();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(statusTexts(), std::vector<std::string> { "\"" + url + "\"" });
    EXPECT_EQ(control->GetStatusText(), "");
    EXPECT_GT(DarkPixels(Shown(container), frame.urlBar), 0);

    server.goOn();
    // Shown by a tick or by the message reporting its content; a tick once it is parsed whole
    // puts its title in the bar.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] { return loading->GetState() == StateDone; }));
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        CHtmlPage* page = control->navigation().currentPage();
        return page && page->GetUrl().GetUrlString(false, true, true) == url
            && page->GetState() == StateDone;
    }));
    EXPECT_EQ(statusTexts(), std::vector<std::string> {});
    EXPECT_EQ(DarkPixels(Shown(container), frame.urlBar), 0);
    // The shown page's title is in the title bar.
    EXPECT_EQ(DrawnTexts(),
        std::vector<std::string> { "13,2,238,30 vcenter|singleline|noprefix \"Slow\"" });
}

// The view goes to the display rectangle without the window ever being shown or painted, and
// follows a put that moves the status bar.
TEST(ControlPaint, TheViewIsPlacedWithoutAPaint)
{
    WindowControl* control = nullptr;
    ControlContainer container;
    ControlContainer::Setup setup = FrameSetup(control, FrameValues(1, 0, 2, 1, 2));
    setup.beforeWindow = [](ControlContainer& c) { c.widget().hide(); };
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    ASSERT_FALSE(container.controlWindow()->isVisible());
    auto viewRect = [&] {
        CHtmlPage* page = control->navigation().currentPage();
        const QWidget* view = page && page->GetFrame() ? page->GetFrame()->GetView() : nullptr;
        return view ? view->geometry() : QRect();
    };
    container.resize(300, 200);
    EXPECT_EQ(viewRect(), QRect(2, 35, 296, 138));
    ASSERT_EQ(container.put(u"UrlWindowStyle", Variant::i2(0)), S_OK);
    EXPECT_EQ(viewRect(), QRect(2, 35, 296, 163));
    ASSERT_EQ(container.put(u"UrlWindowStyle", Variant::i2(1)), S_OK);
    EXPECT_EQ(viewRect(), QRect(2, 60, 296, 138));
    EXPECT_EQ(control->GetViewRect(), (platform::base::Rect { 2, 60, 298, 198 }));
    ASSERT_EQ(container.put(u"BevelWidth", Variant::i4(4)), S_OK);
    EXPECT_EQ(viewRect(), QRect(4, 72, 292, 124));
}

} // namespace
} // namespace marvik::testing

// The pop-up menu over a page: its items' states as the page and the pointer leave them, and what
// each command does, chosen through a scripted menu and read back from the clipboard.
#include "control/shell/chrome/ControlMenu.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/shell/chrome/CTitleButton.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "control/shell/tests/window/ScriptedMenuChooser.h"
#include "control/shell/tests/window/TitleBarFixture.h"
#include "testsupport/ControlEventLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>
#include <optional>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::HttpStep;

// A picture of one pixel.
const std::string Gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01"
                      "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    43);

// The items' states in the menu's order, separators left out: "1" enabled, "0" not.
std::string States(const std::vector<ControlMenuItem>& items)
{
    std::string states;
    for (const ControlMenuItem& item : items) {
        // A separator is an item with id 0, so the nine entries of this menu give six characters,
        // one for each command.
        if (item.id != 0)
            states += item.enabled ? '1' : '0';
    }
    return states;
}

// Each test shows a page, probes its view for a point with the wanted hit, right-clicks there and
// reads what the scripted chooser was offered. A command is chosen by queueing its id in the
// chooser before the click; its effect is then read from the clipboard, the recorded dialogs or
// the event log.
class ControlMenuTest : public TitleBarTest {
protected:
    platform::win::ScriptedCommonDialogs dialogs;

    void SetUp() override
    {
        // Set before the base SetUp so that the log is attached when the base connects the
        // control's events; the control is used only after that call.
        setup.connectEvents = [this](SinkDispatch& sink) { log.attach(sink); };
        TitleBarTest::SetUp();
        chooser = std::make_shared<ScriptedMenuChooser>();
        control->SetMenuChooser(chooser);
        // The picture has zero bytes in it. Gif was built with an explicit length of 43, so size()
        // counts them and the length given to Head is that of the whole body.
        server.setScript("/pic.gif",
            { HttpStep::send(Head("image/gif", static_cast<long>(Gif.size())) + Gif),
                HttpStep::close() });
        serve("/target.htm", "text/html", PageText("Target"));
    }

    // A page with a link, words and a picture, shown with everything loaded.
    void ShowMenuPage(const std::string& picture = "pic.gif", const std::string& path = "/menu.htm")
    {
        // The size in the markup gives the picture an area of 80 by 80 whatever the file holds, so
        // the search below can find it even when its load has failed.
        show(serve(path, "text/html",
            PageText("Menu",
                "<P><A HREF=\"target.htm#part\">Linked</A> words<P><IMG SRC=\"" + picture
                    + "\" WIDTH=80 HEIGHT=80><P>Last line")));
    }

    CPageView* ViewOf(CHtmlPage* page) const
    {
        return page && page->GetFrame() ? page->GetFrame()->GetView() : nullptr;
    }

    // A point of the view where the last hit satisfies the test; the pointer is left elsewhere.
    std::optional<QPoint> FindPoint(
        CPageView& view, const std::function<bool(const CSelection&)>& test)
    {
        // The view keeps its last hit in this object, so one reference taken here shows the
        // outcome of every move below.
        const auto& selection = dynamic_cast<const CSelection&>(view.GetSelection());
        // The grid starts at 2 and steps by 4, row by row, so the topmost match wins and a target
        // narrower than 4 pixels can slip through. The picture, 80 pixels wide, has 20 probes
        // across.
        for (int y = 2; y < view.height(); y += 4) {
            for (int x = 2; x < view.width(); x += 4) {
                view.OnMouseMove(0, x, y);
                if (test(selection))
                    return QPoint(x, y);
            }
        }
        return std::nullopt;
    }
    std::optional<QPoint> Nothing(CPageView& view)
    {
        return FindPoint(view, [](const CSelection& s) {
            return (s.GetHitFlags() & CSelection::HitNothing) && s.GetLinkUrl().empty();
        });
    }
    std::optional<QPoint> Link(CPageView& view)
    {
        return FindPoint(view, [](const CSelection& s) { return !s.GetLinkUrl().empty(); });
    }
    std::optional<QPoint> Picture(CPageView& view)
    {
        // A link under the pointer turns Copy Link on, so a picture inside a link is passed over;
        // the states expected for a picture have Copy Link off.
        return FindPoint(view, [](const CSelection& s) {
            return (s.GetHitFlags() & CSelection::HitImage) && s.GetLinkUrl().empty();
        });
    }

    // The right button pressed and let go at the point, as the user clicks; what it posts is run.
    void RightClick(CPageView& view, QPoint at)
    {
        // The search leaves the view's hit at the last point it probed, which need not be the one
        // to click. The move brings the hit to this point, as a real pointer would, before a
        // button goes down.
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, at);
        RunPosted();
    }

    // The menu opened at the point with the choice queued; the clipboard starts as "before".
    void Choose(CPageView& view, QPoint at, int command)
    {
        // "before" is a mark that a test can look for afterwards: if it is still there, nothing
        // was copied. The chooser's record is cleared so that the count below is of this click
        // alone.
        QApplication::clipboard()->setText("before");
        chooser->shown.clear();
        chooser->choices = { command };
        RightClick(view, at);
        ASSERT_EQ(chooser->shown.size(), 1u);
    }

    static std::string Clipboard() { return QApplication::clipboard()->text().toStdString(); }

    testsupport::ControlEventLog log;
    std::shared_ptr<ScriptedMenuChooser> chooser;
};

TEST_F(ControlMenuTest, TheMenuHoldsItsItemsInOrderWithTheirTexts)
{
    ShowMenuPage();
    const auto at = Nothing(*ViewOf(current()));
    ASSERT_TRUE(at);
    RightClick(*ViewOf(current()), *at);
    ASSERT_EQ(chooser->shown.size(), 1u);
    // An empty entry stands for a separator. With nothing under the pointer and nothing selected,
    // the link, selection and image commands are off.
    const std::vector<ControlMenuItem> expected {
        { MenuSelectAll, "Select &All", true },
        {},
        { MenuCopyLink, "Copy &Link", false },
        { MenuCopySelection, "&Copy Selection", false },
        { MenuCopyPageUrl, "Copy Page &URL", true },
        {},
        { MenuFind, "&Find...", true },
        {},
        { MenuSaveImage, "Save Image...", false },
    };
    EXPECT_EQ(chooser->shown[0].items, expected);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Select All, Copy Link, Copy Selection, Copy Page URL, Find, Save Image.
TEST_F(ControlMenuTest, EachItemIsEnabledAsThePageAndThePointerSay)
{
    const std::string empty = serve("/empty.htm", "text/html", "<HTML><BODY></BODY></HTML>");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<std::optional<QPoint>(CPageView&)> where;
        std::string states;
    };
    // The cases run in order on shared state: an empty prepare keeps the page of the case before,
    // the selection of the fourth lasts until the fifth shows another page, and the last one
    // reuses the internal page of the seventh. Read "110110" as Select All on, Copy Link on, Copy
    // Selection off, Copy Page URL on, Find on, Save Image off.
    const std::vector<Case> cases {
        { "a page with text, nothing under the pointer", [&] { ShowMenuPage(); },
            [&](CPageView& v) { return Nothing(v); }, "100110" },
        { "a link under the pointer", [] {}, [&](CPageView& v) { return Link(v); }, "110110" },
        { "a loaded picture under the pointer", [] {}, [&](CPageView& v) { return Picture(v); },
            "100111" },
        { "a selection", [&] { call(u"SelectAllText", {}); },
            [&](CPageView& v) { return Nothing(v); }, "101110" },
        { "a picture whose load failed under the pointer",
            [&] { ShowMenuPage("missing.gif", "/failed.htm"); },
            [&](CPageView& v) { return Picture(v); }, "100110" },
        { "a page without text", [&] { show(empty); },
            [&](CPageView& v) { return std::optional<QPoint>(QPoint(5, 5)); }, "000110" },
        { "an internal page, loaded",
            [&] {
                // The URL alone is not enough to wait for: this case is about a page that has
                // finished loading, and the next one differs from it just by the state, which
                // turns Copy Page URL off.
                EXPECT_EQ(ask(u"ShowHistory", {}), "0");
                ASSERT_TRUE(tickUntil([&] {
                    return container.getText(u"PageURL") == "Quillon://Internal/History.htm"
                        && current()->GetState() == StateDone;
                }));
            },
            [&](CPageView& v) { return std::optional<QPoint>(QPoint(5, 5)); }, "100110" },
        { "an internal page whose load is not over", [&] { current()->SetState(StateLoading); },
            [&](CPageView& v) { return std::optional<QPoint>(QPoint(5, 5)); }, "100010" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        CPageView* view = ViewOf(current());
        ASSERT_NE(view, nullptr);
        const std::optional<QPoint> at = c.where(*view);
        ASSERT_TRUE(at);
        chooser->shown.clear();
        RightClick(*view, *at);
        ASSERT_EQ(chooser->shown.size(), 1u);
        EXPECT_EQ(States(chooser->shown[0].items), c.states);
    }
    // The last case set the state by hand on a page already loaded, so it is put back before the
    // fixture is taken down.
    current()->SetState(StateDone);
}

TEST_F(ControlMenuTest, WithMenuControlZeroARightClickShowsNoMenu)
{
    ShowMenuPage();
    ASSERT_EQ(container.put(u"MenuControl", Variant::i2(0)), S_OK);
    const auto at = Link(*ViewOf(current()));
    ASSERT_TRUE(at);
    // The choice is queued all the same: if a menu did open, it would copy the link, and the
    // clipboard check would catch it too.
    chooser->choices = { MenuCopyLink };
    QApplication::clipboard()->setText("before");
    RightClick(*ViewOf(current()), *at);
    EXPECT_TRUE(chooser->shown.empty());
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(ControlMenuTest, TheCopyCommandsPutTheLinkTheSelectionAndThePageUrlOnTheClipboard)
{
    ShowMenuPage();
    CPageView& view = *ViewOf(current());
    // Both points are found before the first click, since each search moves the pointer over the
    // view; the page stays the same afterwards, so the points remain good.
    const auto link = Link(view);
    const auto nothing = Nothing(view);
    ASSERT_TRUE(link && nothing);

    Choose(view, *link, MenuCopyLink);
    // The relative link is resolved against the page's address and keeps its fragment:
    // target.htm#part on /menu.htm becomes /target.htm#part of the same origin.
    EXPECT_EQ(Clipboard(), server.origin() + "/target.htm#part") << "the link, resolved";

    // Selects seven characters from offset 0, "Text of". The right-click that opens the menu must
    // leave this selection standing, or there would be nothing to copy.
    EXPECT_EQ(ask(u"SelectText", { Number(0), Number(7) }), "7");
    Choose(view, *nothing, MenuCopySelection);
    EXPECT_EQ(Clipboard(), "Text of");

    Choose(view, *nothing, MenuCopyPageUrl);
    EXPECT_EQ(Clipboard(), server.origin() + "/menu.htm");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(ControlHasFocus());
}

// Every way to copy the selection forms its text as TextCopyMode says, as CopySelectedText does:
// Ctrl+C, the Copy button and the menu's "Copy Selection", under each mode.
TEST_F(ControlMenuTest, EveryCopyPathFormsTheTextAsTextCopyModeSays)
{
    show(serve("/lines.htm", "text/html", "<HTML><BODY>one two <BR>three <P>four</BODY></HTML>"));
    CPageView& view = *ViewOf(current());
    const auto nothing = Nothing(view);
    ASSERT_TRUE(nothing);
    const std::string length = ask(u"GetTextSize", { Text("") });

    struct CopyPath {
        const char* name;
        std::function<void()> copy;
    };
    const CopyPath paths[] = {
        { "Ctrl+C",
            [&] {
                container.controlWindow()->setFocus();
                QTest::keyClick(container.controlWindow(), Qt::Key_C, Qt::ControlModifier);
            } },
        { "the Copy button",
            [&] {
                container.tick();
                CTitleButton* button = Button(CopySelectionCommand);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
            } },
        { "the menu", [&] { Choose(view, *nothing, MenuCopySelection); } },
    };
    std::vector<std::string> byMode;
    for (const int mode : { 0, 1, 2 }) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(container.put(u"TextCopyMode", Number(mode)), S_OK);
        ASSERT_EQ(ask(u"SelectAllText", {}), length);
        QApplication::clipboard()->setText("before");
        // CopySelectedText gives the text that the other paths are held to. Its result is checked
        // first, so a call that copies nothing cannot put "before" into byMode.
        ASSERT_NE(ask(u"CopySelectedText", {}), "0");
        byMode.push_back(Clipboard());
        for (const CopyPath& path : paths) {
            // Without the reset, a path that copied nothing would pass on the text that the path
            // before it left.
            QApplication::clipboard()->setText("before");
            path.copy();
            RunPosted();
            EXPECT_EQ(Clipboard(), byMode.back()) << path.name;
        }
    }
    // The page's text differs by mode, so each row above shows its mode.
    EXPECT_NE(byMode[0], byMode[1]);
    EXPECT_NE(byMode[1], byMode[2]);
    EXPECT_NE(byMode[0], byMode[2]);
}

// Two frames: one came through a redirect, the other still waits for its server.
TEST_F(ControlMenuTest, CopyPageUrlGivesTheLoadedUrlOfALoadedPageElseTheRequestedOne)
{
    server.setScript("/moved.htm",
        { HttpStep::send("HTTP/1.0 302 Found\r\nLocation: /landed.htm\r\n\r\n"),
            HttpStep::close() });
    serve("/landed.htm", "text/html", PageText("Landed", "Landed here"));
    // The server sits on its answer for four seconds, which keeps this frame at its requested URL
    // while the menus are opened.
    server.setScript("/slow.htm",
        { HttpStep::wait(std::chrono::milliseconds(4000)),
            HttpStep::send(Head("text/html", -1) + PageText("Slow")), HttpStep::close() });
    const std::string frames = serve("/frames.htm", "text/html",
        "<HTML><FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"moved.htm\"><FRAME SRC=\"slow.htm\">"
        "</FRAMESET></HTML>");
    navigate(frames);
    CHtmlPage* moved = nullptr;
    CHtmlPage* slow = nullptr;
    // The pointers are looked up anew on each try, so after the wait both come from the same
    // complete look. The views are waited for as well, because a menu is opened on each, even on
    // the frame without content.
    ASSERT_TRUE(tickUntil([&] {
        CHtmlPage* top = current();
        if (!top || top->GetFramePages().size() != 2)
            return false;
        moved = top->GetFramePages()[0]->GetPage();
        slow = top->GetFramePages()[1]->GetPage();
        return moved && slow && moved->GetState() == StateDone && ViewOf(moved) && ViewOf(slow);
    }));
    // If the wait above outlasted the server's delay, the test stops here rather than judge a page
    // that has begun to load.
    ASSERT_LT(slow->GetState(), StateLoading);

    Choose(*ViewOf(moved), QPoint(5, 5), MenuCopyPageUrl);
    EXPECT_EQ(Clipboard(), server.origin() + "/landed.htm");
    Choose(*ViewOf(slow), QPoint(5, 5), MenuCopyPageUrl);
    EXPECT_EQ(Clipboard(), server.origin() + "/slow.htm");
    ask(u"Cancel", {});
}

TEST_F(ControlMenuTest, SelectAllSelectsEveryWordAndTellsTheContainer)
{
    ShowMenuPage();
    const auto nothing = Nothing(*ViewOf(current()));
    ASSERT_TRUE(nothing);
    log.clear();
    Choose(*ViewOf(current()), *nothing, MenuSelectAll);
    const std::string length = ask(u"GetTextSize", { Text("") });
    EXPECT_EQ(ask(u"SelectionStartOffset", {}), "0");
    EXPECT_EQ(ask(u"SelectionLength", {}), length);
    // Checked first because back() needs at least one entry. Just the last event is compared: its
    // 2, 0 and length are the selection's state, start and extent.
    ASSERT_FALSE(log.texts("TextSelectionChange").empty());
    EXPECT_EQ(log.texts("TextSelectionChange").back(), "TextSelectionChange 2 0 " + length)
        << "a finished selection";
}

TEST_F(ControlMenuTest, FindAndSaveImageReachTheirDialogsAndTheUnusedIdsDoNothing)
{
    ShowMenuPage();
    CPageView& view = *ViewOf(current());
    const auto picture = Picture(view);
    const auto nothing = Nothing(view);
    ASSERT_TRUE(picture && nothing);
    struct Case {
        int command;
        QPoint at;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        { MenuFind, *nothing, { "dialog Find" } },
        { MenuSaveImage, *picture, { "file Save Object" } },
        { MenuUnused1, *picture, {} },
        { MenuUnused2, *nothing, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The record of dialogs runs on through the cases, so each compares just the part added
        // since: the Save Image case starts at index 1, after Find's entry.
        const std::size_t before = dialogs.shown().size();
        if (c.command == MenuFind)
            dialogs.onDialog(CloseDialog());
        requested.clear();
        Choose(view, c.at, c.command);
        EXPECT_EQ(std::vector<std::string>(
                      dialogs.shown().begin() + static_cast<long>(before), dialogs.shown().end()),
            c.shown);
        EXPECT_EQ(Clipboard(), "before");
        EXPECT_TRUE(requested.empty());
        EXPECT_EQ(ask(u"SelectionState", {}), "0");
    }
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, "pic.gif");
}

} // namespace
} // namespace marvik::testing

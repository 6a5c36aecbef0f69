#include "control/document/CFormField.h"
#include "control/document/CFrameElement.h"
#include "control/document/CImageElement.h"
#include "control/document/IFormFieldWindow.h"
#include "control/document/windows/QtFormWindowFactory.h"
#include "control/render/CDisplayList.h"
#include "control/render/tests/PaintTesting.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PostSeam.h"
#include "platform/win/PrivateEvent.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

template <typename T> T* ElementOfItem(PaintPage& page, int index)
{
    return dynamic_cast<T*>(
        page.recording.GetDocument().GetAt(page.recording.GetDisplayList()->GetAt(index)->element));
}

bool ProcessUntil(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do
        QApplication::processEvents();
    while (!done() && std::chrono::steady_clock::now() < limit);
    return done();
}

// A text line (item 1), a check box (2), a video (3) and an ISINDEX (4).
constexpr const char* WindowsPage = "<input type=text size=5><input type=checkbox>"
                                    "<img dynsrc=\"v.avi\" width=50 height=30 hspace=2 vspace=3 "
                                    "border=1><isindex prompt=\"Find:\">";

TEST(PlaceWindows, EveryWindowFollowsItsItemInViewOrNot)
{
    // Declared first: the player writes to it until the page is gone.
    Log players;
    RecordingPlayerFactory factory(players);
    PaintPage page(WindowsPage);
    auto* video = ElementOfItem<CImageElement>(page, 3);
    ASSERT_NE(video, nullptr) << page.list;
    ASSERT_EQ(video->CreatePlayer(factory, &page.view, "v.avi", 7), 0); // opened
    page.windows.clear();
    players.clear();

    // Scrolled down by 1000: every item lies above the view, and each window still moves: the
    // check box 1 in at its sides and 2 at its top and bottom, the video inside its spaces and
    // border, the search line right of its prompt.
    page.view.PlaceWindows(page.recording, { 0, 1000 });
    EXPECT_EQ(page.windows,
        (Lines { "w1000 Move 10,-952,52,-933", "w1000 Invalidate", "w1001 Move 53,-950,66,-939",
            "w1001 Invalidate", "w120 Move 66,-921,610,-897", "w120 Invalidate" }))
        << page.list;
    EXPECT_EQ(players, (Lines { "video Move 70,-986,120,-956" })) << page.list;

    // Back in view: moved and shown; the video resumes.
    page.windows.clear();
    players.clear();
    page.view.PlaceWindows(page.recording, { 0, 0 });
    EXPECT_EQ(page.windows,
        (Lines { "w1000 Move 10,48,52,67", "w1000 Invalidate", "w1000 Show",
            "w1001 Move 53,50,66,61", "w1001 Invalidate", "w1001 Show", "w120 Move 66,79,610,103",
            "w120 Invalidate", "w120 Show" }));
    EXPECT_EQ(players,
        (Lines { "video Move 70,14,120,44", "video Show", "video Resume", "video Invalidate" }));
    EXPECT_TRUE(page.recording.posted.empty());
}

TEST(PlaceWindows, PaintingAndPrintingMoveNoWindow)
{
    PaintPage page(WindowsPage);
    page.windows.clear();
    page.Paint();
    page.Paint({}, true);
    EXPECT_EQ(page.windows, Lines {});
}

TEST(PlaceWindows, ACheckBoxLosingTheFocusByTheMoveActivatesThePage)
{
    QtFormWindowFactory windows;
    // The check box at the top, a text line 25 lines below it, near the bottom of the view.
    std::string html = "<input type=checkbox>";
    for (int i = 0; i < 25; ++i)
        html += "<br>";
    PaintPage page(html + "<input type=text>", &windows);
    page.view.resize(page.host.client.cx, page.host.client.cy);
    page.view.show();
    page.view.activateWindow();
    ASSERT_TRUE(ProcessUntil([&] { return QApplication::activeWindow() == &page.view; }));
    page.view.PlaceWindows(page.recording, { 0, 0 });
    auto* box = ElementOfItem<CFormField>(page, 1);
    ASSERT_TRUE(box && box->GetFieldWindow()) << page.list;
    box->GetFieldWindow()->setFocus();
    ASSERT_TRUE(ProcessUntil([&] { return box->GetFieldWindow()->hasFocus(); }));
    // On screen the focused box gets a dotted frame along its item's edges.
    EXPECT_EQ(page.Paint({ 1 }),
        (Lines { "SelectPen dot 1 #000000", "MoveTo 10,10", "LineTo 24,10", "LineTo 24,24",
            "LineTo 10,24", "LineTo 10,10", "SelectPen solid 1 #000000" }))
        << page.list;

    // Moving within the view keeps the focus.
    page.view.PlaceWindows(page.recording, { 0, 5 });
    EXPECT_TRUE(page.recording.posted.empty());
    // Scrolled by 100 the box hides and the focus goes to the text line, now in view.
    page.view.PlaceWindows(page.recording, { 0, 100 });
    EXPECT_FALSE(box->GetFieldWindow()->hasFocus());

    EXPECT_EQ(page.recording.posted, Lines { "PageActivate" });
}

// The page's own post of the activation: the message, wParam 0 and nothing attached, into the
// control's mailbox.
TEST(PlaceWindows, ThePageActivationReachesTheControlsMailbox)
{
    struct Seam final : platform::win::PostSeam {
        void post(QObject* receiver, std::unique_ptr<platform::win::PrivateEvent> event) override
        {
            receivers.push_back(receiver);
            events.push_back(std::move(event));
        }
        std::vector<QObject*> receivers;
        std::vector<std::unique_ptr<platform::win::PrivateEvent>> events;
    } seam;
    platform::win::PostSeam* previous = platform::win::setPostSeam(&seam);
    struct Owner : LayoutPageOwner {
        std::shared_ptr<platform::win::Mailbox> mailbox;
        std::shared_ptr<platform::win::Mailbox> GetMailbox() const override { return mailbox; }
    } owner;
    QObject control;
    owner.mailbox = std::make_shared<platform::win::Mailbox>(&control);
    {
        PagePtr page = LoadInlinePage(owner, "<p>text");
        seam.receivers.clear();
        seam.events.clear();
        page->PostPageActivate();
    }
    platform::win::setPostSeam(previous);
    ASSERT_EQ(seam.events.size(), 1u);
    EXPECT_EQ(seam.receivers[0], &control);
    EXPECT_EQ(seam.events[0]->message(), 0x4DEu);
    EXPECT_EQ(seam.events[0]->wParam(), 0u);
    EXPECT_FALSE(seam.events[0]->hasPayload());
}

TEST(PlaceWindows, FrameWindowsGiveWayToTheBevelExceptAlongTheViewsEdges)
{
    // Three frames across the 620 x 480 view with BORDER 5: near width 2, far width 3.
    PaintPage page("<frameset cols=\"200,200,*\" border=5><frame src=a.htm><frame src=b.htm>"
                   "<frame src=c.htm></frameset>");
    RecordingFrameHost hosts[3];
    std::vector<CFrameElement*> frames;
    const CDisplayList& list = *page.recording.GetDisplayList();
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* frame = dynamic_cast<CFrameElement*>(
            page.recording.GetDocument().GetAt(list.GetAt(i)->element));
        if (frame)
            frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 3u) << page.list;
    for (int i = 0; i < 3; ++i)
        frames[i]->host = &hosts[i];
    page.view.PlaceWindows(page.recording, { 0, 0 });
    std::string where;
    for (const RecordingFrameHost& host : hosts)
        where += (host.calls.empty() ? std::string("-") : host.calls.back()) + " ";
    EXPECT_EQ(where, "0,0,197,480 202,0,397,480 402,0,620,480 ") << page.list;

    // Painted, the middle frame gets its left and right bevels only; a frame without a window
    // gets none.
    frames[0]->host = nullptr;
    const Lines log = page.Paint();
    EXPECT_EQ(log,
        (Lines { "SelectPen insideframe 1 #C0C0C0", "MoveTo 200,0", "LineTo 200,480",
            "SelectPen insideframe 1 #606060", "MoveTo 201,0", "LineTo 201,479",
            "SelectPen insideframe 1 #C0C0C0", "MoveTo 399,0", "LineTo 399,480", "MoveTo 398,0",
            "LineTo 398,480", "SelectPen insideframe 1 #E0E0E0", "MoveTo 397,0", "LineTo 397,480",
            "SelectPen solid 1 #000000", "SelectPen insideframe 1 #C0C0C0", "MoveTo 400,0",
            "LineTo 400,480", "SelectPen insideframe 1 #606060", "MoveTo 401,0", "LineTo 401,479",
            "SelectPen solid 1 #000000" }))
        << page.list;
}

} // namespace
} // namespace marvik::testing

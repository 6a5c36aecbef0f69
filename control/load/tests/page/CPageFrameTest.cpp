// Frameset pages and their frames, offscreen: real pages parsed from the owner's tables, laid
// out by real passes in real views, the frames requested, placed, searched, navigated and
// released as the page manager and the control would.
#include "control/load/tests/FrameTesting.h"

#include "control/render/CDisplayList.h"

#include <QPaintEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>

namespace marvik::test {
namespace {

using platform::base::Rect;
using testsupport::HttpStep;

const std::string Web = "http://web.test/";

std::string Url(const std::string& file)
{
    return Web + file;
}

// A frameset of the given FRAMEs in columns of equal width.
std::string Columns(const std::vector<std::string>& frames)
{
    std::string cols;
    std::string body;
    for (const std::string& frame : frames) {
        cols += cols.empty() ? "*" : ",*";
        body += "<frame " + frame + ">";
    }
    return "<frameset cols=\"" + cols + "\">" + body + "</frameset>";
}

// A page long enough to scroll in any frame.
std::string LongPage()
{
    // Eighty paragraphs are far more than the 400 pixels of height the frames get in these tests,
    // so the page overflows whatever the font. The P tags stay open, since the next one ends the
    // paragraph before it.
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "<p>line " + std::to_string(i);
    return text;
}

// The fixture ties three things together: the seam collects posted events, the owner makes the
// pages and keeps them, and the mailbox posts to a target that lives as long as the test. Recorded
// events hold references to their pages, so a test that checks reference counts or the end of
// pages has to empty the seam first.
class FrameTest : public HttpTest {
protected:
    RecordingSeam seam;
    QObject mailboxTarget;
    FrameOwner owner;

    void SetUp() override
    {
        HttpTest::SetUp();
        owner.mailbox = std::make_shared<platform::win::Mailbox>(&mailboxTarget);
        // The two margins differ from each other and from the values the FRAME tags carry (8 and
        // 3), so a result shows at once whether it came from the control or from the FRAME, and
        // from which direction.
        owner.settings.MarginHorizontal = 7;
        owner.settings.MarginVertical = 6;
    }
    void TearDown() override
    {
        seam.Take();
        owner.ReleaseAll();
        // The statuses the cancels posted hold their pages.
        seam.Take();
        // The pages are waited for, not counted at once, because a load on a worker may still be
        // ending when the owner has let go. The views must be gone by the time the last page is.
        EXPECT_TRUE(eventually([this] { return owner.live.pages == 0; }));
        EXPECT_EQ(owner.live.views, 0);
        HttpTest::TearDown();
    }

    // The frame pages of the page, in FRAME order.
    static std::vector<CHtmlPage*> Frames(const CHtmlPage& page)
    {
        std::vector<CHtmlPage*> pages;
        for (CPageFrame* frame : page.GetFramePages())
            pages.push_back(frame->GetPage());
        return pages;
    }
    // The names are put together here from the frame's index and the address its page has now, so
    // a navigated frame shows up under its new address. The address is taken without its fragment:
    // a FRAME with b.htm#sec is listed under b.htm.
    static std::vector<std::string> Names(const CHtmlPage& page)
    {
        std::vector<std::string> names;
        for (CPageFrame* frame : page.GetFramePages())
            names.push_back(CHtmlPage::FrameMapName(
                frame->GetFrameIndex(), CHtmlPage::UrlText(frame->GetPage()->GetUrl())));
        return names;
    }
    // The statuses the page posted since the last look, in order.
    std::vector<int> PostedBy(const CHtmlPage& page)
    {
        std::vector<int> statuses;
        for (const auto& event : seam.Take()) {
            if (event->payload<CHtmlPage>() == &page && event->message() == WM_PAGE_STATUS)
                statuses.push_back(static_cast<int>(event->wParam()));
        }
        return statuses;
    }
};

// The padding is a minimum width and never cuts: 3 becomes a blank and 3, 12 fills both places,
// and 123 simply takes three.
TEST(FrameMapName, IndexBlankPaddedToTwoPlaces)
{
    const struct {
        int index;
        const char* name;
    } cases[] = {
        { 3, "Frame_ 3_http://web.test/a.htm" },
        { 12, "Frame_12_http://web.test/a.htm" },
        { 0, "Frame_ 0_http://web.test/a.htm" },
        { 123, "Frame_123_http://web.test/a.htm" },
    };
    for (const auto& row : cases)
        EXPECT_EQ(CHtmlPage::FrameMapName(row.index, "http://web.test/a.htm"), row.name);
}

// A shown frameset requests its frames into its view; one with the same SRC twice gets two
// entries; FRAMEs without SRC are skipped; each frame page carries its FRAME's attributes.
TEST_F(FrameTest, ShownFramesetAttachesItsFramePages)
{
    // Of the four FRAMEs the second has no SRC, and the first and third share one. That makes four
    // frame indexes but three pages, so a page's position in the list and its FRAME's position
    // differ from the second page on.
    owner.html[Url("top.htm")] = "<frameset cols=\"200,*,*,*\"><frame src=a.htm name=left "
                                 "marginwidth=8 marginheight=3 scrolling=no noresize>"
                                 "<frame name=empty><frame src=a.htm><frame src=b.htm#sec>"
                                 "</frameset>";
    owner.html[Url("a.htm")] = "<p>a";
    owner.html[Url("b.htm")] = "<p>b";
    CHtmlPage* top = owner.Top(Url("top.htm"));
    LayOut(*top);

    const std::vector<int> frames = FrameIndexes(*top);
    ASSERT_EQ(frames.size(), 4u);
    const unsigned load = NavFrameSetLoad | NavDontMakeCurrent;
    // The combined flags are pinned as a number too, so that a change to either constant is
    // noticed even though the comparisons below would still agree with themselves.
    EXPECT_EQ(load, 0x80000400u);
    // The same address is asked for twice, once per FRAME, and the fragment travels with the
    // request. The frameset's handle goes along as the parent the new page belongs to.
    EXPECT_EQ(owner.navigations,
        (std::vector<FrameOwner::Navigation> { { Url("a.htm"), load, top->GetHandle() },
            { Url("a.htm"), load, top->GetHandle() },
            { Url("b.htm#sec"), load, top->GetHandle() } }));
    EXPECT_EQ(Names(*top),
        (std::vector<std::string> { CHtmlPage::FrameMapName(frames[0], Url("a.htm")),
            CHtmlPage::FrameMapName(frames[2], Url("a.htm")),
            CHtmlPage::FrameMapName(frames[3], Url("b.htm")) }));

    const std::vector<CHtmlPage*> pages = Frames(*top);
    ASSERT_EQ(pages.size(), 3u);
    // Posted statuses hold their pages.
    seam.Take();
    CPageFrame& left = *pages[0]->GetFrame();
    EXPECT_EQ(left.GetName(), "left");
    EXPECT_EQ(left.GetMarginWidth(), 8);
    EXPECT_EQ(left.GetMarginHeight(), 3);
    EXPECT_EQ(left.GetScrolling(), CFrameElement::ScrollingNo);
    EXPECT_EQ(left.GetExtra(), 1);
    EXPECT_EQ(left.GetParentPage(), top);
    EXPECT_EQ(pages[2]->GetFrame()->GetScrolling(), CFrameElement::ScrollingAuto);
    EXPECT_EQ(pages[2]->GetFrame()->GetExtra(), 0);
    EXPECT_EQ(pages[2]->GetPendingFragment(), "sec");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // This maps a page to its FRAME across the gap: page 0 belongs to frames[0], page 1 to
        // frames[2] and page 2 to frames[3], because frames[1] has no page.
        const int index = i == 0 ? frames[0] : frames[i + 1];
        EXPECT_EQ(top->FrameElementAt(index)->host, pages[i]->GetFrame());
        EXPECT_TRUE(pages[i]->IsFramePage());
        EXPECT_EQ(pages[i]->GetDisplayRole(), CHtmlPage::RoleShown);
        EXPECT_EQ(pages[i]->GetFrame()->GetView()->parentWidget(), top->GetFrame()->GetView());
        // The cache's reference and the frameset's.
        EXPECT_EQ(pages[i]->GetRefCount(), 2);
    }
    EXPECT_EQ(top->FrameElementAt(frames[1])->host, nullptr);
    EXPECT_EQ(top->FrameElementAt(frames[0])->loadedUrl, Url("a.htm"));
    // The page's scroll bars follow the FRAME's SCROLLING; the page without a frame the control's.
    EXPECT_EQ(left.GetScrollModeVertical(), 0);
    EXPECT_EQ(top->GetFrame()->GetScrollModeVertical(), CPageHost::ScrollbarAuto);

    // A second pass requests nothing more.
    LayOut(*top);
    // The count stays at three because a FRAME that already has its host is not asked for again.
    // Without that, each layout pass would load the frames anew.
    EXPECT_EQ(owner.navigations.size(), 3u);
    EXPECT_EQ(Frames(*top), pages);
}

TEST_F(FrameTest, CachedFramesetOnlyLoadsItsFramesIntoTheCache)
{
    owner.html[Url("top.htm")] = Columns({ "src=a.htm", "src=b.htm" });
    CHtmlPage* top = owner.Make(Url("top.htm"));
    // The role is set before the loading call, since it decides how the frames are requested: a
    // cached frameset leaves out NavFrameSetLoad, so the pages load as ordinary ones and are not
    // tied to their FRAMEs.
    top->SetDisplayRole(CHtmlPage::RoleCached);
    top->LoadFramesAndObjects();
    EXPECT_EQ(owner.navigations,
        (std::vector<FrameOwner::Navigation> {
            { Url("a.htm"), NavDontMakeCurrent, top->GetHandle() },
            { Url("b.htm"), NavDontMakeCurrent, top->GetHandle() } }));
    EXPECT_TRUE(top->GetFramePages().empty());
    for (int index : FrameIndexes(*top))
        EXPECT_EQ(top->FrameElementAt(index)->host, nullptr);
    // The page exists in the owner's cache but has no parent frameset. It becomes a frame page
    // when a shown frameset asks for it.
    EXPECT_FALSE(owner.ByUrl(Url("a.htm"))->IsFramePage());
}

TEST_F(FrameTest, PicturesAndSoundsAreRequestedAsObjects)
{
    // The picture's answer is a failure on purpose. The test looks at which addresses are
    // requested as objects and not as navigations, and that does not depend on the loads
    // succeeding.
    server.setScript("/pic.gif", { HttpStep::send("HTTP/1.0 404 Not Found\r\n\r\n") });
    const std::string page = Url("page.htm");
    owner.html[page] = "<bgsound src=\"http://127.0.0.1:" + std::to_string(server.port())
        + "/s.wav\"><p><img src=\"http://127.0.0.1:" + std::to_string(server.port())
        + "/pic.gif\">";
    CHtmlPage* shown = owner.Top(page);
    shown->LoadFramesAndObjects();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    // The picture is listed before the sound although the BGSOUND tag stands first in the page, so
    // the order here is not that of the source text.
    EXPECT_EQ(
        shown->GetObjectUrls(), (std::vector<std::string> { base + "/pic.gif", base + "/s.wav" }));
    EXPECT_TRUE(owner.navigations.empty());
}

// The frames' views sit at their FRAMEs' boxes less the border along the inner edges; the frames
// lay out with their FRAME's margins or the control's.
TEST_F(FrameTest, FrameViewsFollowTheirFrames)
{
    owner.html[Url("top.htm")]
        = "<frameset cols=\"200,*\"><frame src=a.htm marginwidth=8><frame src=b.htm></frameset>";
    owner.html[Url("a.htm")] = "<p>a";
    owner.html[Url("b.htm")] = "<p>b";
    CHtmlPage* top = owner.Top(Url("top.htm"));
    LayOut(*top);
    const std::vector<CHtmlPage*> pages = Frames(*top);
    ASSERT_EQ(pages.size(), 2u);
    // A border of 5: 2 on a near side, 3 on a far side, none on the view's edges.
    EXPECT_EQ(pages[0]->GetFrame()->GetView()->rectInParent(), (Rect { 0, 0, 197, 400 }));
    EXPECT_EQ(pages[1]->GetFrame()->GetView()->rectInParent(), (Rect { 202, 0, 600, 400 }));
    EXPECT_EQ(pages[1]->GetViewRect(), (Rect { 202, 0, 600, 400 }));
    // Margins are settled one direction at a time: the first FRAME gives a width of 8 but no
    // height, so its horizontal margin is its own and its vertical one is the control's 6.
    EXPECT_EQ(pages[0]->GetFrame()->GetMarginHorizontal(), 8);
    EXPECT_EQ(pages[0]->GetFrame()->GetMarginVertical(), 6);
    EXPECT_EQ(pages[1]->GetFrame()->GetMarginHorizontal(), 7);
    EXPECT_EQ(pages[1]->GetFrame()->GetClientSize(), (platform::win::Size { 398, 400 }));
    // The frame's text starts at its margin.
    EXPECT_EQ(pages[0]->GetDisplayList()->GetAt(1)->rect.left, 8);

    // The same rectangle again changes nothing; a move keeps the layout; a new size lays out anew.
    CHtmlPage& b = *pages[1];
    // Both flags are cleared first, so that a flag found set further down can only come from the
    // rectangle changes made here.
    b.SetLayoutDirty(false);
    b.SetRepaintAll(false);
    top->FrameElementAt(FrameIndexes(*top)[1])->SetRect({ 202, 0, 600, 400 });
    b.SetRect({ 202, 0, 600, 400 });
    EXPECT_FALSE(b.IsLayoutDirty());
    EXPECT_FALSE(b.IsRepaintAll());
    // From 212 to 610 is 398 wide, the same as from 202 to 600, so the page has only moved and its
    // layout still holds. The next rectangle, 212 to 600, is 388 wide and forces a new layout and
    // a full repaint.
    b.SetRect({ 212, 0, 610, 400 });
    EXPECT_FALSE(b.IsLayoutDirty());
    EXPECT_EQ(b.GetFrame()->GetView()->rectInParent(), (Rect { 212, 0, 610, 400 }));
    b.SetRect({ 212, 0, 600, 400 });
    EXPECT_TRUE(b.IsLayoutDirty());
    EXPECT_TRUE(b.IsRepaintAll());
}

// The view asks its frame for the control's mailbox, state and current page.
TEST_F(FrameTest, TheFrameAnswersForTheControl)
{
    owner.html[Url("a.htm")] = "<p>a";
    // A file in the waiting set stays in its loading state until Finish is called for it, which
    // lets the test see the answer both during the load and after it.
    owner.waiting.insert(Url("b.htm"));
    CPageFrame& frame = *owner.Make(Url("a.htm"))->GetFrame();
    ILayoutHost& host = frame;
    EXPECT_EQ(host.GetControlMailbox(), owner.mailbox);
    EXPECT_FALSE(host.IsControlClosing());
    *owner.closing = true;
    EXPECT_TRUE(host.IsControlClosing());
    *owner.closing = false;
    EXPECT_FALSE(host.IsControlPageLoading());
    // The answer follows the control's current page and not the page of the frame that is asked:
    // a.htm is loaded throughout, yet the frame reports loading while b.htm is current and
    // unfinished.
    owner.current = owner.Make(Url("b.htm"));
    EXPECT_TRUE(host.IsControlPageLoading());
    owner.Finish(Url("b.htm"));
    EXPECT_FALSE(host.IsControlPageLoading());
    owner.current = nullptr;
    EXPECT_EQ(host.GetView(), frame.GetView());
}

TEST_F(FrameTest, AttachAndDetachKeepAShownViewShown)
{
    owner.html[Url("top.htm")] = Columns({ "src=a.htm" });
    CHtmlPage* top = owner.Top(Url("top.htm"));
    CHtmlPage* solo = owner.Make(Url("solo.htm"));
    CPageFrame& frame = *solo->GetFrame();
    EXPECT_EQ(frame.GetView()->parentWidget(), owner.window.data());
    EXPECT_EQ(frame.GetView()->controlId(), CPageView::ViewId);
    EXPECT_TRUE(frame.GetView()->isHidden());
    frame.ShowView(true);
    // ShowView may have led to posted events, and those would hold the page. They are dropped here
    // so that the counts of 2 and 1 below stand for the owner's reference with and without the
    // frameset's.
    seam.Take();
    frame.AttachToParentWindow(*top->GetFrame()->GetView());
    EXPECT_EQ(frame.GetView()->parentWidget(), top->GetFrame()->GetView());
    EXPECT_FALSE(frame.GetView()->isHidden());
    EXPECT_EQ(solo->GetRefCount(), 2);
    // A scroll offset is set while attached so that the detach has something to reset. The page
    // goes back to the top, while its view keeps being shown under its new parent.
    solo->SetScrollPosition({ 0, 64 });
    frame.DetachFromParent();
    EXPECT_EQ(frame.GetView()->parentWidget(), owner.window.data());
    EXPECT_FALSE(frame.GetView()->isHidden());
    EXPECT_FALSE(solo->IsFramePage());
    EXPECT_EQ(solo->GetScrollPosition().y, 0);
    EXPECT_EQ(solo->GetRefCount(), 1);
}

// The frames-loading count and the frameset's status as frames arrive.
TEST_F(FrameTest, ThreeFramesLoadingShowLoadingFramesUntilAllAreDone)
{
    owner.html[Url("top.htm")] = Columns({ "src=a.htm", "src=b.htm", "src=c.htm" });
    for (const char* file : { "a.htm", "b.htm", "c.htm" }) {
        owner.html[Url(file)] = "<p>x";
        owner.waiting.insert(Url(file));
    }
    CHtmlPage* top = owner.Top(Url("top.htm"));
    EXPECT_EQ(top->GetLoadStatus(), LoadingFrames);
    LayOut(*top);
    EXPECT_EQ(top->CountLoadingFrames(), 3);
    EXPECT_EQ(top->GetLoadStatus(), LoadingFrames);
    // What was posted up to here is thrown away, so the checks below see only what the arriving
    // frames cause.
    PostedBy(*top);
    owner.Finish(Url("a.htm"));
    EXPECT_EQ(top->CountLoadingFrames(), 2);
    // The frames finish out of order, a, c, then b, so the count cannot depend on the last FRAME
    // being the last to load. The frameset posts nothing at 2 and 1 and posts its loaded status
    // once, at 0.
    owner.Finish(Url("c.htm"));
    EXPECT_EQ(top->CountLoadingFrames(), 1);
    EXPECT_EQ(top->GetLoadStatus(), LoadingFrames);
    EXPECT_EQ(PostedBy(*top), std::vector<int> {});
    owner.Finish(Url("b.htm"));
    EXPECT_EQ(top->CountLoadingFrames(), 0);
    EXPECT_EQ(top->GetFramesLoading(), 0);
    EXPECT_EQ(top->GetLoadStatus(), PageIsLoaded);
    EXPECT_EQ(PostedBy(*top), std::vector<int> { PageIsLoaded });
    // Counting again at 0 must not post a second time, or listeners would be told twice that the
    // page is loaded.
    EXPECT_EQ(top->CountLoadingFrames(), 0);
    EXPECT_EQ(PostedBy(*top), std::vector<int> {});
}

struct LoadCountCase {
    const char* name;
    std::map<std::string, std::string> pages; // file to HTML; the top is "top.htm"
    // The top page is not included, which is why the test subtracts one from the owner's pages
    // before it compares.
    int framePages; // frame pages made in all, at every depth
};

// Googletest finds this overload through the type's namespace and prints the case's name in its
// messages. Without it the parameter would be shown as raw bytes.
void PrintTo(const LoadCountCase& row, std::ostream* out)
{
    *out << row.name;
}

class FrameLoadCountTest : public FrameTest,
                           public ::testing::WithParamInterface<LoadCountCase> { };

// Framesets that end loading: every count falls to 0, and the top is loaded.
TEST_P(FrameLoadCountTest, EndsLoaded)
{
    for (const auto& [file, html] : GetParam().pages)
        owner.html[Url(file)] = html;
    CHtmlPage* top = owner.Top(Url("top.htm"));
    LayOut(*top);
    EXPECT_EQ(Recount(*top), 0);
    EXPECT_EQ(top->GetLoadStatus(), PageIsLoaded);
    EXPECT_EQ(static_cast<int>(owner.pages.size()) - 1, GetParam().framePages);
    // One navigation per frame page means that a frame refused for recursion or depth is never
    // requested at all, rather than requested and then dropped.
    EXPECT_EQ(owner.navigations.size(), static_cast<std::size_t>(GetParam().framePages));
    // Another pass and count change nothing.
    LayOut(*top);
    EXPECT_EQ(Recount(*top), 0);
    EXPECT_EQ(static_cast<int>(owner.pages.size()) - 1, GetParam().framePages);
}

// This builds a chain of framesets, one inside the other, that ends in a plain page. A depth of 2
// gives top.htm holding n1.htm, which holds n2.htm with the text, so the chain has as many frame
// pages below the top as the depth says.
std::map<std::string, std::string> Nested(int depth)
{
    std::map<std::string, std::string> pages;
    for (int i = 0; i < depth; ++i) {
        const std::string file = i == 0 ? "top.htm" : "n" + std::to_string(i) + ".htm";
        pages[file] = Columns({ "src=n" + std::to_string(i + 1) + ".htm" });
    }
    pages["n" + std::to_string(depth) + ".htm"] = "<p>end";
    return pages;
}

// A page that is already among its own ancestors is not loaded again: top.htm inside itself leaves
// just a.htm, and the two that include each other stop after b.htm. The depth cases sit on both
// sides of the limit of eight levels: Nested(8) loads all its eight, while Nested(9) would need
// nine and stops at eight.
INSTANTIATE_TEST_SUITE_P(Framesets, FrameLoadCountTest,
    ::testing::Values(
        LoadCountCase { "WithoutSrc", { { "top.htm", Columns({ "name=a", "" }) } }, 0 },
        LoadCountCase { "IncludingItself",
            { { "top.htm", Columns({ "src=top.htm", "src=a.htm" }) }, { "a.htm", "<p>a" } }, 1 },
        LoadCountCase { "IncludingEachOther",
            { { "top.htm", Columns({ "src=b.htm" }) }, { "b.htm", Columns({ "src=top.htm" }) } },
            1 },
        LoadCountCase { "NineDeep", Nested(9), 8 }, LoadCountCase { "EightDeep", Nested(8), 8 }),
    [](const auto& info) { return std::string(info.param.name); });

// A frameset with the named frames: left and main (a nested frameset of top and Bottom).
class NamedFramesTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        owner.html[Url("top.htm")] = Columns({ "src=l.htm name=left", "src=inner.htm name=main" });
        owner.html[Url("inner.htm")] = Columns({ "src=t.htm name=top", "src=b.htm name=Bottom" });
        owner.html[Url("l.htm")] = "<p>l";
        owner.html[Url("t.htm")] = "<p>t";
        owner.html[Url("b.htm")] = "<p>b";
        top = owner.Top(Url("top.htm"));
        // One layout of the top also brings in the frames of the nested frameset, so the lookups
        // after it find pages of both levels. They have to come after this call, since no frame
        // exists before it.
        LayOut(*top);
        inner = owner.ByUrl(Url("inner.htm"));
        t = owner.ByUrl(Url("t.htm"));
    }

    CPageFrame* Frame(const std::string& file) { return owner.ByUrl(Url(file))->GetFrame(); }

public:
    // These are public because the test table below takes their member pointers as
    // &NamedFramesTest::top. From the derived class that TEST_F makes, C++ does not allow that for
    // protected members.
    CHtmlPage* top = nullptr;
    CHtmlPage* inner = nullptr;
    CHtmlPage* t = nullptr;
};

TEST_F(NamedFramesTest, FindFrameByName)
{
    const struct {
        // The starting page is given as a member pointer and resolved against the running fixture
        // in the loop, so a row can name it without holding a page itself.
        CHtmlPage* NamedFramesTest::*from;
        const char* name;
        // Without the upward search a page looks among its own frames and below. With it the
        // search goes on through its ancestors, which is how a frame reaches its siblings.
        bool upward;
        const char* found; // the file shown in the frame found, or null
    } cases[] = {
        { &NamedFramesTest::top, "left", false, "l.htm" }, // own frames
        { &NamedFramesTest::top, "Bottom", false, "b.htm" }, // depth first below
        { &NamedFramesTest::inner, "left", true, "l.htm" }, // the parent's frames
        { &NamedFramesTest::inner, "left", false, nullptr },
        { &NamedFramesTest::t, "left", true, "l.htm" }, // the parent's parent
        { &NamedFramesTest::t, "Bottom", true, "b.htm" }, // a sibling
        { &NamedFramesTest::top, "bottom", true, nullptr }, // names compare case-sensitively
        { &NamedFramesTest::top, "", true, nullptr },
        { &NamedFramesTest::t, "nowhere", true, nullptr },
    };
    for (const auto& row : cases) {
        CPageFrame* found = (this->*row.from)->FindFrameByName(row.name, row.upward);
        EXPECT_EQ(found, row.found ? Frame(row.found) : nullptr) << row.name << " " << row.upward;
    }
}

TEST_F(NamedFramesTest, FindFrameByHandle)
{
    // The handle search goes down through nested framesets but never up, and a page does not find
    // itself. The two lists further down hold just the direct frames, so the pages inside
    // inner.htm are absent from them.
    EXPECT_EQ(
        top->FindFrameByHandle(owner.ByUrl(Url("b.htm"))->GetHandle()), owner.ByUrl(Url("b.htm")));
    EXPECT_EQ(top->FindFrameByHandle(inner->GetHandle()), inner);
    EXPECT_EQ(top->FindFrameByHandle(top->GetHandle()), nullptr);
    EXPECT_EQ(inner->FindFrameByHandle(owner.ByUrl(Url("l.htm"))->GetHandle()), nullptr);
    EXPECT_EQ(top->GetFrameHandles(),
        (std::vector<ObjectHandle> { owner.ByUrl(Url("l.htm"))->GetHandle(), inner->GetHandle() }));
    EXPECT_EQ(top->GetFrameUrls(), (std::vector<std::string> { Url("l.htm"), Url("inner.htm") }));
}

struct ActiveCase {
    const char* name;
    std::map<std::string, std::string> pages;
    std::set<std::string> waiting;
    const char* active;
};

void PrintTo(const ActiveCase& row, std::ostream* out)
{
    *out << row.name;
}

class ActiveFrameTest : public FrameTest, public ::testing::WithParamInterface<ActiveCase> { };

TEST_P(ActiveFrameTest, FindActiveFrame)
{
    for (const auto& [file, html] : GetParam().pages)
        owner.html[Url(file)] = html;
    // These files stay loading for the whole test, since nothing finishes them. They must be
    // registered before the top is laid out, because that is when the frames are requested.
    for (const std::string& file : GetParam().waiting)
        owner.waiting.insert(Url(file));
    CHtmlPage* top = owner.Top(Url("top.htm"));
    LayOut(*top);
    Recount(*top);
    EXPECT_EQ(top->FindActiveFrame(), owner.ByUrl(Url(GetParam().active)));
}

// A frame that scrolls wins over an earlier one that does not, at any depth. When none scrolls,
// the first frame is taken, and a frameset with a frame still loading answers with itself, as does
// a page without frames.
INSTANTIATE_TEST_SUITE_P(Framesets, ActiveFrameTest,
    ::testing::Values(
        ActiveCase { "FirstThatScrolls",
            { { "top.htm", Columns({ "src=a.htm", "src=long.htm", "src=long2.htm" }) },
                { "a.htm", "<p>a" }, { "long.htm", LongPage() }, { "long2.htm", LongPage() } },
            {}, "long.htm" },
        ActiveCase { "InsideANestedFrameset",
            { { "top.htm", Columns({ "src=a.htm", "src=inner.htm" }) }, { "a.htm", "<p>a" },
                { "inner.htm", Columns({ "src=b.htm", "src=long.htm" }) }, { "b.htm", "<p>b" },
                { "long.htm", LongPage() } },
            {}, "long.htm" },
        ActiveCase { "FirstWhenLoaded",
            { { "top.htm", Columns({ "src=a.htm", "src=b.htm" }) }, { "a.htm", "<p>a" },
                { "b.htm", "<p>b" } },
            {}, "a.htm" },
        ActiveCase { "ItselfWhileLoading",
            { { "top.htm", Columns({ "src=a.htm", "src=b.htm" }) }, { "a.htm", "<p>a" } },
            { "b.htm" }, "top.htm" },
        ActiveCase { "ItselfWithoutFrames", { { "top.htm", LongPage() } }, {}, "top.htm" }),
    [](const auto& info) { return std::string(info.param.name); });

// Handling one event can post another, a layout request followed by a paint for instance, so a
// single round may not be enough. The number of rounds is fixed, so this does not wait for timers
// or workers.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

TEST_F(FrameTest, NavigateFrameReplacesTheFramePage)
{
    // The first FRAME shows nothing, so that the frameset's own pixels are seen at (0, 0).
    owner.html[Url("top.htm")] = Columns({ "name=none", "src=b.htm" });
    owner.html[Url("b.htm")] = "<p>b";
    owner.html[Url("c.htm")] = "<p>c";
    CHtmlPage* top = owner.Top(Url("top.htm"));
    LayOut(*top);
    CHtmlPage* b = owner.ByUrl(Url("b.htm"));
    const int index = FrameIndexes(*top)[1];
    // Paints still due from the first layout are worked off before the recorder is installed.
    // Otherwise they would be counted along with the one that the navigation causes.
    Settle();
    PaintRecorder watch(top->GetFrame()->GetView());

    CHtmlPage* c = top->NavigateFrame(index, Url("c.htm"));
    ASSERT_NE(c, nullptr);
    seam.Take();
    EXPECT_EQ(b->GetDisplayRole(), CHtmlPage::RoleCached);
    EXPECT_FALSE(b->IsFramePage());
    EXPECT_EQ(b->GetFrame()->GetView()->parentWidget(), owner.window.data());
    // One reference is left, the owner's: the frameset gave its own back when the new page took
    // the FRAME over. Events that still held the page were dropped just above.
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_EQ(top->FrameElementAt(index)->host, c->GetFrame());
    EXPECT_EQ(top->FrameElementAt(index)->loadedUrl, Url("c.htm"));
    EXPECT_EQ(
        Names(*top), std::vector<std::string> { CHtmlPage::FrameMapName(index, Url("c.htm")) });
    EXPECT_EQ(Frames(*top), std::vector<CHtmlPage*> { c });
    EXPECT_EQ(c->GetFrame()->GetView()->parentWidget(), top->GetFrame()->GetView());
    EXPECT_TRUE(c->IsLayoutDirty());
    EXPECT_TRUE(c->IsRepaintAll());
    Settle();
    // The frameset's view paints its pixel at (0, 0) once, which its navigation invalidated.
    EXPECT_EQ(std::count_if(watch.paints.begin(), watch.paints.end(),
                  [](const QRegion& region) { return region.contains(QPoint(0, 0)); }),
        1);

    // The next placement moves the new frame's view where the old one was.
    LayOut(*top);
    // Two equal columns of a 600 wide view meet at 300, and the near side of the border adds 2,
    // which gives 302.
    EXPECT_EQ(c->GetFrame()->GetView()->rectInParent(), (Rect { 302, 0, 600, 400 }));
}

// A frameset sent to the cache lets go of its frames, recording their URLs, and asks for them
// again, as they were, when it is shown.
TEST_F(FrameTest, ReleasedFramesAreRequestedAgainWhenShown)
{
    owner.html[Url("top.htm")] = Columns({ "src=a.htm", "src=b.htm" });
    owner.html[Url("a.htm")] = "<p>a";
    owner.html[Url("b.htm")] = "<p>b";
    owner.html[Url("c.htm")] = "<p>c";
    for (const int role : { int(CHtmlPage::RoleCached), int(CHtmlPage::RoleHiddenLoad) }) {
        CHtmlPage* top = owner.Top(Url("top.htm"));
        LayOut(*top);
        const std::vector<int> frames = FrameIndexes(*top);
        CHtmlPage* c = top->NavigateFrame(frames[1], Url("c.htm"));
        CHtmlPage* a = owner.ByUrl(Url("a.htm"));
        // The requests of the first layout are forgotten here, so the comparison after the
        // frameset is shown again holds the new requests alone.
        owner.navigations.clear();

        top->SetDisplayRole(role);
        seam.Take();
        EXPECT_TRUE(top->GetFramePages().empty());
        for (CHtmlPage* page : { a, c }) {
            EXPECT_EQ(page->GetDisplayRole(), CHtmlPage::RoleCached);
            EXPECT_FALSE(page->IsFramePage());
            EXPECT_EQ(page->GetFrame()->GetParentPage(), nullptr);
            EXPECT_EQ(page->GetFrame()->GetView()->parentWidget(), owner.window.data());
            EXPECT_EQ(page->GetRefCount(), 1);
        }
        // The FRAME keeps the address it last showed, not its SRC, b.htm. That record is why c.htm
        // is the page asked for when the frameset comes back.
        EXPECT_EQ(top->FrameElementAt(frames[1])->loadedUrl, Url("c.htm"));
        EXPECT_EQ(top->FrameElementAt(frames[1])->host, nullptr);

        top->SetDisplayRole(CHtmlPage::RoleShown);
        LayOut(*top);
        const unsigned load = NavFrameSetLoad | NavDontMakeCurrent;
        EXPECT_EQ(owner.navigations,
            (std::vector<FrameOwner::Navigation> { { Url("a.htm"), load, top->GetHandle() },
                { Url("c.htm"), load, top->GetHandle() } }));
        EXPECT_EQ(Frames(*top).size(), 2u);
        owner.navigations.clear();
    }
}

TEST_F(FrameTest, ChangedFramesGoBackToTheirSourcesAtEveryDepth)
{
    owner.html[Url("top.htm")] = Columns({ "src=inner.htm", "src=b.htm" });
    owner.html[Url("inner.htm")] = Columns({ "src=x.htm" });
    for (const char* file : { "b.htm", "c.htm", "x.htm", "y.htm" })
        owner.html[Url(file)] = "<p>x";
    CHtmlPage* top = owner.Top(Url("top.htm"));
    LayOut(*top);
    CHtmlPage* inner = owner.ByUrl(Url("inner.htm"));
    // One frame is changed at each level, so the reload has to go down into inner.htm, whose own
    // FRAME in the top still shows its source.
    top->NavigateFrame(FrameIndexes(*top)[1], Url("c.htm"));
    inner->NavigateFrame(FrameIndexes(*inner)[0], Url("y.htm"));

    // The history records what each FRAME shows.
    std::vector<CHistoryList::FrameRecord> records;
    top->CollectFrameUrls(records);
    // There are two records and not three: the frame inside inner.htm is not part of what the top
    // collects.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].frame, FrameIndexes(*top)[0]);
    EXPECT_EQ(records[0].url, Url("inner.htm"));
    EXPECT_EQ(records[1].frame, FrameIndexes(*top)[1]);
    EXPECT_EQ(records[1].url, Url("c.htm"));

    top->ReloadChangedFrames();
    EXPECT_EQ(Names(*top)[1], CHtmlPage::FrameMapName(FrameIndexes(*top)[1], Url("b.htm")));
    EXPECT_EQ(Names(*inner)[0], CHtmlPage::FrameMapName(FrameIndexes(*inner)[0], Url("x.htm")));
    // The same inner page is still in use here. It was not itself changed, so it keeps its place
    // and only its frame goes back to x.htm.
    EXPECT_EQ(inner->FrameElementAt(FrameIndexes(*inner)[0])->loadedUrl, Url("x.htm"));
    records.clear();
    top->CollectFrameUrls(records);
    EXPECT_EQ(records[1].url, Url("b.htm"));
}

struct DestroyCase {
    const char* name;
    bool newestFirst; // frame pages let go of before their framesets
    // This is the flag that the frames see as the control closing. It is set before any page is
    // let go of, so the whole release runs under it.
    bool closing;
    bool windowFirst; // the control window goes before the pages
};

void PrintTo(const DestroyCase& row, std::ostream* out)
{
    *out << row.name;
}

class DestroyFramesetTest : public FrameTest, public ::testing::WithParamInterface<DestroyCase> { };

// A nested frameset with a frame page still loading on a worker: every page and view goes, once.
TEST_P(DestroyFramesetTest, ReleasesEveryPageAndViewOnce)
{
    // The server sends the headers and the start of a body and then keeps the connection open, so
    // the load cannot finish by itself and a worker is still busy when the pages are released.
    server.setScript("/held.htm",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>"),
            HttpStep::hold() });
    const std::string held = HttpTest::At("web.test", "/held.htm");
    // The result tells the owner whether a real load was started. Every address but the held one
    // gets false and is left to the owner's table.
    owner.startJob = [this, held](CHtmlPage& page, const std::string& url) {
        if (url != held)
            return false;
        auto* job = new CPageLoadJob(CUrl(url), page, page.GetFrame());
        // The page is given its job before the job starts, so the worker cannot report to a page
        // that does not yet know of it.
        page.SetJob(job);
        job->Start();
        return true;
    };
    owner.html[Url("top.htm")] = Columns({ "src=a.htm", "src=inner.htm" });
    owner.html[Url("inner.htm")] = Columns({ "src=b.htm", "src=\"" + held + "\"", "src=c.htm" });
    for (const char* file : { "a.htm", "b.htm", "c.htm" })
        owner.html[Url(file)] = "<p>x";
    CHtmlPage* top = owner.Top(Url("top.htm"));
    LayOut(*top);
    // The six are the top, a.htm, inner.htm and the three frames inside it, each with a view of
    // its own.
    ASSERT_EQ(owner.pages.size(), 6u);
    EXPECT_EQ(owner.live.pages, 6);
    EXPECT_EQ(owner.live.views, 6);
    // The request has to reach the server first, which proves that the worker is running.
    // Otherwise the release might come before the load had begun and miss the case under test.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(Recount(*top), 1);

    seam.Take();
    *owner.closing = GetParam().closing;
    // Deleting a Qt widget deletes its children, and all the views sit below the control window,
    // directly or through a frameset's view. The views are thus gone while the six pages still
    // live, and releasing the pages must not delete them again.
    if (GetParam().windowFirst)
        delete owner.window.data();
    EXPECT_EQ(owner.live.views, GetParam().windowFirst ? 0 : 6);
    owner.ReleaseAll(GetParam().newestFirst);
    seam.Take();
    EXPECT_TRUE(eventually([this] { return owner.live.pages == 0; }));
    EXPECT_EQ(owner.live.views, 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, DestroyFramesetTest,
    ::testing::Values(DestroyCase { "FramesetFirst", false, false, false },
        DestroyCase { "FramesFirst", true, false, false },
        DestroyCase { "ClosingFramesetFirst", false, true, false },
        DestroyCase { "ClosingFramesFirst", true, true, false },
        DestroyCase { "ClosingWindowFirst", false, true, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace marvik::test

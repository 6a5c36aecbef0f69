// What the user does on a page, offscreen: real pages laid out in real views with real field
// windows, the control's mailbox on its recording seam. The focus moving between fields, the
// commands the field windows send, the hyperlink walks and the visited colour, and hit testing
// through frames.
#include "control/load/tests/FrameTesting.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CFormField.h"
#include "control/document/IFormFieldWindow.h"
#include "control/document/windows/QtFormWindowFactory.h"
#include "control/load/page/CVisitedUrls.h"
#include "control/render/CDisplayList.h"
#include "control/render/CSelection.h"
#include "control/render/ViewMessages.h"
#include "control/render/ViewRecords.h"
#include "control/render/tests/ImageFiles.h"
#include "platform/base/WinKeys.h"
#include "platform/com/WindowHandles.h"

#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace marvik::test {
namespace {

using platform::base::Rect;

// The trailing slash is needed because Url appends the bare file name: "page.htm" becomes a
// document at the root of the host, and "dir/q.htm" one in a directory, which changes how its
// relative links resolve.
const std::string Web = "http://web.test/";

std::string Url(const std::string& file)
{
    return Web + file;
}

// Each line begins with its break, so the text starts on a new line after whatever comes before
// it. Tests use the count to push fields and links below the view or to leave room for scrolling.
std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<br>line " + std::to_string(i);
    return text;
}

// The frame owner with the control's field windows and its visited-URL list.
class InteractionOwner final : public FrameOwner {
public:
    // The factory is a member handed out by address, so it lives as long as the owner and is
    // shared by the pages that ask for it.
    IFormFieldWindowFactory* GetFieldWindowFactory() override { return &factory; }
    // Null means a control without a visited list. Clearing withVisited switches to that case
    // while the URLs already added stay in the member.
    CVisitedUrls* GetVisitedUrls() override { return withVisited ? &visited : nullptr; }

    QtFormWindowFactory factory;
    CVisitedUrls visited;
    bool withVisited = true;
};

// Tests act on a page through its view or directly, then read the outcome from the events caught
// by the seam. Reading takes the events out, so a helper that looks for one kind of message also
// discards the others waiting at that moment.
class InteractionTest : public HttpTest {
protected:
    // Declared before the owner so that it is destroyed after it: members go in reverse order, and
    // pages released late still have the seam to post to.
    RecordingSeam seam;
    QObject mailboxTarget;
    InteractionOwner owner;

    void SetUp() override
    {
        HttpTest::SetUp();
        // The mailbox has to be in place before the first page is made, since pages post through
        // it from the time they load.
        owner.mailbox = std::make_shared<platform::win::Mailbox>(&mailboxTarget);
    }
    void TearDown() override
    {
        // The image input's picture loads on a worker thread: it must be done before the seam
        // it posts through goes.
        owner.objects.CancelAll();
        // Cancelling does not end a job at once. PollJobs collects finished ones on this thread,
        // and the wait ends when the count of running jobs reaches zero.
        EXPECT_TRUE(eventually([this] {
            owner.objects.PollJobs();
            return owner.objects.CountRunning() == 0;
        }));
        // Events can hold references to pages, so they are dropped both before and after
        // ReleaseAll. One left in the seam would keep its page alive, and the wait for live.pages
        // to reach zero would fail.
        seam.Take();
        owner.ReleaseAll();
        seam.Take();
        EXPECT_TRUE(eventually([this] { return owner.live.pages == 0; }));
        HttpTest::TearDown();
    }

    // The top page of the HTML, laid out in a 600 x 400 view.
    CHtmlPage* Show(const std::string& html, const std::string& file = "page.htm")
    {
        // The text is stored under the full URL first, because Top is asked for that same URL and
        // the owner answers from this map.
        owner.html[Url(file)] = html;
        CHtmlPage* page = owner.Top(Url(file));
        LayOut(*page);
        // Whatever loading and layout posted is thrown away, so the test starts with an empty seam
        // and sees just what its own actions cause.
        seam.Take();
        return page;
    }

    // Finds the element by identity and gives its place in the store, or -1 when it is not among
    // the elements readers can see.
    static int IndexOf(CHtmlPage& page, const CHtmlElement* element)
    {
        CDocumentStore& document = page.GetDocument();
        // GetLastIndex is an index and not a count, hence the inclusive bound. In a frozen store
        // it stops at the last visible element, so later ones are not found.
        for (int i = 0; i <= document.GetLastIndex(); ++i) {
            if (document.GetAt(i) == element)
                return i;
        }
        return -1;
    }
    // The rectangle of the element's first display item, in document coordinates.
    static Rect ItemOf(CHtmlPage& page, const CHtmlElement* element)
    {
        // Display items name their element by index, so the pointer is translated before the list
        // is searched.
        const int index = IndexOf(page, element);
        const CDisplayList& list = *page.GetDisplayList();
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetAt(i)->element == index)
                return list.GetAt(i)->rect;
        }
        // An element that drew nothing gives an empty rectangle. Tests that depend on a position
        // check it against the view first, which catches this.
        return {};
    }
    // The names of the fields whose windows the posted focus messages name ("gone" for a window
    // that no longer exists).
    std::vector<std::string> Focused(CHtmlPage& page)
    {
        std::vector<std::string> names;
        // Take empties the seam, so a second call without new activity returns no names.
        for (const auto& event : seam.Take()) {
            if (event->message() != WM_FOCUS_CHILD)
                continue;
            // The message carries a window handle rather than a pointer, so a window destroyed
            // after the post resolves to null instead of leaving a dangling address.
            QWidget* widget = platform::com::widgetFromHandle(
                static_cast<platform::com::OLE_HANDLE>(event->wParam()));
            std::string name = "gone";
            CDocumentStore& document = page.GetDocument();
            for (int i = 0; i <= document.GetLastIndex(); ++i) {
                // The test for a null widget comes first: without it, a dead handle would match a
                // field whose own widget is gone as well, and the name would be wrong. A live
                // widget that belongs to no field also stays "gone".
                auto* field = dynamic_cast<CFormField*>(document.GetAt(i));
                if (widget && field && field->GetWindow()
                    && field->GetWindow()->GetWidget() == widget)
                    name = field->name;
            }
            names.push_back(name);
        }
        return names;
    }
    // Dereferences both pointers, so the page must already sit in a frame with a view, as the
    // pages from Show do.
    static CPageView& View(CHtmlPage& page) { return *page.GetFrame()->GetView(); }
    // The command of the field's window, as the window posts it to the view.
    static void Command(CHtmlPage& page, CFormField& field, int code)
    {
        // The code travels in the low 16 bits of the second parameter. A negative one such as -3
        // is sent as 0xFFFD, and the view has to restore the sign before it acts.
        View(page).OnCommand(static_cast<platform::win::WPARAM>(field.GetControlId()),
            static_cast<platform::win::LPARAM>(code & 0xFFFF));
    }
    // The requests the view posted since the last look.
    std::vector<std::pair<std::string, std::string>> Requests()
    {
        std::vector<std::pair<std::string, std::string>> requests;
        for (const auto& event : seam.Take()) {
            // Both the payload type and the message number must match. Other events yield a null
            // payload and are dropped.
            if (const auto* request = event->payload<ViewRequest>();
                request && event->message() == WM_VIEW_REQUEST)
                requests.emplace_back(
                    request->url.GetUrlString(false, true, true), request->target);
        }
        return requests;
    }
};

// A form whose fields lie above, in and below the view, with fields that never take the focus.
const std::string FocusPage = "<form action=f.cgi><input name=first><input type=hidden name=h "
                              "value=1><input type=image name=img src=i.gif><isindex>"
                              "<input type=checkbox name=box>"
    + Lines(40) + "<input name=low>" + Lines(40) + "<input name=last></form>" + Lines(40);

TEST_F(InteractionTest, FocusMovesBetweenFieldsAndWraps)
{
    CHtmlPage* page = Show(FocusPage);
    CPageView& view = View(*page);
    // Measured from the view and not assumed, as the expected scroll positions are computed from
    // half of it.
    const int height = view.GetPageRect().bottom - view.GetPageRect().top;
    const Rect low = ItemOf(*page, Field(*page, "low"));
    const Rect last = ItemOf(*page, Field(*page, "last"));
    // Preconditions of the table: "low" must start below the first screen or no scrolling would be
    // due, and the scroll range must reach past the target for "last" or the position would be
    // clamped and the comparison fail.
    ASSERT_GT(low.top, height);
    ASSERT_GT(page->GetVScrollMax(), last.top - height / 2);

    // Code -1 moves to the next field and -2 to the previous one, both wrapping at the ends. With
    // a view 400 high and "low" at 900, say, moving to it scrolls to 900 - 200 = 700. Fields near
    // the top expect 0.
    const struct {
        const char* from;
        int code;
        const char* focused;
        int scrollY;
    } cases[] = {
        // Tab skips the hidden input, the image input and the ISINDEX field.
        { "first", -1, "box", 0 },
        // A field below the view is reached and scrolled to half a view height below the top.
        { "box", -1, "low", low.top - height / 2 },
        { "low", -1, "last", last.top - height / 2 },
        { "last", -1, "first", 0 },
        { "first", -2, "last", last.top - height / 2 },
        { "box", -2, "first", 0 },
        { "low", -2, "box", 0 },
    };
    for (const auto& c : cases) {
        // Each case starts from the top so that its expected position does not depend on the case
        // before. Cases that leave "last" start scrolled down to it, so the wrap to "first" has to
        // scroll back to 0.
        view.ScrollVert(CPageView::Top);
        if (std::string(c.from) == "last")
            view.ScrollVert(CPageView::ThumbPosition, last.top - height / 2);
        // Scrolling may post events of its own; these are dropped before the command under test.
        seam.Take();
        Command(*page, *Field(*page, c.from), c.code);
        EXPECT_EQ(Focused(*page), std::vector<std::string> { c.focused })
            << c.from << " " << c.code;
        EXPECT_EQ(page->GetScrollPosition().y, c.scrollY) << c.from << " " << c.code;
    }

    // A field whose window is gone is skipped, and a focus message that names it finds nothing.
    seam.Take();
    // The message naming "box" is taken but kept, so that its handle can be looked up again after
    // the window has been deleted.
    Command(*page, *Field(*page, "first"), -1);
    std::vector<std::unique_ptr<platform::win::PrivateEvent>> posted = seam.Take();
    ASSERT_EQ(posted.size(), 1u);
    // Just the widget is destroyed. The field stays in the document, so the walk still meets it
    // and has to pass over it to reach "low".
    delete Field(*page, "box")->GetWindow()->GetWidget();
    EXPECT_EQ(platform::com::widgetFromHandle(
                  static_cast<platform::com::OLE_HANDLE>(posted[0]->wParam())),
        nullptr);
    view.ScrollVert(CPageView::Top);
    Command(*page, *Field(*page, "first"), -1);
    EXPECT_EQ(Focused(*page), std::vector<std::string> { "low" });
}

// While the parser builds a table that follows the last field, the store is frozen before the
// table: the field is the last element readers see, and Tab from it wraps to the first field.
TEST_F(InteractionTest, FocusWrapsFromTheLastElementReadersSee)
{
    CHtmlPage* page = Show("<form action=f.cgi><input name=first><input name=last><table "
                           "border=1><tr><td>cell</table></form>");
    CDocumentStore& document = page->GetDocument();
    const int last = IndexOf(*page, Field(*page, "last"));
    // Freeze takes the number of elements to leave visible, so last + 1 makes the field at index
    // last the final one, as the next check confirms.
    document.Freeze(last + 1);
    ASSERT_EQ(document.GetLastIndex(), last);
    // The elements of the table still exist behind the frozen end. A walk that went by the full
    // count would go on into them instead of wrapping.
    Command(*page, *Field(*page, "last"), -1);
    EXPECT_EQ(Focused(*page), std::vector<std::string> { "first" });
    // Pairs with the Freeze above, so the page is torn down with its store open again.
    document.Unfreeze();
}

TEST_F(InteractionTest, FocusFirstElementWaitsForAFieldInViewOrTheWholeLayout)
{
    // The field lies sixty lines down, out of the view. While layout is incomplete the call
    // neither posts nor marks the focus as given, so that a later call can try again.
    CHtmlPage* below = Show(Lines(60) + "<form><input name=deep></form>");
    below->SetLaidOutCompletely(false);
    below->FocusFirstElement();
    EXPECT_TRUE(Focused(*below).empty());
    EXPECT_FALSE(below->WasFocusGiven());
    // With layout complete the attempt is final. Nothing is focused and the page stays at the top
    // rather than jumping to a distant field, but the flag is set so that the search ends.
    below->SetLaidOutCompletely(true);
    below->FocusFirstElement();
    EXPECT_TRUE(Focused(*below).empty());
    EXPECT_TRUE(below->WasFocusGiven());
    EXPECT_EQ(below->GetScrollPosition().y, 0);

    CHtmlPage* inView
        = Show("<form><input type=hidden name=h><input name=near></form>", "near.htm");
    // A field already in view does not wait for the rest of the layout. The hidden input before it
    // is passed over.
    inView->SetLaidOutCompletely(false);
    inView->FocusFirstElement();
    EXPECT_EQ(Focused(*inView), std::vector<std::string> { "near" });
    EXPECT_TRUE(inView->WasFocusGiven());
    // The flag makes a repeated call do nothing; otherwise a later layout pass could pull the
    // focus away from where the user has moved it.
    inView->FocusFirstElement();
    EXPECT_TRUE(Focused(*inView).empty());
}

// The query of the exam program's fill-in forms: check boxes named with quoted digits, and text
// that needs encoding.
TEST_F(InteractionTest, EnterSubmitsTheFormResolvedWithItsTarget)
{
    CHtmlPage* page
        = Show("<form action=\"cgi/answer\" method=get target=results>"
               "<input type=checkbox name=\"1\" checked><input type=checkbox name=\"2\">"
               "<input type=checkbox name=\"3\" checked><input name=\"ANSWER\" "
               "value=\"a b&amp;c\"></form>",
            "dir/q.htm");
    // An output: the page fills it when the command leads to a request, and the return value 1
    // says that it did.
    CUrl url;
    const int id = Field(*page, "ANSWER")->GetControlId();
    // "cgi/answer" resolves against the page's directory, giving /dir/cgi/answer. The unchecked
    // box "2" is left out, checked boxes without a value send "On", the space becomes "+" and the
    // ampersand %26.
    EXPECT_EQ(page->OnFormControlCommand(id, -3, url), 1);
    EXPECT_EQ(url.GetUrlString(false, true, true),
        "http://web.test/dir/cgi/answer?1=On&3=On&ANSWER=a+b%26c");
    // The query keeps its leading question mark.
    EXPECT_EQ(url.query, "?1=On&3=On&ANSWER=a+b%26c");
    EXPECT_TRUE(url.flags & CUrl::FlagFormSubmit);
    // The target is not part of the URL. The page leaves it on the view's selection, from where
    // the view can put it in the request.
    EXPECT_EQ(View(*page).GetSelection().GetTarget(), "results");

    // Through the view, as the window posts it: the request carries the URL and the target.
    Command(*page, *Field(*page, "ANSWER"), -3);
    EXPECT_EQ(Requests(),
        (std::vector<std::pair<std::string, std::string>> {
            { "http://web.test/dir/cgi/answer?1=On&3=On&ANSWER=a+b%26c", "results" } }));
}

TEST_F(InteractionTest, FieldCommandsScrollResetCheckAndSubmit)
{
    CHtmlPage* page = Show("<form action=go.cgi target=out><input name=text value=orig>"
                           "<input type=radio name=r value=x checked><input type=radio name=r "
                           "value=y><input type=checkbox name=c checked>"
                           "<input type=reset name=rs><input type=submit name=go value=Go>"
                           "<input type=button name=push value=P></form><input name=outside>"
        + Lines(120));
    CPageView& view = View(*page);
    const int height = view.GetPageRect().bottom - view.GetPageRect().top;
    // This reference is kept through the table and the reset below, so the page must not rebuild
    // its field windows in between.
    IFormFieldWindow& text = *Field(*page, "text")->GetWindow();

    // From position 100, -7 adds a view height and -6 subtracts one, which is clamped at 0; -5 and
    // -4 move 32 down and up, to 132 and 68. Code -3 submits, and 0 is a click. Submitting by -3
    // leaves out the submit button, while clicking "go" appends go=Go. A field outside any form
    // does nothing here, not even scroll.
    const struct {
        const char* field;
        int code;
        int result;
        const char* url;
        int scrollY; // from 100
    } cases[] = {
        { "text", -7, 0, "", 100 + height },
        { "text", -6, 0, "", 0 },
        { "text", -5, 0, "", 132 },
        { "text", -4, 0, "", 68 },
        { "text", -3, 1, "http://web.test/go.cgi?text=typed&r=x&c=On", 100 },
        { "text", 0, 0, "", 100 },
        { "push", 0, 0, "", 100 },
        { "go", 0, 1, "http://web.test/go.cgi?text=typed&r=x&c=On&go=Go", 100 },
        { "outside", 0, 0, "", 100 },
        { "outside", -3, 0, "", 100 },
        { "outside", -7, 0, "", 100 },
    };
    for (const auto& c : cases) {
        // Position, typed text and target are reset for each case. Without clearing the target, a
        // value left by an earlier submit could hide a case that set one wrongly.
        view.ScrollVert(CPageView::ThumbPosition, 100);
        text.SetText("typed");
        View(*page).GetSelection().SetTarget("");
        CUrl url;
        EXPECT_EQ(page->OnFormControlCommand(Field(*page, c.field)->GetControlId(), c.code, url),
            c.result)
            << c.field << " " << c.code;
        // The URL is compared just when the command reports one; for result 0 the expected text is
        // empty whatever the object holds.
        EXPECT_EQ(c.result ? url.GetUrlString(false, true, true) : std::string(), c.url)
            << c.field << " " << c.code;
        EXPECT_EQ(View(*page).GetSelection().GetTarget(), c.result ? "out" : "");
        EXPECT_EQ(page->GetScrollPosition().y, c.scrollY) << c.field << " " << c.code;
    }

    // A radio button clicked is checked and its group cleared.
    CUrl url;
    // Index 1 is the second button named "r", as counting starts at 0. The click returns 0 because
    // it changes the windows without making a request; the change shows in the next query as r=y.
    EXPECT_EQ(page->OnFormControlCommand(NthField(*page, "r", 1)->GetControlId(), 0, url), 0);
    EXPECT_EQ(page->OnFormControlCommand(Field(*page, "text")->GetControlId(), -3, url), 1);
    EXPECT_EQ(url.query, "?text=typed&r=y&c=On");
    // Reset puts every field back to its defaults.
    Field(*page, "c")->GetWindow()->SetChecked(false);
    // Defaults come from the markup: the typed text returns to "orig", the first radio button is
    // chosen again, and the box cleared just above is checked.
    EXPECT_EQ(page->OnFormControlCommand(Field(*page, "rs")->GetControlId(), 0, url), 0);
    EXPECT_EQ(text.GetText(), "orig");
    EXPECT_TRUE(Field(*page, "r")->GetWindow()->IsChecked());
    EXPECT_TRUE(Field(*page, "c")->GetWindow()->IsChecked());
}

// An image input clicked in the view submits the form with the point inside the image.
TEST_F(InteractionTest, ImageInputSubmitsWithTheClickPoint)
{
    // The frame covers the whole 20 x 10 picture, so it needs 20 * 10 = 200 pixels.
    GifFrame frame { 0, 0, 20, 10 };
    frame.pixels.assign(200, 1);
    server.setScript("/spot.gif",
        { testsupport::HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n"
            + AnimatedGif(20, 10, { frame })) });
    // The page's own text comes from the owner, but the picture comes from the scripted server, so
    // its address has to be absolute.
    CHtmlPage* page = Show("<form action=map.cgi target=pics><input name=q value=v>"
                           "<input type=image name=spot src=\"http://127.0.0.1:"
        + std::to_string(server.port()) + "/spot.gif\"></form>");
    // The input takes its picture's size once the picture has loaded.
    Rect image;
    // Each round collects finished jobs, lays the page out again and measures the input. Layout
    // has to be repeated because a picture that arrives does not change a rectangle already
    // computed; a height of 10 shows that the real size is in use.
    ASSERT_TRUE(eventually([&] {
        owner.objects.PollJobs();
        LayOut(*page);
        image = ItemOf(*page, Field(*page, "spot"));
        return image.bottom - image.top == 10;
    }));
    page->SetLaidOutCompletely(true);
    CPageView& view = View(*page);
    seam.Take();
    // The page is not scrolled, so document and view coordinates agree. The point 3 right and 4
    // below the image's corner is sent as spot.x=3 and spot.y=4, after the field that precedes it.
    view.OnLButtonDown(platform::base::MK_LBUTTON, image.left + 3, image.top + 4);
    EXPECT_EQ(Requests(),
        (std::vector<std::pair<std::string, std::string>> {
            { "http://web.test/map.cgi?q=v&spot.x=3&spot.y=4", "pics" } }));
}

TEST_F(InteractionTest, LinksAreAnchorsWithHrefAndMapAreasInElementOrder)
{
    CHtmlPage* page = Show("<p><a name=top>Top</a> intro <a href=\"one.htm\">first link</a> "
                           "text <a href=\"#top\">second <i>link</i></a> tail "
                           "<map name=m><area coords=0,0,1,1 href=a1.htm><area coords=1,1,2,2 "
                           "href=\"http://other.test/a2.htm\"><area coords=2,2,3,3 "
                           "href=\"sub/a3.htm#part\"></map>"
                           "<p><a href=p.htm>alpha<a href=q.htm>beta</a>",
        "dir/links.htm");
    // Two anchors with an HREF, three areas and two more anchors make seven. The anchor that has
    // just a NAME is not counted.
    EXPECT_EQ(page->GetLinkCount(), 7);
    // Relative addresses are resolved against the page's directory, but a bare fragment such as
    // "#top" is returned as written. The valid numbers run from 0 to 6, so 7 and -1 are refused.
    const struct {
        int n;
        bool found;
        const char* url;
    } urls[] = {
        { 0, true, "http://web.test/dir/one.htm" },
        { 1, true, "#top" },
        { 2, true, "http://web.test/dir/a1.htm" },
        { 3, true, "http://other.test/a2.htm" },
        { 4, true, "http://web.test/dir/sub/a3.htm#part" },
        { 5, true, "http://web.test/dir/p.htm" },
        { 7, false, "" },
        { -1, false, "" },
    };
    for (const auto& c : urls) {
        // A fresh string for each case, so a refused number must leave it empty.
        std::string url;
        EXPECT_EQ(page->GetLinkUrl(c.n, url), c.found) << c.n;
        EXPECT_EQ(url, c.url) << c.n;
    }

    // Ranges count anchors alone because areas have no text. The numbers therefore differ from
    // those for URLs: "alpha" is range 2 but URL 5. Text inside nested tags belongs to the link,
    // as in "second link".
    const struct {
        int n;
        bool found;
        const char* text;
    } ranges[] = {
        { 0, true, "first link" },
        { 1, true, "second link" },
        // Ends where the next A begins.
        { 2, true, "alpha" },
        { 3, true, "beta" },
        { 4, false, "" },
    };
    for (const auto& c : ranges) {
        int start = -1;
        int length = -1;
        EXPECT_EQ(page->GetLinkRange(c.n, start, length), c.found) << c.n;
        // A start and length are positions in the document's text, and reading that text back
        // shows that both ends are right.
        if (c.found)
            EXPECT_EQ(page->GetDocument().GetTextRange(start, length), c.text) << c.n;
    }
}

TEST_F(InteractionTest, PageWithTwoLinksAndThreeAreasHasFiveLinksAndTwoRanges)
{
    CHtmlPage* page = Show("<a href=a.htm>a</a> <a href=b.htm>b</a><map name=m>"
                           "<area href=x.htm><area href=y.htm><area href=z.htm></map>");
    // Two anchors and three areas: URL numbers 0 to 4 exist, with 4 being the last area, while
    // ranges stop at 1.
    EXPECT_EQ(page->GetLinkCount(), 5);
    std::string url;
    EXPECT_TRUE(page->GetLinkUrl(4, url));
    EXPECT_EQ(url, "http://web.test/z.htm");
    EXPECT_FALSE(page->GetLinkUrl(5, url));
    int start = 0;
    int length = 0;
    EXPECT_TRUE(page->GetLinkRange(1, start, length));
    EXPECT_FALSE(page->GetLinkRange(2, start, length));
}

TEST_F(InteractionTest, VisitedLinksTakeTheVisitedColour)
{
    owner.settings.AnchorColor = 0x0000FF;
    owner.settings.VisitedColor = 0x00FF00;
    // Added with a capital letter so that the cases can show which differences count: letter case
    // and a fragment do not, but a query makes another URL.
    owner.visited.Add("http://web.test/Seen.htm");
    CHtmlPage* page = Show("<a href=seen.htm>s</a>");
    const struct {
        const char* url;
        std::int32_t colour;
    } cases[] = {
        { "http://web.test/Seen.htm", 0x00FF00 },
        { "HTTP://WEB.TEST/seen.htm#part", 0x00FF00 },
        { "http://web.test/seen.htm?q", 0x0000FF },
        { "http://web.test/other.htm", 0x0000FF },
        { "", 0x0000FF },
    };
    for (const auto& c : cases)
        EXPECT_EQ(page->GetLinkColor(c.url), c.colour) << c.url;
    // The URL is still in the owner's list, but the page can no longer reach it, so the plain link
    // colour is the answer.
    owner.withVisited = false;
    EXPECT_EQ(page->GetLinkColor("http://web.test/Seen.htm"), 0x0000FF);
}

// Frames: the innermost frame under a point, and a hit test that enters a scrolled frame.
TEST_F(InteractionTest, FrameAtPointFindsTheInnermostFrame)
{
    // The frame documents are registered before Show, because the frames are requested while the
    // top page is laid out.
    owner.html[Url("inner.htm")] = "<frameset rows=\"*,*\"><frame src=c.htm><frame src=d.htm>"
                                   "</frameset>";
    owner.html[Url("a.htm")] = "<p>a";
    owner.html[Url("c.htm")] = "<p>c";
    owner.html[Url("d.htm")] = "<p>d";
    CHtmlPage* top = Show("<frameset cols=\"*,*\"><frame src=a.htm><frame src=inner.htm>"
                          "</frameset>",
        "top.htm");
    LayOut(*top); // places the frames the first pass requested
    // The 600 x 400 view splits into columns of 300, and the right one into rows of 200. So (450,
    // 50) falls in the upper inner frame and (450, 350) in the lower; the answer must be that
    // frame and not the one holding the inner frameset.
    const struct {
        int x;
        int y;
        const char* page;
    } cases[] = {
        { 100, 100, "a.htm" },
        { 450, 50, "c.htm" },
        { 450, 350, "d.htm" },
    };
    for (const auto& c : cases) {
        CPageFrame* frame = top->FrameAtPoint(c.x, c.y);
        ASSERT_NE(frame, nullptr) << c.page;
        EXPECT_EQ(frame->GetPage()->GetUrl().GetUrlString(false, true, true), Url(c.page));
    }
    CHtmlPage* a = owner.ByUrl(Url("a.htm"));
    // A page without frames of its own answers with the frame it is shown in.
    EXPECT_EQ(a->FrameAtPoint(5, 5), a->GetFrame());
}

TEST_F(InteractionTest, HitTestEntersTheScrolledFrameUnderThePoint)
{
    owner.html[Url("a.htm")] = "<p>left";
    // Eight lines put the link below the scroll distance used here, and the thirty after it make
    // the page long enough to scroll that far.
    owner.html[Url("b.htm")] = Lines(8) + "<p><a href=far.htm title=Far>far link</a>" + Lines(30);
    CHtmlPage* top = Show("<frameset cols=\"200,*\"><frame src=a.htm><frame src=b.htm>"
                          "</frameset>",
        "top.htm");
    // A second pass, as the frames requested by the first one still have to be placed.
    LayOut(*top);
    CHtmlPage* b = owner.ByUrl(Url("b.htm"));
    CPageView& bView = View(*b);
    const Rect link = LinkItem(*b);
    // The link must start below 96 or scrolling by that amount would move its top out of the
    // frame.
    ASSERT_GT(link.top, 96);
    bView.ScrollVert(CPageView::ThumbPosition, 96);
    ASSERT_EQ(b->GetScrollPosition().y, 96);
    // Where the frame's view begins in the top view. It is at least 200 across because the left
    // column takes that width.
    const QPoint origin = bView.mapTo(&View(*top), QPoint(0, 0));
    ASSERT_GE(origin.x(), 200);
    // Converts a point in the frame's document to the top view: add the frame's origin and
    // subtract its scroll position. A link at 130 scrolled by 96 lies 130 + 2 - 96 = 36 below the
    // frame's top edge.
    const int x = origin.x() + link.left + 2;
    const int y = origin.y() + link.top + 2 - 96;

    CHtmlPage::HitResult hit;
    ASSERT_EQ(top->FrameAtPoint(x, y), b->GetFrame());
    const int flags = top->HitTest(x, y, hit);
    EXPECT_EQ(flags & (CSelection::HitLink | CSelection::HitFramePage),
        CSelection::HitLink | CSelection::HitFramePage);
    EXPECT_EQ(hit.linkUrl, Url("far.htm"));
    // The TITLE of the link arrives as the second text of the result.
    EXPECT_EQ(hit.secondText, "Far");
    // Without the frame's scroll position the point lies on plain lines.
    EXPECT_TRUE(top->HitTest(x, y + 96, hit) & CSelection::HitText);
    // The same result object is used again, so this also shows that a link found earlier does not
    // linger in it.
    EXPECT_EQ(hit.linkUrl, "");
    // The left frame.
    EXPECT_TRUE(top->HitTest(20, 10, hit) & CSelection::HitFramePage);
    EXPECT_EQ(hit.linkUrl, "");
}

TEST_F(InteractionTest, RepeatedHoverPointAnswersFromTheViewsSelection)
{
    CHtmlPage* page = Show("<p><a href=old.htm>the link</a>");
    CAnchorElement* anchor = nullptr;
    for (int i = 0; i <= page->GetDocument().GetLastIndex(); ++i) {
        if (auto* found = dynamic_cast<CAnchorElement*>(page->GetDocument().GetAt(i)))
            anchor = found;
    }
    ASSERT_NE(anchor, nullptr);
    const Rect link = LinkItem(*page);
    CPageView& view = View(*page);
    view.OnMouseMove(0, link.left + 2, link.top + 2);
    // A copy, taken to compare with the view's state after the later hit tests.
    const SelectionState hovered = view.selection;
    // Checks that the pointer really was over a link; an empty item range would make the
    // comparisons at the end meaningless.
    ASSERT_LE(hovered.linkFirstItem, hovered.linkLastItem);

    {
        // The document's lock is held while the address changes. Nothing tells the view, so its
        // stored hover still has the old one.
        std::lock_guard guard(page->GetDocument().GetLock());
        anchor->href = "new.htm";
    }
    CHtmlPage::HitResult hit;
    // The same point as the mouse move is answered from the stored hover and gives the old
    // address. One pixel to the right is worked out anew and gives the new one, which tells the
    // two paths apart.
    page->HitTest(link.left + 2, link.top + 2, hit);
    EXPECT_EQ(hit.linkUrl, Url("old.htm"));
    page->HitTest(link.left + 3, link.top + 2, hit);
    EXPECT_EQ(hit.linkUrl, Url("new.htm"));
    // Testing another point left the view's hover as it was.
    const auto& selection = dynamic_cast<const CSelection&>(view.GetSelection());
    EXPECT_EQ(selection.GetHitPoint().x, link.left + 2);
    EXPECT_EQ(view.selection.linkFirstItem, hovered.linkFirstItem);
    EXPECT_EQ(view.selection.linkLastItem, hovered.linkLastItem);
    EXPECT_EQ(view.selection.hoverShown, hovered.hoverShown);
}

TEST_F(InteractionTest, NoDisplayListNoHit)
{
    CHtmlPage* page = Show("<p><a href=x.htm>x</a>");
    // Hit testing needs the display list and reports 0 without it, whereas links are counted from
    // the document and are still found.
    page->ReplaceDisplayList(nullptr);
    CHtmlPage::HitResult hit;
    EXPECT_EQ(page->HitTest(5, 5, hit), 0);
    EXPECT_EQ(page->GetLinkCount(), 1);
}

// The poll's hover update: only a view under the pointer refreshes its hover.
TEST_F(InteractionTest, HoverUpdatesOnlyUnderThePointer)
{
    CHtmlPage* page = Show("<p><a href=hover.htm>the link</a>");
    CPageView& view = View(*page);
    const Rect link = LinkItem(*page);
    // Collects the links of the hover events posted since the last look and empties the seam, so
    // each check covers just the update before it.
    const auto hovers = [this] {
        std::vector<std::string> links;
        for (const auto& event : seam.Take()) {
            if (const auto* hover = event->payload<HoverInfo>())
                links.push_back(hover->linkUrl);
        }
        return links;
    };

    // Away from the view nothing happens.
    QCursor::setPos(view.mapToGlobal(QPoint(-50, -50)));
    seam.Take();
    page->UpdateHoverIfUnderMouse();
    EXPECT_TRUE(hovers().empty());

    QCursor::setPos(view.mapToGlobal(QPoint(link.left + 2, link.top + 2)));
    // If another window covered the point, the update would rightly do nothing and the test would
    // fail for the wrong reason.
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), &view);
    page->UpdateHoverIfUnderMouse();
    // The hover event gives the address as written in the page, unlike HitTest, whose result holds
    // the resolved URL.
    EXPECT_EQ(hovers(), std::vector<std::string> { "hover.htm" });
    // Nothing changed under the pointer: nothing more to tell.
    page->UpdateHoverIfUnderMouse();
    EXPECT_TRUE(hovers().empty());
}

} // namespace
} // namespace marvik::test

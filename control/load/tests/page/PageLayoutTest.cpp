// The layout driving of shown pages, offscreen with real views and passes: how many passes a
// relayout runs, the progress it posts, when a poll asks for another, the scroll memory and
// fragments, and a resize.
#include "control/load/tests/LayoutTesting.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CTableCellElement.h"

#include <functional>

namespace marvik::test {
namespace {

using platform::base::Rect;
using testsupport::HttpStep;

// Paragraphs enough to scroll many views of 400 pixels.
std::string LongText(int paragraphs = 200)
{
    std::string text;
    for (int i = 0; i < paragraphs; ++i)
        text += "<p>paragraph " + std::to_string(i) + " with a few words to wrap at any width";
    return text;
}

// Appends a paragraph to the document, as the parse would.
void Append(CHtmlPage& page, const std::string& text)
{
    // The element is put straight into the store, past the parser, and nothing here marks the page
    // dirty: a test sees whether the page notices the text by itself, or calls SetLayoutDirty.
    // AppendText names no element, so the element has to be made first.
    CDocumentStore& document = page.GetDocument();
    document.NewElement(FontNormal, KindText, BreakParagraph);
    document.AppendText(text);
}

// Paints all of the view now, so that the page knows what it showed.
void Paint(CHtmlPage& page)
{
    // The page must be shown, for its frame and view are used unchecked. Invalidating first makes
    // updateNow paint the whole view, not just what was still pending.
    CPageView& view = *page.GetFrame()->GetView();
    view.invalidate();
    view.updateNow();
}

using PageLayout = LayoutTest;

TEST_F(PageLayout, ARelayoutRunsASecondPassOnlyWhenABarCameOrWent)
{
    // Text that fits needs no bar, so the width the first pass assumed still holds at its end and
    // no second pass follows.
    CHtmlPage* fits = Show("<p>one short line");
    EXPECT_EQ(Passes(*fits), 1);
    EXPECT_FALSE(View(*fits).IsVScrollShown());
    EXPECT_FALSE(fits->IsLayoutDirty());

    // A path of its own keeps this page beside the first one, which is laid out again below.
    CHtmlPage* tall = Show(LongText(), "/tall.htm");
    // The first pass showed the bar, which narrowed the page: one more.
    EXPECT_EQ(Passes(*tall), 2);
    EXPECT_TRUE(View(*tall).IsVScrollShown());
    // Nothing changes now: one pass again.
    for (CHtmlPage* page : { fits, tall }) {
        const int before = Passes(*page);
        // UpdateIfDirty does nothing on a clean page, so the pass has to be asked for. The short
        // page goes from 1 to 2 passes and the tall one from 2 to 3: its bar is already there and
        // its width no longer changes.
        page->SetLayoutDirty(true);
        page->GetLayout().UpdateIfDirty();
        EXPECT_EQ(Passes(*page), before + 1);
    }
    // A clean page is not laid out.
    tall->GetLayout().UpdateIfDirty();
    // Two passes from showing the page and one from the loop; the call on the clean page added
    // none.
    EXPECT_EQ(Passes(*tall), 3);
}

TEST_F(PageLayout, ProgressIsAPercentageOfTheAnnouncedBodyAtMost100)
{
    struct Case {
        const char* name;
        std::uint64_t received;
        std::int64_t length;
        int percent;
    };
    // Without a length or without any bytes there is no percentage, which is -1 and not 0.
    // Otherwise it is received x 100 / length, cut at 100: 1500 of 1000 would be 150. For 50 MB
    // the product is 5,242,880,000, more than the 4,294,967,295 an unsigned 32-bit number holds.
    const Case cases[] = {
        { "length unknown", 5000, 0, -1 },
        { "nothing received", 0, 1000, -1 },
        { "half", 500, 1000, 50 },
        { "longer than announced", 1500, 1000, 100 },
        // 50 MB x 100 is beyond 32 bits.
        { "50 MB of 100", 50 << 20, 100 << 20, 50 },
        { "50 MB all", 50 << 20, 50 << 20, 100 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPageLayoutDriver::ProgressPercent(c.received, c.length), c.percent) << c.name;

    // A complete page posts 0, with its handle.
    CHtmlPage* page = Show("<p>all there");
    const std::vector<std::string> posted = Posted();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "progress 0 " + std::to_string(page->GetHandle()));

    // Half of an announced body.
    const std::string half = "<p>" + std::string(997, 'x');
    // The body sent is 3 + 997 = 1000 bytes of the 2000 announced, so 50 percent. The hold keeps
    // the response open, and the load stays unfinished while the test looks at it.
    server.setScript("/half.htm",
        { HttpStep::send(
              "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 2000\r\n\r\n" + half),
            HttpStep::hold() });
    const std::string url = At("web.test", "/half.htm");
    owner.waiting.insert(url);
    CHtmlPage* loading = owner.Top(url);
    auto* job = new CPageLoadJob(CUrl(url), *loading, &owner);
    // The page gets its job before the worker starts, so no worker runs for a page that does not
    // know of it.
    loading->SetJob(job);
    job->Start();
    // Only bytes of the body count, not those of the header. Waiting for all 1000 makes the
    // percentage exact; a relayout in the middle of the arrival could post less.
    ASSERT_TRUE(eventually([&] { return loading->GetBytesLoaded() == half.size(); }));
    Posted();
    // The call above emptied the list of messages, so the comparison below sees only what this one
    // relayout posts.
    loading->GetLayout().Relayout();
    EXPECT_EQ(Posted(),
        std::vector<std::string> { "progress 50 " + std::to_string(loading->GetHandle()) });
    // The server never ends this response, so the load has to be ended from here.
    loading->Cancel();
}

// Each case brings a page to rest, changes one thing and polls again. The answer then depends on
// that change alone: on the view's size, or on whether new elements lie near enough to what was
// last painted.
TEST_F(PageLayout, APollAsksForAPassOnlyWhenTheVisiblePartCanChange)
{
    struct Case {
        const char* name;
        std::string html;
        std::function<void(CHtmlPage&)> change;
        bool needed;
    };
    const Case cases[] = {
        { "nothing new", LongText(), [](CHtmlPage&) {}, false },
        { "view size changed", LongText(),
            [](CHtmlPage& page) {
                // The view is moved directly and not through the page's SetRect, which would mark
                // the page dirty at once. Only the poll's comparison with the size it noted can
                // find this change.
                View(page).moveWindow({ 0, 0, 500, 400 });
            },
            true },
        { "new elements beyond two view heights", LongText(),
            [](CHtmlPage& page) { Append(page, "far below"); }, false },
        { "new elements within reach", "<p>short page",
            [](CHtmlPage& page) { Append(page, "just below"); }, true },
        { "new elements after scrolling down", LongText(),
            [](CHtmlPage& page) {
                // The page learns from painting which part it shows, so the paint has to come
                // between the scroll and the new text. The same kind of addition that was out of
                // reach from the top is then close to the visible end.
                View(page).ScrollVert(CPageView::Bottom);
                Paint(page);
                Append(page, "now within reach");
            },
            true },
    };
    int n = 0;
    for (const Case& c : cases) {
        // Every case has a page of its own, so no appended text, view size or scroll position
        // carries over into the next.
        CHtmlPage* page = Show(c.html, "/case" + std::to_string(n++) + ".htm");
        // The first poll notes the view's size; the page is laid out and painted.
        page->GetLayout().NeedsRelayout();
        // The first poll may itself have asked for a pass. Running it here leaves the page clean,
        // or the dirty flag checked below could be left over from before the change.
        page->GetLayout().UpdateIfDirty();
        Paint(*page);
        c.change(*page);
        EXPECT_EQ(page->GetLayout().NeedsRelayout(), c.needed) << c.name;
        // A poll that asks for a pass also marks the page dirty, which is what makes the following
        // UpdateIfDirty run it; a poll that declines leaves the page clean.
        EXPECT_EQ(page->IsLayoutDirty(), c.needed) << c.name;
    }
}

TEST_F(PageLayout, ADripFedPageIsLaidOutAgainOnlyOnceTheUserScrollsDown)
{
    // The 400 paragraphs are 5890 bytes: 10 of 13, 90 of 14 and 300 of 15. At 16 bytes every 25 ms
    // they take about 9 seconds, so elements keep arriving while both halves of the test run.
    std::string rest;
    for (int i = 0; i < 400; ++i)
        rest += "<p>arriving " + std::to_string(i);
    server.setScript("/long.htm",
        { HttpStep::send(Answer("text/html", LongText())),
            HttpStep::drip(rest, 16, std::chrono::milliseconds(25)), HttpStep::hold() });
    const std::string url = At("web.test", "/long.htm");
    owner.waiting.insert(url);
    CHtmlPage* page = owner.Top(url);
    auto* job = new CPageLoadJob(CUrl(url), *page, &owner);
    page->SetJob(job);
    job->Start();
    // The first part is there, laid out and painted.
    ASSERT_TRUE(eventually([&] { return page->GetDocument().GetLastIndex() > 400; }));
    // The answer does not matter here: the call notes the view's size, so that later polls do not
    // take the size for a change.
    page->GetLayout().NeedsRelayout();
    page->GetLayout().UpdateIfDirty();
    Paint(*page);
    const int passes = Passes(*page);

    // More arrives, far below: no pass.
    int seen = page->GetDocument().GetLastIndex();
    // Without a new element the poll would have nothing to decline, and its answer would prove
    // nothing.
    ASSERT_TRUE(eventually([&] { return page->GetDocument().GetLastIndex() > seen; }));
    EXPECT_FALSE(page->GetLayout().NeedsRelayout());
    page->GetLayout().UpdateIfDirty();
    EXPECT_EQ(Passes(*page), passes);

    View(*page).ScrollVert(CPageView::Bottom);
    Paint(*page);
    // The count is taken again after the paint, so the element waited for is one the painted page
    // has not seen.
    seen = page->GetDocument().GetLastIndex();
    ASSERT_TRUE(eventually([&] { return page->GetDocument().GetLastIndex() > seen; }));
    EXPECT_TRUE(page->GetLayout().NeedsRelayout());
    page->GetLayout().UpdateIfDirty();
    // The scroll bar has been there since the first layout, so the page's width stays and a single
    // pass is enough.
    EXPECT_EQ(Passes(*page), passes + 1);
    page->Cancel();
}

TEST_F(PageLayout, AnchorsAreFoundByNameIgnoringCaseAndReservedNamesScroll)
{
    const std::string half = LongText(60);
    struct Case {
        const char* name;
        std::string html;
        std::string fragment;
        bool found;
        // Where the view scrolls: to the item of the first anchor, the top, or the bottom.
        enum { ToAnchor, ToTop, ToBottom, Stays } where;
    };
    // An anchor in the document wins over the reserved name: "Bottom" goes to the anchor if there
    // is one and to the end of the page if not. A leading # in the anchor's name is ignored as
    // case is. An empty fragment matches nothing, not even an anchor whose name is empty.
    const Case cases[] = {
        { "Bottom without such an anchor", half + half, "Bottom", true, Case::ToBottom },
        { "Bottom with such an anchor", half + "<a name=bottom>b</a>" + half, "Bottom", true,
            Case::ToAnchor },
        { "intro against Intro", half + "<a name=Intro>i</a>" + half, "intro", true,
            Case::ToAnchor },
        { "intro against #intro", half + "<a name=\"#intro\">i</a>" + half, "intro", true,
            Case::ToAnchor },
        { "top reserved", half + half, "top", true, Case::ToTop },
        { "no such anchor", half + half, "nowhere", false, Case::Stays },
        { "empty name", half + "<a name=\"\">e</a>" + half, "", false, Case::Stays },
    };
    int n = 0;
    for (const Case& c : cases) {
        CHtmlPage* page = Show(c.html, "/anchor" + std::to_string(n++) + ".htm");
        // Starting at 320, away from the top, the bottom and the anchor, every scroll shows as a
        // move, and a fragment that is not found has to leave exactly 320.
        View(*page).ScrollVert(CPageView::ThumbPosition, 320);
        EXPECT_EQ(page->GetLayout().ScrollToAnchor(c.fragment), c.found) << c.name;
        int expected = 320;
        if (c.where == Case::ToTop)
            expected = 0;
        // The furthest scroll position puts the end of the content at the lower edge of the view:
        // content of 3000 pixels in a view of 400 would stop at 2600.
        if (c.where == Case::ToBottom)
            expected = page->GetDisplayList()->GetBoundingRect().bottom
                - View(*page).GetPageRect().height();
        if (c.where == Case::ToAnchor) {
            const CDisplayList& list = *page->GetDisplayList();
            const int anchor = page->GetDocument().FindElementByKind(KindAnchor, 1);
            // The anchor need not have a display item itself, so its place is that of the first
            // item belonging to it or to an element after it.
            for (int i = 0; i < list.GetCount(); ++i) {
                if (list.GetAt(i)->element >= anchor) {
                    expected = list.GetAt(i)->rect.top;
                    break;
                }
            }
        }
        EXPECT_EQ(page->GetScrollPosition().y, expected) << c.name;
        // An anchor has to lie beyond 640, twice the starting offset, so that neither staying at
        // 320 nor jumping to the top can pass for reaching it. The other cases only need a
        // position that is not negative.
        EXPECT_GT(expected, c.where == Case::ToAnchor ? 640 : -1) << c.name;
    }
}

TEST_F(PageLayout, AFragmentNotLaidOutYetIsReachedByALaterPass)
{
    CHtmlPage* page = Show(LongText(60));
    // The anchor is added as the last element and no pass has seen it, so no display item stands
    // at or after it and there is nowhere to scroll to yet.
    auto anchor = std::make_unique<CAnchorElement>(ElementArgs { FontNormal, KindAnchor });
    anchor->name = "Late";
    page->GetDocument().AddElement(std::move(anchor));
    page->SetPendingFragment("late");
    page->GetLayout().ScrollToPendingAnchor();
    // A fragment that cannot be reached is kept, not dropped: the pass below tries it again and
    // clears it once the view has scrolled there.
    EXPECT_EQ(page->GetPendingFragment(), "late");
    EXPECT_EQ(page->GetScrollPosition().y, 0);

    // More text after it, and a pass that lays it out.
    for (int i = 0; i < 40; ++i)
        Append(*page, "after the anchor");
    page->SetLayoutDirty(true);
    page->GetLayout().UpdateIfDirty();
    EXPECT_EQ(page->GetPendingFragment(), "");
    EXPECT_GT(page->GetScrollPosition().y, 1000);
}

TEST_F(PageLayout, AfterANarrowerPassTheItemAtTheTopStaysWhereItWas)
{
    // The whole block is one run of preformatted text, so the element alone does not say where the
    // reader was; the offset into its text has to be remembered too.
    std::string pre = "<pre>";
    for (int i = 0; i < 200; ++i)
        pre += "line " + std::to_string(i) + " of a long preformatted block\n";
    pre += "</pre>";
    struct Case {
        const char* name;
        std::string html;
    };
    const Case cases[] = {
        { "paragraphs", LongText() },
        { "a line in the middle of a 200-line PRE", pre },
    };
    int n = 0;
    for (const Case& c : cases) {
        CHtmlPage* page = Show(c.html, "/memory" + std::to_string(n++) + ".htm");
        View(*page).ScrollVert(CPageView::ThumbPosition, 1600);
        Paint(*page);
        const CHtmlPage::VisibleItem before = page->GetFirstVisibleItem();
        ASSERT_GT(before.element, 0) << c.name;

        // At 350 pixels the paragraphs wrap into more lines and everything below them moves down.
        // Keeping the old pixel offset of 1600 would show other text, so the pass has to scroll to
        // the remembered item.
        page->SetRect({ 0, 0, 350, 400 });
        page->GetLayout().UpdateIfDirty();
        Paint(*page);
        const CHtmlPage::VisibleItem after = page->GetFirstVisibleItem();
        EXPECT_EQ(after.element, before.element) << c.name;
        EXPECT_EQ(after.top, before.top) << c.name;
        // The line the reader was at, not the element's first.
        EXPECT_LE(after.textOffset, before.textOffset) << c.name;
        // Half the old offset is a lower bound that a page thrown back to the top would miss.
        EXPECT_GT(page->GetScrollPosition().y, 800) << c.name;
    }
    CHtmlPage* pre200 = owner.ByUrl(At("web.test", "/memory1.htm"));
    // Lines have 36 or 37 characters with their newline, so the first 27 make 360 + 17 x 37 = 989.
    // An offset beyond 1000 is therefore well inside the block.
    EXPECT_GT(pre200->GetFirstVisibleItem().textOffset, 1000);

    // Nothing remembered: back at the top.
    CHtmlPage* page = Show(LongText(), "/unpainted.htm");
    // A scroll position alone does not survive a pass. With the remembered items cleared there is
    // nothing to hold on to, and 640 becomes 0.
    page->SetScrollPosition({ 0, 640 });
    page->ResetVisibleItems();
    page->SetLayoutDirty(true);
    page->GetLayout().UpdateIfDirty();
    EXPECT_EQ(page->GetScrollPosition().y, 0);
}

TEST_F(PageLayout, ANewSizeClearsEveryTableAndTheNextTickLaysThePageOutAgain)
{
    CHtmlPage* page = Show("<table border=1><tr><td>first table</td></tr></table><p>between"
                           "<table border=1><tr><td><table><tr><td>inner</td></tr></table>"
                           "</td></tr></table>");
    // The measured widths of the cells of both tables, the nested one's too.
    std::vector<CTableCellElement*> cells;
    CDocumentStore& document = page->GetDocument();
    // GetLastIndex is the index of the last element and not a count, so the loop includes it.
    for (int i = 0; i <= document.GetLastIndex(); ++i) {
        if (auto* cell = dynamic_cast<CTableCellElement*>(document.GetAt(i)))
            cells.push_back(cell);
    }
    ASSERT_EQ(cells.size(), 3u);
    // A width of -1 means not measured. Each cell must have been measured first, or finding -1
    // after the resize would show nothing.
    for (const CTableCellElement* cell : cells)
        ASSERT_NE(cell->minWidth, -1);
    const int passes = Passes(*page);

    // The new size drops the measurements and marks the page dirty at once, but runs no pass: that
    // waits for the tick, so several resizes in a row need not each lay the page out.
    page->SetRect({ 0, 0, 500, 300 });
    for (const CTableCellElement* cell : cells)
        EXPECT_EQ(cell->minWidth, -1);
    EXPECT_TRUE(page->IsLayoutDirty());
    Tick(*page);
    EXPECT_GT(Passes(*page), passes);
    EXPECT_EQ(View(*page).clientRect(), Rect(0, 0, 500, 300));
}

} // namespace
} // namespace marvik::test

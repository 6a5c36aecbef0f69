// The pages the control generates, loaded through the page manager from the scripted server and
// read back both as the HTML written and as the page parsed from it.
#include "control/load/CContentBuffer.h"
#include "control/load/HistoryPage.h"
#include "control/load/tests/PageManagerTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::test {
namespace {

using testsupport::HttpStep;

class InternalPagesTest : public PageManagerTest {
protected:
    // The HTML the page was made from.
    static std::string Html(CHtmlPage& page)
    {
        CLoadable::ContentLock content = page.LockContent();
        if (!content)
            return {};
        // The read position may be anywhere after parsing, so reading starts from the beginning,
        // and the position is set back there afterwards for the next reader.
        content->Seek(0);
        std::string html(content->GetLength(), '\0');
        // Cut to the bytes really read, in case they are fewer than the length announced.
        html.resize(content->Read(html.data(), html.size()));
        content->Seek(0);
        return html;
    }
    static std::vector<std::string> Links(const CHtmlPage& page)
    {
        std::vector<std::string> links;
        std::string url;
        // Links are numbered from 0; the first number without a link ends the loop.
        for (int n = 0; page.GetLinkUrl(n, url); ++n)
            links.push_back(url);
        return links;
    }
    static std::string Text(CHtmlPage& page)
    {
        const CDocumentStore& store = page.GetDocument();
        return store.GetTextRange(0, store.GetTextLength());
    }
    CHtmlPage* LoadServed(const std::string& path, const std::string& body)
    {
        CHtmlPage* page = manager.LoadPage(CUrl(Serve(path, body)), false);
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(PollUntilLoaded(*page));
        return page;
    }
};

const std::string HistoryHead = "<HTML><TITLE>History List</TITLE><BODY><H3>History List</H3>"
                                "Pages marked with a \"+\" are in cache.<hr><OL>\n";
const std::string HistoryTail = "</OL><HR></BODY></HTML>\n";

TEST_F(InternalPagesTest, HistoryPageListsEntriesNewestFirstWithTheirMarkers)
{
    CHistoryList& history = manager.GetHistory();
    history.AppendVisit("http://first.test/", "First");
    CHtmlPage* single = MakeHistoryPage(manager);
    ASSERT_NE(single, nullptr);
    // The oldest visit is not listed: one visit gives an empty list, and the four visits below
    // give three items, without first.test.
    EXPECT_EQ(Html(*single), HistoryHead + HistoryTail);
    EXPECT_EQ(manager.FindPage(CUrl("Quillon://Internal/History.htm")), single);

    // Cached and done, current, cached and still loading.
    CHtmlPage* done = LoadServed("/done.htm", "<P>done");
    // The server holds its answer, which keeps this page loading while the list is made.
    server.setScript("/slow.htm", { HttpStep::hold() });
    const std::string slow = At("web.test", "/slow.htm");
    manager.LoadPage(CUrl(slow), false);
    const std::string doneUrl = done->GetUrl().GetKey();
    const std::string current = "http://web.test/a\"b;c?x=1&y=2";
    history.AppendVisit(doneUrl, "Tom <b>& Jerry");
    history.AppendVisit(current, "Current");
    history.AppendVisit(CUrl(slow).GetKey(), "Slow");
    // One step back from the newest visit, so that "Current" is the current entry and "Slow" lies
    // ahead of it.
    history.Move(-1);
    ASSERT_EQ(history.GetCount(), 4);

    CHtmlPage* page = MakeHistoryPage(manager);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(single->IsReleased()); // the copy before was dismissed
    // The markers are "*" for a page still loading, ">" for the current entry and "+" for a cached
    // page that is done. In titles "<", ">" and "&" are escaped; in the URL the quote is, as it
    // would end the attribute, while "&y=2" stays as it is.
    EXPECT_EQ(Html(*page),
        HistoryHead + "<LI><A HREF=\"" + CUrl(slow).GetKey() + "\">* Slow</A>\n"
            + "<LI><A HREF=\"http://web.test/a&quot;b;c?x=1&y=2\">> Current</A>\n"
            + "<LI><A HREF=\"" + doneUrl + "\">+ Tom &lt;b&gt;&amp; Jerry</A>\n" + HistoryTail);
    // Parsing the page turns "&quot;" back into the quote, so the links equal the URLs visited.
    EXPECT_EQ(Links(*page), (std::vector<std::string> { CUrl(slow).GetKey(), current, doneUrl }));
    EXPECT_NE(Text(*page).find("+ Tom <b>& Jerry"), std::string::npos) << Text(*page);

    // A page that left the cache.
    manager.DismissPage(*done);
    // The visit stays in the history after its page is dismissed, and a list made anew marks it
    // "-".
    EXPECT_NE(Html(*MakeHistoryPage(manager)).find("\">- Tom"), std::string::npos);
}

} // namespace
} // namespace marvik::test

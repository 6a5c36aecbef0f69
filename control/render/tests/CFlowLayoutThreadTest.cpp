// Page passes on this thread, as the window thread runs them, while a worker parses a large page
// into the same document, a few hundred bytes at a time. Built under ThreadSanitizer: the passes
// read elements and text only under the store's lock, and fonts the parse derives meanwhile are
// measured before they are used.
#include "control/render/tests/FlowLayoutTesting.h"

#include "control/load/net/CMemorySource.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/DisplayListDump.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace marvik;
using namespace marvik::testing;

namespace {

std::string LargePage(int groups)
{
    std::string html = "<title>Threads</title>";
    for (int i = 0; i < groups; ++i) {
        const std::string n = std::to_string(i);
        html += "<h2 align=center>Part " + n + "</h2><p>Text of part " + n
            + " with <b>bold</b>, <font size=5 face=Arial>big</font> and <a href=\"p" + n
            + ".htm\">a link</a>.<ul><li>one<li>two<ol><li>a<li>b</ol></ul>"
            + "<pre>line one\n\tline two</pre><hr size=3 width=50%>"
            + "<table border=1><tr><td>cell " + n + "<td>more</table>"
            + "<p align=right>x<sub>2</sub> y<sup>3</sup> <nobr>no wrap " + n
            + "</nobr><br clear=left><qvprinter pagebreak>\r\n";
    }
    return html;
}

// The page's text in pieces of a few hundred bytes, as a slow server sends it.
class DripSource final : public CMemorySource {
public:
    using CMemorySource::CMemorySource;

    std::size_t Read(void* buffer, std::size_t count) override
    {
        // A pause now and then leaves the window thread its turn for the store's lock.
        if (++m_reads % 8 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return CMemorySource::Read(buffer, std::min<std::size_t>(count, 300));
    }

private:
    ~DripSource() override = default;

    int m_reads = 0;
};

} // namespace

TEST(FlowLayoutThreads, PagePassesRunWhileTheWorkerParses)
{
    const std::string html = LargePage(150);
    LayoutPageOwner owner;
    PagePtr page(new CHtmlPage(&owner));
    const CUrl url("http://web.test/big.htm");
    const UrlSourcePtr source(new DripSource(url, &owner, html));
    source->Open(false);
    std::atomic<bool> done { false };
    std::thread worker([&] {
        page->Load(*source);
        done = true;
    });

    FixedLayoutHost host;
    host.page = page.get();
    platform::win::FakeDc dc;
    int passes = 0;
    int failures = 0;
    int lastSeen = -1;
    bool finished = false;
    do {
        finished = done;
        CFlowLayout layout;
        layout.Begin(host, dc);
        layout.Layout();
        const int last = layout.GetLastIndex();
        if (last < lastSeen)
            ++failures; // the document never shrinks
        lastSeen = last;
        // Item 0 names the range's first element; every other item an element the pass read.
        const CDisplayList& list = *page->GetDisplayList();
        for (int i = 1; i < list.GetCount(); ++i) {
            if (list.GetAt(i)->element >= last)
                ++failures;
        }
        ++passes;
    } while (!finished);
    worker.join();

    EXPECT_EQ(failures, 0);
    EXPECT_GT(passes, 0);
    EXPECT_EQ(page->GetState(), StateDone);
    // A last pass gives what a pass over the page parsed at once gives: reading along changed
    // nothing.
    const std::string laidOut = PagePass(host);
    EXPECT_EQ(laidOut, PagePassOf(html, "big.htm"));
    EXPECT_GT(page->GetDisplayList()->GetCount(), 150 * 20);
}

// A frameset page arrives the same way: its frames stay out of the passes' sight until the
// outermost FRAMESET ends, and the passes that lay the frames out then run while the worker ends
// the load.
TEST(FlowLayoutThreads, FramesetPassesRunWhileTheWorkerParses)
{
    std::string html = "<title>Frames</title><frameset rows=\"20%,*\">";
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        html += "<frameset cols=\"*,2*,100\"><frame src=\"a" + n + ".htm\" name=a" + n
            + "><frame src=\"b" + n + ".htm\"><frame src=c.htm scrolling=no></frameset>\r\n";
    }
    html += "</frameset>";
    LayoutPageOwner owner;
    PagePtr page(new CHtmlPage(&owner));
    const CUrl url("http://web.test/frames.htm");
    const UrlSourcePtr source(new DripSource(url, &owner, html));
    source->Open(false);
    std::atomic<bool> done { false };
    std::thread worker([&] {
        page->Load(*source);
        done = true;
    });

    FixedLayoutHost host;
    host.page = page.get();
    int passes = 0;
    bool finished = false;
    do {
        finished = done;
        PagePass(host);
        ++passes;
    } while (!finished);
    worker.join();

    EXPECT_GT(passes, 0);
    EXPECT_EQ(page->GetState(), StateDone);
    // Two rows of 100 made columns: every frame has its item.
    const std::string laidOut = PagePass(host);
    EXPECT_EQ(laidOut, PagePassOf(html, "frames.htm"));
    EXPECT_EQ(page->GetDisplayList()->GetCount(), 1 + 600);
}

// The same with pictures, floats, sounds and form fields: the passes write the pictures' flags,
// number the fields and make their windows while the worker still appends. The windows come in
// document order with the same numbers as for the page parsed at once.
TEST(FlowLayoutThreads, ObjectsAreLaidOutWhileTheWorkerParses)
{
    std::string html = "<isindex>";
    for (int i = 0; i < 120; ++i) {
        const std::string n = std::to_string(i);
        html += "<p>Part " + n + " <img src=pic.gif align=left>text <img src=a" + n
            + ".gif width=20> <input name=q" + n + " size=10><input type=checkbox>"
            + "<select><option>a<option>b</select><textarea>t</textarea>"
            + "<input type=image src=pic.gif> <img src=pic.gif align=right height=10%>"
            + "<bgsound src=s.wav><br clear=left>\r\n";
    }
    ObjectPage atOnce(html);
    const std::string expected = atOnce.Pass();

    ObjectPage page;
    const CUrl url("http://web.test/objects.htm");
    const UrlSourcePtr source(new DripSource(url, &page.owner, html));
    source->Open(false);
    std::atomic<bool> done { false };
    std::thread worker([&] {
        page.page->Load(*source);
        done = true;
    });
    // Each pass's dump ends in the windows it made.
    std::string created;
    int passes = 0;
    bool finished = false;
    do {
        finished = done;
        const std::string pass = page.Pass();
        created += pass.substr(std::min(pass.find("\nw"), pass.size() - 1) + 1);
        ++passes;
    } while (!finished);
    worker.join();

    EXPECT_GT(passes, 0);
    ASSERT_EQ(page.page->GetState(), StateDone);
    const std::string last = page.Pass();
    EXPECT_EQ(last.find("\nw"), std::string::npos) << "no windows made once the page is whole";
    EXPECT_EQ(last + created, expected);
}

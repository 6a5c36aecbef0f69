// A page loads on its job's worker while this thread, as the window thread does, reads what the
// worker writes: the title, the URLs, the load status and its text, the content that has arrived
// and the document. Built under ThreadSanitizer, with the mailbox on its recording seam (Qt's
// queue is not built for it).
#include "control/load/tests/PageTesting.h"

#include "control/document/testing/DocumentDump.h"
#include "control/load/net/HostCache.h"
#include "control/load/page/CEmbeddedObject.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace marvik;
using namespace std::chrono_literals;
using testsupport::HttpStep;

namespace {

std::string LargePage(int groups)
{
    std::string html = "<title>Threads</title><base href=\"http://base.test/dir/\">"
                       "<meta http-equiv=Refresh content=\"30; URL=next.htm\">";
    for (int i = 0; i < groups; ++i) {
        const std::string n = std::to_string(i);
        html += "<h2>Part " + n + "</h2><p>Text of part " + n + " with <b>bold</b> and <a href=\"p"
            + n + ".htm\">a link</a>.<ul><li>one<li>two</ul>" + "<table border=1><tr><td>cell " + n
            + "<td>more</table>" + "<form action=/q><input name=q" + n
            + " value=v><select name=s><option>a"
            + "<option selected>b</select></form><pre>line one\n  line two</pre>\r\n";
    }
    return html;
}

std::string Head(std::size_t length)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(length)
        + "\r\n\r\n";
}

// A page that notes on which thread it was deleted.
class ProbedPage final : public CHtmlPage {
public:
    ProbedPage(CPageHost* owner, std::atomic<bool>& deleted, std::thread::id& deletedOn)
        : CHtmlPage(owner)
        , m_deleted(deleted)
        , m_deletedOn(deletedOn)
    {
    }

private:
    ~ProbedPage() override
    {
        m_deletedOn = std::this_thread::get_id();
        m_deleted = true;
    }

    std::atomic<bool>& m_deleted;
    std::thread::id& m_deletedOn;
};

// A load job that notes its worker's thread id.
template <class Job> class NotedJob final : public Job {
public:
    using Job::Job;
    std::atomic<pid_t> worker { 0 };

protected:
    std::thread Launch(std::function<void()> entry) override
    {
        return Job::Launch([this, entry = std::move(entry)] {
            worker = gettid();
            entry();
        });
    }
};

class PageThreads : public test::PageTest {
protected:
    // Loads the item from a server that never answers, its worker's post of "waiting" held up by
    // the item's lock, which this thread holds as a reader of the content does, while this thread
    // cancels the item. The statuses of the message posted, in order, once the worker has ended.
    template <class Job> std::string CancelWhileAPostWaits(CLoadable& item, unsigned message)
    {
        // Looked up anew, so that the worker waits at the lookup.
        ClearHostCache();
        test::HeldLookup lookup;
        answer = [&lookup](const std::string& name) {
            return lookup.Answer(name, htonl(INADDR_LOOPBACK));
        };
        server.setScript("/silent", { HttpStep::hold() });
        const std::size_t requests = server.requests().size();
        auto* job = new NotedJob<Job>(CUrl(At("held.test", "/silent")), item, &owner);
        item.SetJob(job);
        job->Start();
        // The worker has posted "connecting" and looks the name up.
        EXPECT_TRUE(lookup.WaitUntilAsked());
        {
            const CLoadable::ContentLock reading = item.LockContent();
            lookup.Release();
            // Sent: the worker's next wait is for the lock, at its post of "waiting".
            EXPECT_TRUE(server.waitForRequests(requests + 1));
            EXPECT_TRUE(
                test::eventually([job] { return test::blockedIn(job->worker, SYS_futex); }));
            item.Cancel();
        }
        EXPECT_TRUE(
            test::eventually([job] { return job->GetExitCode() != CWorkerThread::StillActive; }));
        std::string statuses;
        for (const auto& event : seam.Take()) {
            if (event->message() == message)
                statuses += (statuses.empty() ? "" : " ") + std::to_string(event->wParam());
        }
        return statuses;
    }
};

} // namespace

TEST_F(PageThreads, TheWindowThreadReadsWhileTheWorkerParses)
{
    const std::string html = LargePage(300);
    server.setScript(
        "/big.htm", { HttpStep::send(Head(html.size())), HttpStep::drip(html, 700, 1ms) });
    test::PagePtr page = NewPage();
    CWorkerThread* job = Start(*page, At("web.test", "/big.htm"));

    int failures = 0;
    long long checksum = 0;
    std::uint64_t arrived = 0;
    int lastSeen = -1; // nothing before the load starts the document
    std::string posted;
    bool finished = false;
    do {
        finished = job->GetExitCode() != CWorkerThread::StillActive;
        checksum += static_cast<long long>(page->GetTitle().size()
            + page->GetRequestUrl().GetUrlString(false, true, true).size()
            + page->GetResolutionBase().GetUrlString(false, true, true).size()
            + page->GetStatusText().size() + page->GetContentType().size());
        checksum += page->GetLoadStatus() + page->IsShowable() + page->NeedsStatusPage()
            + page->HasFailed() + page->GetColour(CHtmlPage::ColourBackground);
        {
            const CLoadable::ContentLock content = page->LockContent();
            const std::uint64_t length = content ? content->GetLength() : 0;
            if (length < arrived)
                ++failures; // what has arrived never shrinks
            arrived = length;
        }
        {
            const CDocumentStore& document = page->GetDocument();
            std::lock_guard guard(document.GetLock());
            const int last = document.GetLastIndex();
            if (last < lastSeen)
                ++failures; // nor does the document
            lastSeen = last;
            if (last >= 0)
                checksum += document.GetTextEnd(last);
        }
        posted += Posted() + " ";
        // The worker's turn for the locks.
        std::this_thread::sleep_for(200us);
    } while (!finished);

    EXPECT_EQ(failures, 0);
    EXPECT_NE(checksum, 0);
    EXPECT_EQ(page->GetTitle(), "Threads");
    EXPECT_EQ(page->GetResolutionBase().GetUrlString(false, true, true), "http://base.test/dir/");
    EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded);
    EXPECT_EQ(page->GetBytesLoaded(), html.size());
    posted += Posted();
    posted.erase(std::remove(posted.begin(), posted.end(), ' '), posted.end());
    EXPECT_EQ(posted, "1230");
    EXPECT_EQ(owner.offThread, 0) << "the worker reached the page's owner";
    // Reading along changed nothing: the document is the one the same text gives at once.
    test::PagePtr alone = LoadInline(html);
    EXPECT_EQ(marvik::testing::DumpDocument(page->GetDocument()),
        marvik::testing::DumpDocument(alone->GetDocument()));
}

// The heads of a redirect are read on the worker while this thread reads what the page publishes
// of them: the raw text only grows, and ends as every head received, with the last head's fields.
TEST_F(PageThreads, TheResponseHeadIsReadWhileTheWorkerReadsTheHeads)
{
    const std::string html = LargePage(40);
    const std::string moved = "HTTP/1.0 302 Found\r\nLocation: /to.htm\r\n\r\n";
    server.setScript("/from.htm", { HttpStep::drip(moved, 5, 1ms), HttpStep::close() });
    server.setScript(
        "/to.htm", { HttpStep::drip(Head(html.size()), 5, 1ms), HttpStep::drip(html, 700, 1ms) });
    test::PagePtr page = NewPage();
    CWorkerThread* job = Start(*page, At("web.test", "/from.htm"));

    int failures = 0;
    std::string seen;
    bool finished = false;
    do {
        finished = job->GetExitCode() != CWorkerThread::StillActive;
        const CLoadable::ResponseHead head = page->GetResponseHead();
        if (head.rawHeader.compare(0, seen.size(), seen) != 0)
            ++failures;
        seen = head.rawHeader;
        std::this_thread::sleep_for(200us);
    } while (!finished);

    EXPECT_EQ(failures, 0);
    const CLoadable::ResponseHead head = page->GetResponseHead();
    EXPECT_EQ(head.rawHeader, moved + Head(html.size()));
    EXPECT_EQ(head.contentType, "text/html");
    EXPECT_EQ(head.contentLength, static_cast<std::int64_t>(html.size()));
}

// The window thread lets go of a page whose load still runs: the worker's reference is the last,
// and the page goes on the worker without reaching its owner or any window.
TEST_F(PageThreads, APageReleasedWhileItLoadsGoesWithItsWorker)
{
    const std::string html = LargePage(20);
    server.setScript(
        "/slow.htm", { HttpStep::send(Head(html.size())), HttpStep::drip(html, 100, 2ms) });
    *owner.closing = true; // no post holds a reference
    std::atomic<bool> deleted { false };
    std::thread::id deletedOn;
    CHtmlPage* page = new ProbedPage(&owner, deleted, deletedOn);
    Start(*page, At("web.test", "/slow.htm"));
    ASSERT_TRUE(test::eventually([&] { return page->GetBytesLoaded() > 0; }));
    page->Release();

    ASSERT_TRUE(test::eventually([&] { return deleted.load(); }));
    EXPECT_NE(deletedOn, std::this_thread::get_id());
    EXPECT_EQ(owner.offThread, 0);
    EXPECT_EQ(Posted(), "");
}

// The hyperlinks read while the worker parses a page of many links and maps, its AREA tags giving
// COORDS before HREF: every answer is a prefix of the final list.
TEST_F(PageThreads, LinksReadWhileTheWorkerParsesArePrefixesOfTheFinalList)
{
    std::string html = "<base href=\"http://base.test/\">";
    for (int i = 0; i < 150; ++i) {
        const std::string n = std::to_string(i);
        html += "<p>Part " + n + " <a name=n" + n + " href=\"a" + n + ".htm\">link " + n
            + "</a><map name=m" + n + "><area coords=0,0,5,5 href=\"m" + n
            + "x.htm\"><area shape=circle coords=3,3,2 href=\"#y" + n + "\"></map>\r\n";
    }
    server.setScript(
        "/links.htm", { HttpStep::send(Head(html.size())), HttpStep::drip(html, 300, 1ms) });
    test::PagePtr page = NewPage();
    CWorkerThread* job = Start(*page, At("web.test", "/links.htm"));

    std::vector<std::vector<std::string>> answers;
    bool finished = false;
    do {
        finished = job->GetExitCode() != CWorkerThread::StillActive;
        const int count = page->GetLinkCount();
        std::vector<std::string> urls;
        std::string url;
        for (int n = 0; n < count && page->GetLinkUrl(n, url); ++n)
            urls.push_back(url);
        answers.push_back(std::move(urls));
        std::this_thread::sleep_for(200us);
    } while (!finished);

    ASSERT_EQ(page->GetLinkCount(), 450);
    std::vector<std::string> final;
    std::string url;
    for (int n = 0; page->GetLinkUrl(n, url); ++n)
        final.push_back(url);
    ASSERT_EQ(final.size(), 450u);
    EXPECT_EQ(final[1], "http://base.test/m0x.htm");
    EXPECT_EQ(final[449], "#y149");
    std::size_t longest = 0;
    for (const std::vector<std::string>& answer : answers) {
        ASSERT_LE(answer.size(), final.size());
        EXPECT_TRUE(std::equal(answer.begin(), answer.end(), final.begin()))
            << "after " << answer.size() << " links";
        EXPECT_GE(answer.size(), longest) << "the list shrank";
        longest = std::max(longest, answer.size());
    }
    EXPECT_GT(answers.size(), 1u);
    EXPECT_EQ(owner.offThread, 0);
}

// A status the worker took before the window thread cancelled is never posted after the cancel's:
// the container hears "connecting", then "canceled", and nothing after it, of a page and of an
// object.
TEST_F(PageThreads, AStatusTakenBeforeACancelIsNeverPostedAfterIt)
{
    const test::PagePtr page = NewPage();
    EXPECT_EQ(CancelWhileAPostWaits<CPageLoadJob>(*page, WM_PAGE_STATUS), "1 6");

    const std::unique_ptr<CEmbeddedObject, test::LoadableRelease> object(
        new CEmbeddedObject(&owner));
    EXPECT_EQ(CancelWhileAPostWaits<CObjectLoadJob>(*object, WM_OBJECT_STATUS), "1 6");
}

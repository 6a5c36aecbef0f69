#pragma once

#include "control/load/host/CPageLayout.h"
#include "control/load/host/PageMessages.h"
#include "control/load/jobs/CPageLoadJob.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CObjectManager.h"
#include "control/load/tests/LoadJobTesting.h"
#include "control/parser/tests/FakeFontCache.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IFont.h"
#include "platform/win/Mailbox.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace marvik::test {

// The parser tables, loaded once through the resource registry as the first control window does.
inline const HtmlTableSet& SharedTables()
{
    static const HtmlTableSet tables = loadHtmlTables();
    return tables;
}

// A page's layout that records what the page asks of it.
class RecordingLayout final : public CPageLayout {
public:
    explicit RecordingLayout(std::vector<std::string>& calls)
        : m_calls(calls)
    {
    }

    void ClearLayoutState() override { m_calls.push_back("clear layout"); }
    void Relayout() override { m_calls.push_back("relayout"); }
    void UpdateIfDirty() override { m_calls.push_back("update"); }
    void StartAnimations() override { m_calls.push_back("animate"); }
    void StopAnimations() override { m_calls.push_back("stop animations"); }
    void EndDragSelection() override { m_calls.push_back("end drag"); }
    void ScrollToPendingAnchor() override { m_calls.push_back("scroll to anchor"); }

private:
    std::vector<std::string>& m_calls;
};

// The control and frame as a page sees them: the HTTP test host's request settings and cookie jar,
// page settings, a mailbox, the fake fonts, the shared tables and a closing flag; the object
// manager with the settings it reads, the current page and the container's answer to each picture;
// the bevel colours and font the placeholder pictures are drawn with;
// and every navigation, view and layout call, in order. Window-thread calls check that they come
// from the thread that made the owner: a worker must never reach its page's owner.
class RecordingOwner : public HttpPageHost {
public:
    struct Navigation {
        std::string url;
        unsigned flags;
        ObjectHandle handle;
    };

    CPageSettings pageSettings;
    std::shared_ptr<testing::FakeFontCache> fonts = std::make_shared<testing::FakeFontCache>();
    std::shared_ptr<platform::win::Mailbox> mailbox;
    std::shared_ptr<std::atomic<bool>> closing = std::make_shared<std::atomic<bool>>(false);
    bool pendingPage = false;
    std::vector<Navigation> navigations;
    std::vector<std::string> calls;
    int maxSockets = 12;
    int loadImages = 1;
    int imageCacheKB = 64;
    CHtmlPage* currentPage = nullptr; // not held: the test clears it before letting the page go
    // The container's answer to a picture about to load: false vetoes, and the URL may be changed.
    // Every URL asked about is kept.
    std::function<bool(std::string&)> answerImage;
    std::vector<std::string> imagesAsked;
    std::uint32_t bevelColorDark = DefaultBevelColorDark;
    std::uint32_t bevelColorLight = DefaultBevelColorLight;
    platform::com::ComPtr<platform::com::IFont> controlFont;
    const std::thread::id windowThread = std::this_thread::get_id();
    mutable std::atomic<int> offThread { 0 }; // owner calls from another thread

    std::shared_ptr<platform::win::Mailbox> GetMailbox() const override { return mailbox; }
    CPageSettings GetPageSettings() const override
    {
        Note();
        return pageSettings;
    }
    std::shared_ptr<IFontCache> GetFontCache() const override
    {
        Note();
        return fonts;
    }
    HtmlTableSet GetHtmlTables() const override
    {
        Note();
        return SharedTables();
    }
    std::shared_ptr<const std::atomic<bool>> GetClosingFlag() const override { return closing; }
    bool HasPendingPage() const override
    {
        Note();
        return pendingPage;
    }
    CHtmlPage* ParseAndNavigate(const std::string& url, unsigned flags, ObjectHandle handle,
        const std::string&, const std::string&, const std::string&, const NavOrigin&) override
    {
        Note();
        navigations.push_back({ url, flags, handle });
        return nullptr;
    }
    std::unique_ptr<CPageLayout> CreatePageLayout(CHtmlPage&) override
    {
        Note();
        return std::make_unique<RecordingLayout>(calls);
    }
    void ShowView(bool show) override
    {
        Note();
        calls.push_back(show ? "show" : "hide");
    }
    void InvalidateView() override
    {
        Note();
        calls.push_back("invalidate");
    }
    CObjectManager* GetObjectManager() override
    {
        Note();
        return &objects;
    }
    int GetMaxSockets() const override
    {
        Note();
        return maxSockets;
    }
    int GetLoadImages() const override
    {
        Note();
        return loadImages;
    }
    int GetImageCacheKB() const override
    {
        Note();
        return imageCacheKB;
    }
    bool NotifyDoGetImage(std::string& url) override
    {
        Note();
        imagesAsked.push_back(url);
        return answerImage ? answerImage(url) : true;
    }
    CHtmlPage* GetCurrentPage() override
    {
        Note();
        return currentPage;
    }
    std::uint32_t GetBevelColorDark() const override
    {
        Note();
        return bevelColorDark;
    }
    std::uint32_t GetBevelColorLight() const override
    {
        Note();
        return bevelColorLight;
    }
    platform::com::IFont* GetControlFont() const override
    {
        Note();
        return controlFont.get();
    }

    // Last, so that it goes first, while what it asks of the owner is still there.
    CObjectManager objects { this };

private:
    void Note() const
    {
        if (std::this_thread::get_id() != windowThread)
            ++offThread;
    }
};

using PagePtr = std::unique_ptr<CHtmlPage, LoadableRelease>;

// Pages loaded through real load jobs from files and the scripted server, or from inline text on
// this thread, with what they post kept by a recording seam.
class PageTest : public HttpTest {
protected:
    RecordingSeam seam;
    QObject window;
    RecordingOwner owner;

    void SetUp() override
    {
        HttpTest::SetUp();
        owner.mailbox = std::make_shared<platform::win::Mailbox>(&window);
    }
    void TearDown() override
    {
        owner.currentPage = nullptr;
        // What is still posted lets go of its pages before their owner goes.
        seam.Take();
        HttpTest::TearDown();
    }

    PagePtr NewPage() { return PagePtr(new CHtmlPage(&owner)); }

    // Starts the page's load job for url, as the page manager does.
    CWorkerThread* Start(CHtmlPage& page, const std::string& url)
    {
        auto* job = new CPageLoadJob(CUrl(url), page, &owner);
        page.SetJob(job);
        job->Start();
        return job;
    }
    // A page loaded from url by its job; the job has ended.
    PagePtr LoadUrl(const std::string& url)
    {
        PagePtr page = NewPage();
        CWorkerThread* job = Start(*page, url);
        EXPECT_TRUE(eventually([job] { return job->GetExitCode() != CWorkerThread::StillActive; }))
            << url;
        return page;
    }
    // A page made from inline text with the base URL, parsed on this thread.
    PagePtr LoadInline(
        const std::string& html, const std::string& base = "http://web.test/page.htm")
    {
        PagePtr page = NewPage();
        CUrl url(base);
        url.query = html;
        url.flags |= CUrl::FlagInlineText;
        const UrlSourcePtr source = CreateUrlSource(url, &owner);
        page->SetUrl(url);
        source->Open(false);
        page->Load(*source);
        return page;
    }

    // What the pages posted so far: each status, "loaded" for a page handed back. Every post
    // carries a reference to its page, which goes with the event.
    std::string Posted()
    {
        std::string posted;
        for (const auto& event : seam.Take()) {
            EXPECT_NE(event->payload<CHtmlPage>(), nullptr);
            posted += posted.empty() ? "" : " ";
            if (event->message() == WM_PAGE_STATUS)
                posted += std::to_string(static_cast<int>(event->wParam()));
            else if (event->message() == WM_FRAME_LOADED)
                posted += "loaded";
            else
                posted += "?";
        }
        return posted;
    }
};

} // namespace marvik::test

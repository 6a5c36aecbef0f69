#pragma once

#include "control/load/host/NavigateRequest.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CVisitedUrls.h"
#include "control/load/tests/LayoutTesting.h"
#include "control/parser/HtmlTables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The page cache of a control in its tests: pages made with real frames and views offscreen,
// loaded from the scripted server, from files, inline text and the internal pages; polls run by
// hand.
namespace marvik::test {

using testsupport::HttpStep;

// The control as its page manager sees it: the layout tests' owner whose page cache, object
// manager, frame loads and current page are the manager's. With probe set, every page counts
// itself in the live probe from its reset to its deletion (in place of the real layout).
class ManagerOwner : public LayoutOwner {
public:
    int maxPageLoads = 12;
    bool probe = false;
    // The control's field windows; none unless a test sets it.
    IFormFieldWindowFactory* fieldWindows = nullptr;
    const std::thread::id windowThread = std::this_thread::get_id();

    // BeforeNavigate as the container sees it: each request logged as it came, then handed to the
    // script, which may rewrite it or cancel.
    std::vector<NavigateRequest> beforeNavigate;
    std::function<void(NavigateRequest&)> onBeforeNavigate;
    CVisitedUrls visited;
    // Set: the pages' navigations go through the control's navigation part.
    CNavigation* navigation = nullptr;

    void FireBeforeNavigate(NavigateRequest& request) override
    {
        beforeNavigate.push_back(request);
        if (onBeforeNavigate)
            onBeforeNavigate(request);
    }
    CVisitedUrls* GetVisitedUrls() override { return &visited; }
    // The control's DownloadDir.
    std::string downloadDir;
    std::string GetDownloadDir() const override { return downloadDir; }
    // The other navigation events, each logged as "PageShowing <url> <status page>" or
    // "FocusPageChange <url>", with a script run after PageShowing.
    std::vector<std::string> events;
    std::function<void()> onPageShowing;
    int animationControl = 1;
    void FirePageShowing(std::string& url, bool statusPage) override
    {
        events.push_back("PageShowing " + url + (statusPage ? " 1" : " 0"));
        if (onPageShowing)
            onPageShowing();
    }
    void FireFocusPageChange(std::string& url, ObjectHandle) override
    {
        events.push_back("FocusPageChange " + url);
    }
    // DoGetImage: the container's answer, an empty URL leaving the one asked.
    std::string imageAnswer;
    bool imageCancel = false;
    void FireDoGetImage(std::string& url, bool& cancel) override
    {
        events.push_back("DoGetImage " + url);
        if (!imageAnswer.empty())
            url = imageAnswer;
        cancel = imageCancel;
    }
    // The control's ReloadIncludesObjects.
    bool reloadObjects = true;
    bool GetReloadIncludesObjects() const override { return reloadObjects; }
    int GetAnimationControl() const override { return animationControl; }
    void SetAnimationControl(int value) override { animationControl = value; }

    // Run on the window thread each time a shown page's poll asks for the fonts.
    std::function<void()> duringPoll;

    int GetMaxPageLoads() const override { return maxPageLoads; }
    IFormFieldWindowFactory* GetFieldWindowFactory() override { return fieldWindows; }
    std::shared_ptr<IFontCache> GetFontCache() const override
    {
        if (duringPoll && std::this_thread::get_id() == windowThread)
            duringPoll();
        return LayoutOwner::GetFontCache();
    }
    CObjectManager* GetObjectManager() override { return &manager.GetObjectManager(); }
    CHtmlPage* GetCurrentPage() override { return manager.GetTopPage(); }
    // The frameset loads: into the view of the page of the handle, else into the cache.
    CHtmlPage* ParseAndNavigate(const std::string& url, unsigned flags, ObjectHandle handle,
        const std::string& target, const std::string& post, const std::string& headers,
        const NavOrigin& origin) override
    {
        navigations.push_back({ url, flags, handle });
        if (navigation)
            return navigation->ParseAndNavigate(url, flags, handle, target, post, headers, origin);
        if (!(flags & NavFrameSetLoad))
            return manager.LoadPage(CUrl(url), !(flags & NavDontMakeCurrent));
        auto* context = static_cast<CHtmlPage*>(manager.GetPageByHandle(handle, false));
        CPageView* view = context && context->GetFrame() ? context->GetFrame()->GetView() : nullptr;
        return view ? manager.LoadPageInto(*view, CUrl(url), false) : nullptr;
    }
    CHtmlPage* LoadPageInto(CPageView& parentView, const std::string& url, bool hidden) override
    {
        return manager.LoadPageInto(parentView, CUrl(url), hidden);
    }
    std::unique_ptr<CPageLayout> CreatePageLayout(CHtmlPage& page) override
    {
        if (probe)
            return std::make_unique<ProbeLayout>(live);
        return LayoutOwner::CreatePageLayout(page);
    }

    // Last, so that it goes first, while what it asks of the owner is still there.
    CPageManager manager { this };
};

class PageManagerTest : public HttpTest {
protected:
    RecordingSeam seam;
    QObject mailboxTarget;
    ManagerOwner owner;
    CPageManager& manager = owner.manager;
    std::int64_t now = 1000;

    void SetUp() override
    {
        HttpTest::SetUp();
        registerHtmlTables();
        registerInternalPages();
        owner.mailbox = std::make_shared<platform::win::Mailbox>(&mailboxTarget);
        manager.GetObjectManager().SetSleeper([](std::chrono::milliseconds) {});
        // Every use is a second later than the one before.
        manager.GetObjectManager().SetClock([this] { return now++; });
    }
    void TearDown() override
    {
        manager.CancelAll();
        EXPECT_TRUE(eventually([this] {
            manager.PollLoads();
            return manager.CountRunning() == 0 && manager.GetObjectManager().CountRunning() == 0;
        }));
        seam.Take();
        manager.RemoveAll();
        EXPECT_TRUE(eventually([this] {
            manager.PurgeReleased();
            return manager.GetPendingReleaseCount() == 0;
        }));
        QApplication::processEvents();
        HttpTest::TearDown();
    }

    std::string Serve(
        const std::string& path, const std::string& body, const std::string& type = "text/html")
    {
        server.setScript(path, { HttpStep::send(Answer(type, body)) });
        return At("web.test", path);
    }
    // The targets the server was asked for, in order.
    std::vector<std::string> Requested() const
    {
        std::vector<std::string> targets;
        for (const auto& request : server.requests())
            targets.push_back(request.target);
        return targets;
    }
    // Polls until the page's load is over and its job let go of.
    bool PollUntilLoaded(CHtmlPage& page)
    {
        return eventually([&] {
            manager.PollLoads();
            return !page.GetJob() && !page.IsWaiting()
                && (page.GetState() == StateDone || page.GetState() == StateFailed);
        });
    }
    static CUrl Inline(const std::string& html, const std::string& base)
    {
        CUrl url(base);
        url.query = html;
        url.flags |= CUrl::FlagInlineText;
        return url;
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const auto& [key, page] : manager.GetEntries())
            keys.push_back(key);
        return keys;
    }
    // The statuses the pages posted, in order.
    std::vector<int> Statuses()
    {
        std::vector<int> statuses;
        for (const auto& event : seam.Take()) {
            if (event->message() == WM_PAGE_STATUS)
                statuses.push_back(static_cast<int>(event->wParam()));
        }
        return statuses;
    }
};

} // namespace marvik::test

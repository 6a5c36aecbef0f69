#pragma once

#include "control/load/net/InternalPages.h"
#include "control/load/page/CPageLayoutDriver.h"
#include "control/load/tests/FrameTesting.h"
#include "control/load/tests/ObjectTesting.h"
#include "control/render/CDisplayList.h"
#include "control/render/media/CMediaPlayerFactory.h"
#include "control/render/media/testing/CRecordingMediaBackend.h"
#include "platform/win/testing/ManualClock.h"

#include <QPaintEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The control as the layout driving of its pages sees it: the frame tests' owner with the real
// layout driver in every page, a media player factory over a recording backend, and an injected
// tick clock; pages parsed at once from the owner's table of URLs, or loaded from the scripted
// server, laid out in real views; polls and ticks driven by hand.
namespace marvik::test {

class LayoutOwner : public FrameOwner {
public:
    std::shared_ptr<testing::CRecordingMediaBackend> backend
        = std::make_shared<testing::CRecordingMediaBackend>();
    CMediaPlayerFactory factory { backend };
    // Null: the page host's own answer, no factory, as a host without a control gives.
    IMediaPlayerFactory* players = &factory;

    std::unique_ptr<CPageLayout> CreatePageLayout(CHtmlPage& page) override
    {
        return std::make_unique<CPageLayoutDriver>(page);
    }
    IMediaPlayerFactory* GetMediaPlayerFactory() override
    {
        return players ? players : CPageHost::GetMediaPlayerFactory();
    }
};

class LayoutTest : public HttpTest {
protected:
    RecordingSeam seam;
    QObject mailboxTarget;
    std::optional<platform::win::ManualClock> clock;
    LayoutOwner owner;

    void SetUp() override
    {
        HttpTest::SetUp();
        registerInternalPages();
        clock.emplace(platform::win::tickCount());
        owner.mailbox = std::make_shared<platform::win::Mailbox>(&mailboxTarget);
        owner.objects.SetSleeper([](std::chrono::milliseconds) {});
        // Views paint at once (updateNow) only in a window that has been exposed.
        ASSERT_TRUE(eventually([this] {
            QApplication::processEvents();
            const QWindow* window = owner.window->windowHandle();
            return window && window->isExposed();
        }));
    }
    void TearDown() override
    {
        owner.objects.CancelAll();
        EXPECT_TRUE(eventually([this] {
            owner.objects.PollJobs();
            return owner.objects.CountRunning() == 0;
        }));
        owner.current = nullptr;
        // What is still posted holds pages: it goes first, so that the pages go with the cache.
        seam.Take();
        owner.ReleaseAll();
        owner.objects.RemoveAll();
        // Players go after their windows, on the event loop.
        QApplication::processEvents();
        HttpTest::TearDown();
    }

    static CPageLayoutDriver& Driver(CHtmlPage& page)
    {
        return static_cast<CPageLayoutDriver&>(page.GetLayout());
    }
    static CPageView& View(CHtmlPage& page) { return *page.GetFrame()->GetView(); }
    static int Passes(CHtmlPage& page) { return Driver(page).GetPassCount(); }

    // One tick of the control's timer for a shown page: the loads polled, then the page's poll
    // and its layout.
    void Tick(CHtmlPage& page)
    {
        owner.objects.PollJobs();
        page.RefreshFontCache();
        page.GetLayout().NeedsRelayout();
        page.GetLayout().UpdateObjects();
        page.CountLoadingFrames();
        page.GetLayout().UpdateIfDirty();
    }
    // Ticks until every object the page asked for has loaded and its job is let go of.
    bool TickUntilObjectsLoaded(CHtmlPage& page)
    {
        return eventually([&] {
            Tick(page);
            for (const std::string& url : page.GetObjectUrls()) {
                const CEmbeddedObject* object = owner.objects.FindObject(url);
                if (object && (!object->IsLoadOver() || object->GetJob()))
                    return false;
            }
            return true;
        });
    }
    // Serves the bytes at the path of web.test and gives the URL for it.
    std::string Serve(const std::string& path, const std::string& type, const std::string& body)
    {
        server.setScript(path, { testsupport::HttpStep::send(Answer(type, body)) });
        return At("web.test", path);
    }
    // The top page for the HTML, under a URL of the scripted server, shown at 600 x 400.
    CHtmlPage* Show(const std::string& html, const std::string& path = "/page.htm")
    {
        const std::string url = At("web.test", path);
        owner.html[url] = html;
        CHtmlPage* page = owner.Top(url);
        owner.current = page;
        return page;
    }
    // What the pages posted: "status N" and "progress N handle".
    std::vector<std::string> Posted()
    {
        std::vector<std::string> posted;
        for (const auto& event : seam.Take()) {
            if (event->message() == WM_PAGE_STATUS)
                posted.push_back("status " + std::to_string(static_cast<int>(event->wParam())));
            else if (event->message() == WM_PAGE_PROGRESS)
                posted.push_back("progress " + std::to_string(static_cast<int>(event->wParam()))
                    + " " + std::to_string(event->lParam()));
        }
        return posted;
    }
};

} // namespace marvik::test

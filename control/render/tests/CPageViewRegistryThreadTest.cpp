// The view registry is read by the mouse hook of any thread while the window thread makes and
// destroys views. Built also under ThreadSanitizer.
#include "control/render/CPageView.h"
#include "control/render/ILayoutHost.h"
#include "platform/win/Dc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace marvik;

namespace {

// A frame with no page.
class EmptyHost final : public ILayoutHost {
public:
    ILayoutPage* GetLayoutPage() override { return nullptr; }
    platform::win::Size GetClientSize() override { return { 100, 100 }; }
    std::unique_ptr<platform::win::Dc> CreateMeasuringDc() override { return nullptr; }
    int GetMarginHorizontal() override { return 0; }
    int GetMarginVertical() override { return 0; }
};

TEST(PageViewRegistryThreads, AnotherThreadReadsTheRegistryWhileViewsComeAndGo)
{
    const int before = CPageView::RegisteredCount();
    const std::thread::id windowThread = std::this_thread::get_id();
    EmptyHost host;
    std::atomic<bool> done { false };
    std::latch started(1);
    int seenMost = 0;
    std::thread reader([&] {
        started.count_down();
        do {
            const int count = CPageView::RegisteredCount();
            seenMost = std::max(seenMost, count);
            // Only the window thread's views, none of the reader's.
            EXPECT_TRUE(CPageView::RegisteredViews(std::this_thread::get_id()).empty());
            EXPECT_LE(CPageView::RegisteredViews(windowThread).size(), 3u + before);
        } while (!done.load());
    });
    started.wait();
    for (int round = 0; round < 50; ++round) {
        std::vector<std::unique_ptr<CPageView>> views;
        for (int i = 0; i < 3; ++i)
            views.push_back(std::make_unique<CPageView>(host));
        ASSERT_EQ(CPageView::RegisteredCount(), before + 3);
        views[1]->destroyWindow();
        views[1].release(); // deleted by its destroy
        EXPECT_EQ(CPageView::RegisteredCount(), before + 2);
    }
    done = true;
    reader.join();
    EXPECT_EQ(CPageView::RegisteredCount(), before);
    EXPECT_LE(seenMost, before + 3);
}

} // namespace

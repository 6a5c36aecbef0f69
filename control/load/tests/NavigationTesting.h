#pragma once

#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/load/tests/PageManagerTesting.h"
#include "platform/base/FileUrl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The control's navigation part over the real page cache, as its tests drive it: files in a folder
// of the test's own, the recording owner's events, and framesets from files shown in real views.
namespace marvik::test {

class NavigationTest : public PageManagerTest {
protected:
    std::filesystem::path dir;
    // Declared after the fixture's owner, so that it lets go of its pages before the cache goes.
    std::unique_ptr<CNavigation> nav;

    void SetUp() override
    {
        PageManagerTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("navigation-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        nav = std::make_unique<CNavigation>(owner, manager);
    }
    void TearDown() override
    {
        nav.reset();
        PageManagerTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string File(const std::string& name, const std::string& html)
    {
        std::ofstream(dir / name) << html;
        return platform::base::fileUrlFromPath((dir / name).string());
    }
    // The page switch of the control's timer, as far as navigation needs it: the loads polled, a
    // pending page shown once it has content or its load is over, and the top page shown again
    // (itself, or the status page built anew) when the status page stands in for it and its load
    // status moved on. As on the timer, the title follows: a page may be shown before its parse
    // reaches the title.
    void SwitchPages()
    {
        switchPage();
        nav->RefreshTitle();
    }
    void switchPage()
    {
        manager.PollLoads();
        CHtmlPage* pending = nav->pendingPage();
        const bool over = pending && !pending->GetJob() && !pending->IsWaiting()
            && pending->GetState() >= StateDone;
        if (pending && (pending->GetBytesLoaded() > 0 || over)) {
            nav->ShowPage(pending);
            return;
        }
        CHtmlPage* top = manager.GetTopPage();
        CHtmlPage* current = nav->currentPage();
        // The status page gives way when its page's status moved on, or when that page got
        // content after the status page was built (a first page shown before it had any).
        const bool replaced = top && current && current != top && current->IsStatusPage()
            && (current->GetLoadStatus() != top->GetLoadStatus()
                || (!top->NeedsStatusPage() && !top->HasFailed()
                    && top->GetDisplayRole() != CHtmlPage::RoleHiddenLoad));
        if (replaced)
            nav->ShowPage(top);
    }
    static std::string FullText(const CHtmlPage* page)
    {
        return page->GetUrl().GetUrlString(false, true, true);
    }
    // The flags of every BeforeNavigate so far, then the log emptied.
    std::vector<unsigned> SeenFlags()
    {
        std::vector<unsigned> flags;
        for (const auto& request : owner.beforeNavigate)
            flags.push_back(request.flags);
        owner.beforeNavigate.clear();
        return flags;
    }
};

// A nested frameset from files: "left" beside "right", which holds the frameset of "a" above "b".
class NavigationFramesTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        owner.navigation = nav.get();
    }
    void TearDown() override
    {
        owner.navigation = nullptr;
        NavigationTest::TearDown();
    }
    // Writes the frameset's files under a folder of their own and shows it, polled until every
    // frame page is loaded; the top page.
    CHtmlPage* ShowFrameset(const std::string& folder)
    {
        std::filesystem::create_directories(dir / folder);
        auto write = [&](const std::string& name, const std::string& html) {
            std::ofstream(dir / folder / name) << html;
        };
        write("top.htm",
            "<FRAMESET COLS=\"50%,50%\"><FRAME NAME=left SRC=left.htm>"
            "<FRAME NAME=right SRC=inner.htm></FRAMESET>");
        write("inner.htm",
            "<FRAMESET ROWS=\"50%,50%\"><FRAME NAME=a SRC=a.htm><FRAME NAME=b SRC=b.htm>"
            "</FRAMESET>");
        for (const char* name : { "left", "a", "b" })
            write(std::string(name) + ".htm", std::string("<P>") + name);
        const std::string url
            = platform::base::fileUrlFromPath((dir / folder / "top.htm").string());
        if (nav->Navigate(url, 0, 0, "", "", "") != 0)
            return nullptr;
        const bool loaded = eventually([&] {
            SwitchPages();
            // Until the new frameset replaces the one shown before.
            CHtmlPage* top = nav->currentPage();
            if (!top || FullText(top) != url)
                return false;
            top->SetRect({ 0, 0, 600, 400 });
            top->GetLayout().UpdateIfDirty();
            for (const char* name : { "left", "right", "a", "b" }) {
                CHtmlPage* page = FramePage(name);
                if (!page || page->GetState() != StateDone)
                    return false;
                page->GetLayout().UpdateIfDirty();
            }
            return true;
        });
        return loaded ? nav->currentPage() : nullptr;
    }
    CHtmlPage* FramePage(const std::string& name) const
    {
        CHtmlPage* top = nav->currentPage();
        CPageFrame* frame = top ? top->FindFrameByName(name, false) : nullptr;
        return frame ? frame->GetPage() : nullptr;
    }
    static std::string Name(const CHtmlPage* page)
    {
        return page ? std::filesystem::path(page->GetUrl().path).filename().string() : "";
    }
};

} // namespace marvik::test

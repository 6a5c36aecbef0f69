#pragma once

#include "control/document/CFormField.h"
#include "control/document/CFrameElement.h"
#include "control/load/host/CPageLayout.h"
#include "control/load/host/NavFlags.h"
#include "control/load/host/PageMessages.h"
#include "control/load/jobs/CPageLoadJob.h"
#include "control/load/net/CMemorySource.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CObjectManager.h"
#include "control/load/page/CPageFrame.h"
#include "control/load/tests/LoadJobTesting.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "platform/win/Dc.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Window.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The control as frames see it, for the frame tests: a control window shown offscreen, real
// fonts, the parser tables, and a page manager of its own that makes every page through a
// CPageFrame, from a table of URL to HTML text parsed at once, as pages that wait until the test
// finishes them, or by real load jobs from the scripted server.
namespace marvik::test {

// How many pages and views live now. Pages are counted by the layout each owns from its reset to
// its deletion, which may happen on a worker.
struct LiveProbe {
    std::atomic<int> pages { 0 };
    std::atomic<int> views { 0 };
};

class ProbeLayout final : public CPageLayout {
public:
    explicit ProbeLayout(LiveProbe& probe)
        : m_probe(probe)
    {
        ++m_probe.pages;
    }
    ~ProbeLayout() override { --m_probe.pages; }

private:
    LiveProbe& m_probe;
};

class FrameOwner : public HttpPageHost {
public:
    struct Navigation {
        std::string url;
        unsigned flags;
        ObjectHandle handle;
        bool operator==(const Navigation&) const = default;
    };

    FrameOwner()
    {
        window = new platform::win::Window();
        window->resize(800, 600);
        window->show();
    }
    ~FrameOwner() override { delete window.data(); }

    // Pages parsed at once by their URL; URLs in waiting are made but loaded only by Finish; URLs
    // for which startJob answers true are loaded by it.
    std::map<std::string, std::string> html;
    std::set<std::string> waiting;
    std::function<bool(CHtmlPage&, const std::string&)> startJob;
    std::vector<Navigation> navigations;
    // The page cache: one reference to each page made, in the order they were made.
    std::vector<CHtmlPage*> pages;
    LiveProbe live;
    CPageSettings settings;
    std::shared_ptr<platform::win::Mailbox> mailbox;
    std::shared_ptr<std::atomic<bool>> closing = std::make_shared<std::atomic<bool>>(false);
    QPointer<platform::win::Window> window;
    testing::FontCachePtr fonts = testing::NewLayoutFonts();

    std::shared_ptr<platform::win::Mailbox> GetMailbox() const override { return mailbox; }
    CPageSettings GetPageSettings() const override { return settings; }
    std::shared_ptr<IFontCache> GetFontCache() const override
    {
        fonts->BeginUse();
        return std::shared_ptr<IFontCache>(
            fonts.get(), [](IFontCache* cache) { static_cast<CFontCache*>(cache)->EndUse(); });
    }
    HtmlTableSet GetHtmlTables() const override
    {
        static const HtmlTableSet tables = loadHtmlTables();
        return tables;
    }
    std::shared_ptr<const std::atomic<bool>> GetClosingFlag() const override { return closing; }
    QWidget* GetControlWindow() const override { return window.data(); }
    std::unique_ptr<CPageLayout> CreatePageLayout(CHtmlPage&) override
    {
        return std::make_unique<ProbeLayout>(live);
    }
    CObjectManager* GetObjectManager() override { return &objects; }
    CHtmlPage* GetCurrentPage() override { return current; }
    CHtmlPage* current = nullptr; // not held

    // The frameset loads: into the view of the page of the handle, else into the cache.
    CHtmlPage* ParseAndNavigate(const std::string& url, unsigned flags, ObjectHandle handle,
        const std::string&, const std::string&, const std::string&, const NavOrigin&) override
    {
        navigations.push_back({ url, flags, handle });
        if (!(flags & NavFrameSetLoad))
            return Make(url);
        CHtmlPage* context = ByHandle(handle);
        CPageView* view = context && context->GetFrame() ? context->GetFrame()->GetView() : nullptr;
        return view ? LoadPageInto(*view, url, false) : nullptr;
    }
    CHtmlPage* LoadPageInto(CPageView& parentView, const std::string& url, bool) override
    {
        CHtmlPage* page = Make(url);
        page->GetFrame()->AttachToParentWindow(parentView);
        page->SetDisplayRole(CHtmlPage::RoleShown);
        return page;
    }

    // A new page for the URL in the cache, loaded as the tables say.
    CHtmlPage* Make(const std::string& url)
    {
        auto* frame = new CPageFrame(*this, CUrl(url));
        ++live.views;
        QObject::connect(frame->GetView(), &QObject::destroyed, [this] { --live.views; });
        CHtmlPage* page = frame->GetPage();
        pages.push_back(page);
        if (!waiting.count(url))
            Fill(*page, url);
        return page;
    }
    // The top page: made, shown in the control window at 600 x 400.
    CHtmlPage* Top(const std::string& url)
    {
        CHtmlPage* page = Make(url);
        page->SetRect({ 0, 0, 600, 400 });
        page->SetDisplayRole(CHtmlPage::RoleShown);
        return page;
    }
    // Loads a waiting page now.
    void Finish(const std::string& url)
    {
        waiting.erase(url);
        for (CHtmlPage* page : pages) {
            if (page->GetUrl().GetUrlString(false, true, true) == url
                && page->GetState() == StateConnecting)
                Fill(*page, url);
        }
    }
    CHtmlPage* ByHandle(ObjectHandle handle) const
    {
        for (CHtmlPage* page : pages) {
            if (page->GetHandle() == handle)
                return page;
        }
        return nullptr;
    }
    CHtmlPage* ByUrl(const std::string& url) const
    {
        CHtmlPage* found = nullptr;
        for (CHtmlPage* page : pages) {
            if (page->GetUrl().GetUrlString(false, true, true) == url)
                found = page;
        }
        return found;
    }
    // As the page cache lets go of its pages: each is cancelled, lets go of its content and of
    // the cache's reference, in the order given.
    void ReleaseAll(bool newestFirst = false)
    {
        std::vector<CHtmlPage*> all = std::exchange(pages, {});
        if (newestFirst)
            std::reverse(all.begin(), all.end());
        for (CHtmlPage* page : all) {
            page->Cancel();
            page->ReleaseContent();
            page->Release();
        }
    }

    // Last, so that it goes first, while what it asks of the owner is still there.
    CObjectManager objects { this };

private:
    void Fill(CHtmlPage& page, const std::string& url)
    {
        if (startJob && startJob(page, url))
            return;
        const auto text = html.find(url);
        const UrlSourcePtr source(new CMemorySource(
            CUrl(url), page.GetFrame(), text == html.end() ? std::string() : text->second));
        source->Open(false);
        page.Load(*source);
    }
};

// Lays the page out in its frame's view as a layout pass does, requests a frameset's frames
// after it, places the frames' windows, and does the same in every frame page.
inline void LayOut(CHtmlPage& page)
{
    CPageFrame* frame = page.GetFrame();
    CPageView* view = frame->GetView();
    view->RecalcLayoutSize();
    {
        const std::unique_ptr<platform::win::Dc> dc = frame->CreateMeasuringDc();
        CFlowLayout layout;
        layout.Begin(*frame, *dc);
        layout.Layout();
    }
    view->RecalcLayoutSize();
    view->UpdateScrollInfo();
    if (page.IsFrameset())
        page.LoadFramesAndObjects();
    view->PlaceWindows(page, page.GetScrollPosition());
    for (CPageFrame* child : page.GetFramePages()) {
        if (child->GetPage())
            LayOut(*child->GetPage());
    }
}

// Recounts the frames loading of the frame pages first, then of the page, as polls do over
// their ticks; the page's count.
inline int Recount(CHtmlPage& page)
{
    for (CPageFrame* child : page.GetFramePages()) {
        if (child->GetPage())
            Recount(*child->GetPage());
    }
    return page.CountLoadingFrames();
}

// The indexes of the document's FRAME elements, in order.
inline std::vector<int> FrameIndexes(const CHtmlPage& page)
{
    std::vector<int> indexes;
    const int last = page.GetDocument().GetLastIndex();
    for (int i = 0; i <= last; ++i) {
        if (page.FrameElementAt(i))
            indexes.push_back(i);
    }
    return indexes;
}

// The nth form field of the name on the page (radio buttons share theirs); null when none.
inline CFormField* NthField(CHtmlPage& page, const std::string& name, int nth)
{
    CDocumentStore& document = page.GetDocument();
    for (int i = 0; i <= document.GetLastIndex(); ++i) {
        auto* field = dynamic_cast<CFormField*>(document.GetAt(i));
        if (field && field->name == name && nth-- == 0)
            return field;
    }
    return nullptr;
}
inline CFormField* Field(CHtmlPage& page, const std::string& name)
{
    return NthField(page, name, 0);
}

// The rectangle of the first display item of link text, in document coordinates.
inline platform::base::Rect LinkItem(CHtmlPage& page)
{
    const CDisplayList& list = *page.GetDisplayList();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CHtmlElement* element = page.GetDocument().GetAt(list.GetAt(i)->element);
        const platform::base::Rect& rect = list.GetAt(i)->rect;
        if (element && element->HasStyle(StyleInLink) && element->kind != KindAnchor
            && rect.right > rect.left && rect.bottom > rect.top)
            return rect;
    }
    return {};
}

// What a view painted: the region of each paint event, in order.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* view) { view->installEventFilter(this); }
    std::vector<QRegion> paints;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

} // namespace marvik::test

#pragma once

#include "control/document/tests/RecordingDoubles.h"
#include "control/render/CDisplayList.h"
#include "control/render/ILayoutPage.h"
#include "control/render/tests/FlowLayoutTesting.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Pages with pictures and form fields for layout tests: a page whose embedded objects the test
// chooses, and a frame with a view, field windows that record what they are made with, the
// control's font and its zoom.
namespace marvik::testing {

// A loaded page as layout reaches it, with embedded objects of the test's choosing: a picture of
// a given size for each URL in pictures, the failed placeholder for the URLs in failed, and the
// loading placeholder for every other URL (the empty one too). Both placeholders are 20 x 20. The
// URLs registered with it are kept in order; everything else is the page's.
class RecordingLayoutPage : public ILayoutPage {
public:
    static constexpr platform::win::Size PlaceholderSize { 20, 20 };

    explicit RecordingLayoutPage(CHtmlPage& page)
        : m_page(page)
    {
    }

    CDocumentStore& GetDocument() override { return m_page.GetDocument(); }
    CFontCache* UseFontCache() override { return m_page.UseFontCache(); }
    void AddUse() override { m_page.AddUse(); }
    void ReleaseUse() override { m_page.ReleaseUse(); }
    CDisplayList* GetDisplayList() override { return m_page.GetDisplayList(); }
    std::unique_ptr<CDisplayList> ReplaceDisplayList(std::unique_ptr<CDisplayList> list) override
    {
        return m_page.ReplaceDisplayList(std::move(list));
    }
    bool HasLoadEnded() const override { return m_page.HasLoadEnded(); }
    void SetDocumentComplete(bool on) override { m_page.SetDocumentComplete(on); }
    void SetLaidOutCompletely(bool on) override { m_page.SetLaidOutCompletely(on); }
    PageColours GetPageColours() const override { return m_page.GetPageColours(); }
    std::string ResolveUrl(const std::string& text) const override
    {
        return m_page.ResolveUrl(text);
    }
    // The page's visited-link colour for the URLs in visited, its link colour for the others.
    // Recorded in posted as "PageActivate".
    void PostPageActivate() override { posted.push_back("PageActivate"); }
    platform::win::Point GetScrollPosition() const override { return m_page.GetScrollPosition(); }
    void SetScrollPosition(platform::win::Point position) override
    {
        m_page.SetScrollPosition(position);
    }
    void NoteViewSize(platform::win::Size size) override { m_page.NoteViewSize(size); }
    int GetVScrollMax() override { return m_page.GetVScrollMax(); }
    int GetHScrollMax() override { return m_page.GetHScrollMax(); }
    bool IsFrameset() const override { return m_page.IsFrameset(); }
    void ResetVisibleItems() override { m_page.ResetVisibleItems(); }
    void NoteVisibleItem(const CDisplayItem& item, const platform::base::Rect& rect) override
    {
        noted.push_back(rect);
        m_page.NoteVisibleItem(item, rect);
    }
    int OnFormControlCommand(int controlId, int code, CUrl& url) override
    {
        return m_page.OnFormControlCommand(controlId, code, url);
    }
    bool HasAnimations() override { return m_page.HasAnimations(); }
    void StepAnimations() override { m_page.StepAnimations(); }
    void MarkForRelayout() override { m_page.MarkForRelayout(); }
    CUrl GetResolutionBase() const override { return m_page.GetResolutionBase(); }
    bool IsFramePage() const override { return m_page.IsFramePage(); }
    bool IsLaidOutCompletely() const override { return m_page.IsLaidOutCompletely(); }
    std::int32_t GetObjectHandle() const override { return m_page.GetHandle(); }
    std::int32_t GetLinkColor(const std::string& url) override
    {
        const PageColours colours = m_page.GetPageColours();
        return visited.contains(url) ? colours.visited : colours.link;
    }

    // A registered object has its picture once the test gave it one.
    LayoutObject RegisterObject(const std::string& url) override;
    LayoutObject LookUpObject(const std::string& url) override;

    std::map<std::string, platform::win::Size> pictures;
    std::set<std::string> failed;
    std::vector<std::string> registered;
    std::set<std::string> visited;
    std::vector<std::string> posted;
    // The rectangles the paints offered, in order.
    std::vector<platform::base::Rect> noted;
    // What LookUpObject hands out to paint for a URL; none for the others.
    std::map<std::string, IPaintedObject*> painted;

private:
    LayoutObject LookUpSize(const std::string& url);

    CHtmlPage& m_page;
};

// A frame of the fixed size whose view makes field windows through the factory and gives them the
// control's font, with the control's zoom.
class ObjectLayoutHost : public FixedLayoutHost {
public:
    IFormFieldWindowFactory* fieldWindows = nullptr;
    platform::com::IFont* controlFont = nullptr;
    int imageZoom = 100;

    QWidget* view = nullptr;

    QWidget* GetView() override { return view; }
    IFormFieldWindowFactory* GetFieldWindowFactory() override { return fieldWindows; }
    platform::com::IFont* GetControlFont() override { return controlFont; }
    int GetImageZoomFactor() override { return imageZoom; }
};

// A page made from the HTML, with the pictures "pic.gif" (100 x 40) and "tall.gif" (1 x 10000),
// "bad.gif" failed and every other URL loading, in the fixed frame, whose field windows record
// into windows and show the control's font, Arial at 10 points (13 pixels high).
struct ObjectPage {
    explicit ObjectPage(const std::string& html);
    // A page not loaded yet, for a load of the test's own.
    ObjectPage();

    // A page pass: its display list, then the URLs registered (one line "register <url>" each) and
    // the windows made ("w1000 Create Edit ..." lines).
    std::string Pass();
    // The element at index as a T; null when it is none.
    template <typename T> T* Element(int index)
    {
        return dynamic_cast<T*>(page->GetDocument().GetAt(index));
    }

    // Declared first: the field windows write to it until the page is gone.
    Log windows;
    RecordingFieldWindowFactory factory { windows };
    platform::com::ComPtr<platform::com::IFont> font = NewFontProperty(u"Arial", 10);
    LayoutPageOwner owner;
    PagePtr page;
    RecordingLayoutPage recording;
    ObjectLayoutHost host;

private:
    void Init();
};

} // namespace marvik::testing

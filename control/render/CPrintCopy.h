#pragma once

#include "control/render/CDisplayList.h"
#include "control/render/ILayoutPage.h"

namespace platform::win {
class Dc;
}

namespace marvik {

class ILayoutHost;

// The copy of a page that printing lays out, paginates and renders: the page's document, fonts,
// objects and colours, with a display list of its own, so that the list the view paints keeps its
// screen geometry. The copy holds the page and its fonts with one use each for its whole life.
//
// Window thread only.
class CPrintCopy final : public ILayoutPage {
public:
    explicit CPrintCopy(ILayoutPage& page);
    ~CPrintCopy() override;
    CPrintCopy(const CPrintCopy&) = delete;
    CPrintCopy& operator=(const CPrintCopy&) = delete;

    // The print pass: every element the document holds, into the copy's list, measured with the
    // printer's context, in lines the width of size from margin 0, for a view of that size (the
    // height of HEIGHT percentages and of a FRAMESET). The frame's other settings come from host.
    void Layout(ILayoutHost& host, platform::win::Dc& dc, platform::win::Size size);

    ILayoutPage& GetPage() { return m_page; }
    // The fonts the copy holds; null when the page has none.
    CFontCache* GetFontCache() const { return m_fonts; }

    CDocumentStore& GetDocument() override;
    CFontCache* UseFontCache() override;
    void AddUse() override;
    void ReleaseUse() override;
    CDisplayList* GetDisplayList() override { return m_list.get(); }
    std::unique_ptr<CDisplayList> ReplaceDisplayList(std::unique_ptr<CDisplayList> list) override;
    LayoutObject RegisterObject(const std::string& url) override;
    LayoutObject LookUpObject(const std::string& url) override;
    LayoutObject GetBackgroundPicture(const std::string& url) override;
    bool HasLoadEnded() const override;
    // A print pass never marks the page laid out.
    void SetDocumentComplete(bool) override { }
    void SetLaidOutCompletely(bool) override { }
    PageColours GetPageColours() const override;
    std::string ResolveUrl(const std::string& text) const override;
    std::int32_t GetLinkColor(const std::string& url) override;
    // Paper has no keyboard focus to hand over.
    void PostPageActivate() override { }
    // Paper does not scroll: the copy is seen from the document's origin.
    platform::win::Point GetScrollPosition() const override { return {}; }
    void SetScrollPosition(platform::win::Point) override { }
    void NoteViewSize(platform::win::Size) override { }
    int GetVScrollMax() override { return 0; }
    int GetHScrollMax() override { return 0; }
    bool IsFrameset() const override;
    void ResetVisibleItems() override { }
    void NoteVisibleItem(const CDisplayItem&, const platform::base::Rect&) override { }
    // Paper takes no commands, plays no animations and is laid out only by Layout.
    int OnFormControlCommand(int, int, CUrl&) override { return 0; }
    bool HasAnimations() override { return false; }
    void StepAnimations() override { }
    void MarkForRelayout() override { }
    // Links and objects resolve as on the page itself.
    CUrl GetResolutionBase() const override;
    bool IsFramePage() const override;
    bool IsLaidOutCompletely() const override;
    std::int32_t GetObjectHandle() const override;

private:
    ILayoutPage& m_page;
    CFontCache* m_fonts = nullptr;
    std::unique_ptr<CDisplayList> m_list = std::make_unique<CDisplayList>();
};

} // namespace marvik

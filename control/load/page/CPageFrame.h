#pragma once

#include "control/document/IFrameHost.h"
#include "control/load/host/CPageHost.h"
#include "control/render/CPageView.h"
#include "control/render/ILayoutHost.h"

#include <QPointer>

#include <string>

namespace marvik {

class CUrl;

// The host of one page: it makes the page's view window and the page, and for a page shown in a
// FRAME of a frameset it carries the FRAME's name, margins and scrolling mode. The page's loaders,
// layout and view ask it for the control's settings, which it forwards to the control's own host,
// and for the page's view, size, margins and scroll-bar styles, which it answers itself.
//
// Ownership. The page holds the frame: its ReleaseContent deletes it. The frame does not hold the
// page: the reference the page is made with belongs to whoever made the frame (the page manager),
// and the page goes by its own release. The frame owns its view; Qt deletes a widget's children
// with it, so a frameset sends the views of its frames back under the control window before its
// own view goes, and the frame holds its view through a guarded pointer, so that a view deleted
// with the control window is never deleted twice.
//
// Window thread only.
class CPageFrame final : public CPageHost, public ILayoutHost, public IFrameHost {
public:
    // The view's name and its place until a layout places it.
    static constexpr const char* ViewName = "QuillonPageWnd";
    static constexpr platform::base::Rect StartRect { -10, -10, -20, -20 };

    // The view, hidden, as child ViewId of the control window at StartRect; then the page
    // (reference count 1, owner this frame, reset), whose page URL and base URL become url and
    // whose pending fragment becomes the URL's fragment.
    CPageFrame(CPageHost& control, const CUrl& url);
    // Clears the link of a FRAME that still names this frame and destroys the view.
    ~CPageFrame() override;

    CPageHost& GetControl() const { return m_control; }

    // The page-host side: the frame's page and view.
    CHtmlPage* GetPage() override { return m_page; }
    // Also the layout host's view, which the form fields' windows are children of.
    CPageView* GetView() override { return m_view.data(); }
    platform::base::Rect GetViewRect() override;
    // The FRAME's SCROLLING for a frame page, else the control's.
    int GetScrollModeVertical() override;
    int GetScrollModeHorizontal() override;
    void ShowView(bool show) override;
    void InvalidateView() override;

    // The control's, forwarded.
    CRequestSettings GetRequestSettings() const override;
    std::string GetDownloadDir() const override;
    std::shared_ptr<CCookieJar> GetCookieJar() const override;
    std::shared_ptr<platform::win::Mailbox> GetMailbox() const override;
    ObjectHandle NewObjectHandle() override;
    CPageSettings GetPageSettings() const override;
    std::shared_ptr<IFontCache> GetFontCache() const override;
    HtmlTableSet GetHtmlTables() const override;
    std::shared_ptr<const std::atomic<bool>> GetClosingFlag() const override;
    const std::int32_t* GetForceBackground() const override;
    bool HasPendingPage() const override;
    CHtmlPage* ParseAndNavigate(const std::string& urlText, unsigned flags, ObjectHandle handle,
        const std::string& targetName, const std::string& postText, const std::string& extraHeaders,
        const NavOrigin& origin) override;
    CHtmlPage* LoadPageInto(CPageView& parentView, const std::string& url, bool hidden) override;
    QWidget* GetControlWindow() const override;
    std::unique_ptr<CPageLayout> CreatePageLayout(CHtmlPage& page) override;
    CObjectManager* GetObjectManager() override;
    int GetMaxSockets() const override;
    int GetLoadImages() const override;
    int GetImageCacheKB() const override;
    bool NotifyDoGetImage(std::string& url) override;
    CHtmlPage* GetCurrentPage() override;
    IMediaPlayerFactory* GetMediaPlayerFactory() override;
    std::uint32_t GetBevelColorDark() const override;
    std::uint32_t GetBevelColorLight() const override;
    platform::com::IFont* GetControlFont() const override;
    platform::com::OLE_HANDLE GetCursorHandle() const override;
    bool IsBusy() const override;
    CVisitedUrls* GetVisitedUrls() override;
    // Also the layout host's.
    IFormFieldWindowFactory* GetFieldWindowFactory() override;
    int GetImageZoomFactor() override;
    PaintProperties GetPaintProperties() override;
    int GetPrintPageBreakForTables() override;
    int GetPrintPageBreakForImages() override;
    std::string GetPrintHeaderText() override;
    std::string GetPrintFooterText() override;

    // The layout host's side.
    ILayoutPage* GetLayoutPage() override;
    // The view's page rectangle (its client area less its scroll bars) once the view placed its
    // bars, else its client area.
    platform::win::Size GetClientSize() override;
    std::unique_ptr<platform::win::Dc> CreateMeasuringDc() override;
    // The FRAME's MARGINWIDTH and MARGINHEIGHT for a frame page when at least 0, else the
    // control's MarginHorizontal and MarginVertical.
    int GetMarginHorizontal() override;
    int GetMarginVertical() override;
    platform::com::IFont* GetControlFont() override;
    int GetVScrollStyle() override { return GetScrollModeVertical(); }
    int GetHScrollStyle() override { return GetScrollModeHorizontal(); }
    std::shared_ptr<platform::win::Mailbox> GetControlMailbox() override;
    bool IsControlClosing() override;
    platform::com::OLE_HANDLE GetControlCursor() override;
    // The control's current page still loads, or its pictures or frames do.
    bool IsControlPageLoading() override;
    bool IsControlBusy() override;
    // Both the layout host's and the page host's: the control's, for a frame page at any depth.
    bool IsHyperlinkOnMouseDown() override;
    // Both the layout host's hook and the page host's: passed on to the control.
    void OnSelectionChanged(ObjectHandle page, int state, int start, int length) override;

    // The FRAME moved: the page moves its view there.
    void SetPageRect(const platform::base::Rect& rect) override;

    // Records the frameset page the page is shown in, links the FRAME at index to this frame
    // (its loaded URL becomes the page's URL, its rectangle empty until the frameset layout sets
    // it), and keeps the FRAME's index, name, margins, scrolling and NORESIZE.
    void AttachPage(CHtmlPage& parentPage, int index, const std::string& name, int marginWidth,
        int marginHeight, int scrolling, int extra);
    void ClearParent() { m_parentPage = nullptr; }
    // Marks the page a frame page, makes the view a child of the parent view, updates its bars
    // and holds one more reference to the page, until DetachFromParent.
    void AttachToParentWindow(CPageView& parentView);
    // For a frame page: the page is a frame page no more, the view goes back under the control
    // window, the page scrolls home and lets go of its own frames, and the reference taken by
    // AttachToParentWindow goes. That may be the page's last: the page then lets go of its content
    // first, and with it of this frame, so the caller touches neither afterwards.
    void DetachFromParent();
    // Sends the view back under the control window, shown or hidden as it was.
    void MoveViewToControlWindow();

    CHtmlPage* GetParentPage() const { return m_parentPage; }
    int GetFrameIndex() const { return m_frameIndex; }
    const std::string& GetName() const { return m_name; }
    int GetMarginWidth() const { return m_marginWidth; }
    int GetMarginHeight() const { return m_marginHeight; }
    int GetScrolling() const { return m_scrolling; }
    int GetExtra() const { return m_extra; }

private:
    bool IsClosing() const;

    CPageHost& m_control;
    int m_frameIndex = 0;
    std::string m_name;
    int m_marginWidth = -1;
    int m_marginHeight = -1;
    int m_scrolling = 2;
    int m_extra = 0;
    CHtmlPage* m_parentPage = nullptr;
    CHtmlPage* m_page = nullptr;
    QPointer<CPageView> m_view;
};

} // namespace marvik

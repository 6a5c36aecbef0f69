/*
 * Stands between one page and its control: questions about settings, services and printing go on
 * to the control's host, while view, size, margins and scrolling are settled here. Margins and
 * scrolling depend on whether the page is marked as a frame page. A FRAME is set up in two steps:
 * AttachPage records its values and links it, then AttachToParentWindow sets the mark, moves the
 * window and takes a page reference. DetachFromParent undoes the second step and may end this
 * frame. The view can vanish before the frame does, so methods test m_view before using it.
 */
#include "control/load/page/CPageFrame.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CFrameElement.h"
#include "control/load/host/CPageLayout.h"
#include "control/load/page/CHtmlPage.h"
#include "control/url/CUrl.h"
#include "platform/win/Dc.h"

namespace marvik {

using platform::base::Rect;

CPageFrame::CPageFrame(CPageHost& control, const CUrl& url)
    : m_control(control)
{
    m_view = new CPageView(*this, control.GetControlWindow());
    m_view->setObjectName(ViewName);
    m_view->setControlId(CPageView::ViewId);
    m_view->moveWindow(StartRect, false);
    // Made after the view, because the page gets this frame as its host while the constructor
    // still runs and may ask for the view. The frame keeps a plain pointer and takes no reference.
    m_page = new CHtmlPage(this);
    m_page->SetFrame(this);
    m_page->SetUrl(url);
    m_page->SetRequestUrl(url);
    m_page->SetPendingFragment(url.fragment);
}

CPageFrame::~CPageFrame()
{
    // The parent page holds a link back to this frame, which would dangle after the delete.
    if (m_parentPage)
        m_parentPage->ForgetFrame(*this);
    // Null when Qt has already deleted the view along with its parent window.
    if (!m_view)
        return;
    // Views of frames still inside this one belong to their own frames.
    for (QObject* child : m_view->children()) {
        if (auto* view = dynamic_cast<CPageView*>(child))
            view->setParentWindow(GetControlWindow());
    }
    m_view->destroyWindow();
}

// A control without a closing flag counts as not closing.
bool CPageFrame::IsClosing() const
{
    const auto closing = m_control.GetClosingFlag();
    return closing && closing->load();
}

Rect CPageFrame::GetViewRect()
{
    return m_view ? m_view->clientRect() : Rect {};
}

// A frame page uses the FRAME's one scrolling value for both directions; the mark on the page
// decides, not whether a value was stored.
int CPageFrame::GetScrollModeVertical()
{
    if (m_page && m_page->IsFramePage())
        return m_scrolling;
    return m_control.GetScrollModeVertical();
}

int CPageFrame::GetScrollModeHorizontal()
{
    if (m_page && m_page->IsFramePage())
        return m_scrolling;
    return m_control.GetScrollModeHorizontal();
}

// Like InvalidateView, does nothing once the view is gone.
void CPageFrame::ShowView(bool show)
{
    if (m_view)
        m_view->setVisible(show);
}

void CPageFrame::InvalidateView()
{
    if (!m_view)
        return;
    m_view->invalidate();
    m_view->updateNow();
}

// This and the forwarding methods after it store nothing, so each call asks the control's host
// again and a changed setting needs no update here.
CRequestSettings CPageFrame::GetRequestSettings() const
{
    return m_control.GetRequestSettings();
}

std::string CPageFrame::GetDownloadDir() const
{
    return m_control.GetDownloadDir();
}

std::shared_ptr<CCookieJar> CPageFrame::GetCookieJar() const
{
    return m_control.GetCookieJar();
}

std::shared_ptr<platform::win::Mailbox> CPageFrame::GetMailbox() const
{
    return m_control.GetMailbox();
}

ObjectHandle CPageFrame::NewObjectHandle()
{
    return m_control.NewObjectHandle();
}

CPageSettings CPageFrame::GetPageSettings() const
{
    return m_control.GetPageSettings();
}

std::shared_ptr<IFontCache> CPageFrame::GetFontCache() const
{
    return m_control.GetFontCache();
}

HtmlTableSet CPageFrame::GetHtmlTables() const
{
    return m_control.GetHtmlTables();
}

// A shared pointer, so that a holder can go on reading the flag after this frame is deleted.
// IsClosing reads the same flag.
std::shared_ptr<const std::atomic<bool>> CPageFrame::GetClosingFlag() const
{
    return m_control.GetClosingFlag();
}

const std::int32_t* CPageFrame::GetForceBackground() const
{
    return m_control.GetForceBackground();
}

bool CPageFrame::HasPendingPage() const
{
    return m_control.HasPendingPage();
}

CHtmlPage* CPageFrame::ParseAndNavigate(const std::string& urlText, unsigned flags,
    ObjectHandle handle, const std::string& targetName, const std::string& postText,
    const std::string& extraHeaders, const NavOrigin& origin)
{
    return m_control.ParseAndNavigate(
        urlText, flags, handle, targetName, postText, extraHeaders, origin);
}

CHtmlPage* CPageFrame::LoadPageInto(CPageView& parentView, const std::string& url, bool hidden)
{
    return m_control.LoadPageInto(parentView, url, hidden);
}

QWidget* CPageFrame::GetControlWindow() const
{
    return m_control.GetControlWindow();
}

std::unique_ptr<CPageLayout> CPageFrame::CreatePageLayout(CHtmlPage& page)
{
    return m_control.CreatePageLayout(page);
}

// Frame pages get the control's one manager, so a picture named by several of them is loaded once,
// and all share the same job limit and cache.
CObjectManager* CPageFrame::GetObjectManager()
{
    return m_control.GetObjectManager();
}

int CPageFrame::GetMaxSockets() const
{
    return m_control.GetMaxSockets();
}

int CPageFrame::GetLoadImages() const
{
    return m_control.GetLoadImages();
}

int CPageFrame::GetImageCacheKB() const
{
    return m_control.GetImageCacheKB();
}

// The text goes by reference all the way, so a URL the container writes into it reaches the
// caller, which then requests that one.
bool CPageFrame::NotifyDoGetImage(std::string& url)
{
    return m_control.NotifyDoGetImage(url);
}

// The control's current page, which for a FRAME need not be the page this frame hosts; GetPage
// gives that one.
CHtmlPage* CPageFrame::GetCurrentPage()
{
    return m_control.GetCurrentPage();
}

IMediaPlayerFactory* CPageFrame::GetMediaPlayerFactory()
{
    return m_control.GetMediaPlayerFactory();
}

std::uint32_t CPageFrame::GetBevelColorDark() const
{
    return m_control.GetBevelColorDark();
}

std::uint32_t CPageFrame::GetBevelColorLight() const
{
    return m_control.GetBevelColorLight();
}

platform::com::IFont* CPageFrame::GetControlFont() const
{
    return m_control.GetControlFont();
}

// The layout host declares this without const and the page host with it, so each needs its own
// override; both ask the control for the font.
platform::com::IFont* CPageFrame::GetControlFont()
{
    return m_control.GetControlFont();
}

CVisitedUrls* CPageFrame::GetVisitedUrls()
{
    return m_control.GetVisitedUrls();
}

IFormFieldWindowFactory* CPageFrame::GetFieldWindowFactory()
{
    return m_control.GetFieldWindowFactory();
}

int CPageFrame::GetImageZoomFactor()
{
    return m_control.GetImageZoomFactor();
}

PaintProperties CPageFrame::GetPaintProperties()
{
    return m_control.GetPaintProperties();
}

int CPageFrame::GetPrintPageBreakForTables()
{
    return m_control.GetPrintPageBreakForTables();
}

int CPageFrame::GetPrintPageBreakForImages()
{
    return m_control.GetPrintPageBreakForImages();
}

std::string CPageFrame::GetPrintHeaderText()
{
    return m_control.GetPrintHeaderText();
}

std::string CPageFrame::GetPrintFooterText()
{
    return m_control.GetPrintFooterText();
}

platform::com::OLE_HANDLE CPageFrame::GetCursorHandle() const
{
    return m_control.GetCursorHandle();
}

bool CPageFrame::IsBusy() const
{
    return m_control.IsBusy();
}

// The layout host has its own names for some answers of the page host. This one must stay the same
// mailbox as GetMailbox gives.
std::shared_ptr<platform::win::Mailbox> CPageFrame::GetControlMailbox()
{
    return m_control.GetMailbox();
}

bool CPageFrame::IsControlClosing()
{
    return IsClosing();
}

platform::com::OLE_HANDLE CPageFrame::GetControlCursor()
{
    return m_control.GetCursorHandle();
}

// Asks about the control's page, not this frame's: a FRAME that has finished still answers true
// while the page around it loads. Without a current page the answer is false.
bool CPageFrame::IsControlPageLoading()
{
    const CHtmlPage* page = m_control.GetCurrentPage();
    return page && page->IsStillLoading();
}

bool CPageFrame::IsControlBusy()
{
    return m_control.IsBusy();
}

bool CPageFrame::IsHyperlinkOnMouseDown()
{
    return m_control.IsHyperlinkOnMouseDown();
}

void CPageFrame::OnSelectionChanged(ObjectHandle page, int state, int start, int length)
{
    m_control.OnSelectionChanged(page, state, start, length);
}

ILayoutPage* CPageFrame::GetLayoutPage()
{
    return m_page;
}

// For a client area of 400 x 300 with a bar 16 wide, the page rectangle gives 384 x 300; while
// that rectangle is still empty the answer is 400 x 300. Without a view it is 0 x 0.
platform::win::Size CPageFrame::GetClientSize()
{
    if (!m_view)
        return {};
    Rect area = m_view->GetPageRect();
    if (area.isEmpty())
        area = m_view->clientRect();
    return { area.width(), area.height() };
}

// Callers must be ready for null, which is the answer once the view is gone.
std::unique_ptr<platform::win::Dc> CPageFrame::CreateMeasuringDc()
{
    return m_view ? m_view->measuringDc() : nullptr;
}

// Zero is a real margin and only a negative value falls back to the control's. Each direction
// decides alone: with a width of 5 and a height of -1, the horizontal margin is 5 and the vertical
// one is the control's.
int CPageFrame::GetMarginHorizontal()
{
    if (m_page && m_page->IsFramePage() && m_marginWidth >= 0)
        return m_marginWidth;
    return m_control.GetPageSettings().MarginHorizontal;
}

int CPageFrame::GetMarginVertical()
{
    if (m_page && m_page->IsFramePage() && m_marginHeight >= 0)
        return m_marginHeight;
    return m_control.GetPageSettings().MarginVertical;
}

void CPageFrame::SetPageRect(const Rect& rect)
{
    if (m_page)
        m_page->SetRect(rect);
}

// Does not mark the page as a frame page, so the margins and scrolling kept here have no effect
// until AttachToParentWindow does.
void CPageFrame::AttachPage(CHtmlPage& parentPage, int index, const std::string& name,
    int marginWidth, int marginHeight, int scrolling, int extra)
{
    m_parentPage = &parentPage;
    // When the parent has no FRAME at the index, the link is left out but the values below are
    // still kept.
    if (CFrameElement* frame = parentPage.FrameElementAt(index)) {
        frame->host = this;
        frame->loadedUrl = m_page ? CHtmlPage::UrlText(m_page->GetUrl()) : std::string();
        frame->rect = {};
    }
    m_frameIndex = index;
    m_name = name;
    m_marginWidth = marginWidth;
    m_marginHeight = marginHeight;
    m_scrolling = scrolling;
    m_extra = extra;
}

void CPageFrame::AttachToParentWindow(CPageView& parentView)
{
    if (!m_page)
        return;
    // Read before the mark is set: attaching again to another parent view must not take a second
    // reference, as DetachFromParent gives back just one. A page with count 1 attached twice has
    // 2, and 1 again after detaching.
    const bool attached = m_page->IsFramePage();
    // Set before the bars are updated, because the scroll mode getters answer with the FRAME's
    // mode only once the mark is on.
    m_page->SetFramePage(true);
    if (m_view) {
        m_view->setParentWindow(&parentView);
        m_view->UpdateScrollInfo();
    }
    if (!attached)
        m_page->AddRef();
}

void CPageFrame::MoveViewToControlWindow()
{
    if (!m_view)
        return;
    QWidget* control = GetControlWindow();
    // Without a control window the view would become a top-level window: it stays hidden.
    if (!control)
        m_view->hide();
    m_view->setParentWindow(control);
}

void CPageFrame::DetachFromParent()
{
    // A local copy, so that the final release does not read a member of a frame that may be going
    // away.
    CHtmlPage* page = m_page;
    if (!page || !page->IsFramePage())
        return;
    // Cleared first, so a repeated or nested call returns at the test above and the reference is
    // given back once.
    page->SetFramePage(false);
    m_parentPage = nullptr;
    MoveViewToControlWindow();
    page->SetScrollPosition({ 0, 0 });
    // The page's own frames go while the page is still held by the reference released below.
    page->ReleaseFramePages();
    // A clone lets go of its origin page with its content. Last: the release may delete this
    // frame.
    page->ReleaseOnWindowThread();
}

} // namespace marvik

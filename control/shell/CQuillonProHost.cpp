/*
 * Answers what the pages and loads ask of the control that hosts them. Settings go out as copies
 * of the properties, so work under way keeps the values it started with. Navigation, page and
 * object queries are passed on to the navigation object or the page manager, which keep that
 * state. Texts shared with jobs are guarded by m_lock, while object handles are numbered under a
 * lock of the whole process.
 */
#include "control/shell/CQuillonPro.h"

#include "control/document/windows/QtFormWindowFactory.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/media/CMediaPlayerFactory.h"
#include "control/shell/ProcessControlLock.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "control/url/CUrl.h"
#include "platform/com/Bstr.h"

#include <limits>

namespace marvik {

// Filled under the control's lock, so that a job copying its settings on another thread never
// sees a text being written; the exclusions are the collection's items at this moment.
CRequestSettings CQuillonPro::GetRequestSettings() const
{
    CRequestSettings settings;
    // The setters of these texts must take the same lock; SetAuthenticSite and UpdateBarTexts do
    // so in this file.
    std::lock_guard hold(m_lock);
    settings.BrowserName = m_props.BrowserName;
    settings.FromName = m_props.FromName;
    settings.ShowReferer = m_props.ShowReferer != 0;
    settings.AuthenticName = m_props.AuthenticName;
    settings.AuthenticPassword = m_props.AuthenticPassword;
    settings.AuthenticSite = m_authenticSite;
    settings.ProxyServer = m_props.ProxyServerHTTP;
    settings.ProxyPort = m_props.ProxyPortHTTP;
    settings.ProxyExclusions = m_exclusions->Items();
    settings.ProxyCredentials = m_proxyCredentials;
    settings.ProxyCredentialsSent = m_proxySent;
    return settings;
}

// As a put by the container: the property changes, and with it what the control saves.
void CQuillonPro::SetAuthenticName(const std::string& name)
{
    put_AuthenticName(platform::com::Bstr::fromCp1252(name).get());
}

void CQuillonPro::SetAuthenticPassword(const std::string& password)
{
    put_AuthenticPassword(platform::com::Bstr::fromCp1252(password).get());
}

// The site is a member of its own, not one of the properties in m_props, so it is written directly
// here instead of through a put as the name and password are.
void CQuillonPro::SetAuthenticSite(const std::string& site)
{
    std::lock_guard hold(m_lock);
    m_authenticSite = site;
}

// Counts up from the last handle given and goes back to 1 after the largest value, so the wrap
// does not yield 0. After 41 comes 42. The process lock keeps two threads from drawing the same
// number.
ObjectHandle CQuillonPro::NewObjectHandle()
{
    std::lock_guard hold(ProcessControlLock());
    m_lastHandle = m_lastHandle == std::numeric_limits<ObjectHandle>::max() ? 1 : m_lastHandle + 1;
    return m_lastHandle;
}

// Sets the last handle used, not the next one: after a call with 41, NewObjectHandle returns 42.
void CQuillonPro::setLastObjectHandle(ObjectHandle handle)
{
    std::lock_guard hold(ProcessControlLock());
    m_lastHandle = handle;
}

CPageSettings CQuillonPro::GetPageSettings() const
{
    CPageSettings settings;
    // Automation's true is -1, so the flags are tested against zero, not against 1.
    settings.NoFrames = m_props.NoFrames != 0;
    settings.IgnoreBaseInFile = m_props.IgnoreBaseInFile != 0;
    settings.LayoutControl = m_props.LayoutControl;
    settings.AnimationControl = m_props.AnimationControl;
    settings.MarginHorizontal = m_props.MarginHorizontal;
    settings.MarginVertical = m_props.MarginVertical;
    settings.BackColor = m_props.BackColor;
    settings.ForeColor = m_props.ForeColor;
    settings.AnchorColor = m_props.AnchorColor;
    settings.VisitedColor = m_props.VisitedColor;
    return settings;
}

PaintProperties CQuillonPro::GetPaintProperties()
{
    PaintProperties paint;
    paint.anchorUnderline = m_props.AnchorUnderline;
    // The colour casts change only the type; a system colour with bit 31 set is passed on
    // unresolved.
    paint.activeColor = static_cast<platform::com::COLORREF>(m_props.ActiveColor);
    paint.hoverColor = static_cast<platform::com::COLORREF>(m_props.HoverColor);
    paint.anchorColor = static_cast<platform::com::COLORREF>(m_props.AnchorColor);
    paint.backColor = static_cast<platform::com::COLORREF>(m_props.BackColor);
    paint.printBackgroundColors = m_props.PrintBackgroundColors;
    paint.bevelColorTop = static_cast<platform::com::COLORREF>(m_props.BevelColorTop);
    paint.bevelColorDark = GetBevelColorDark();
    paint.bevelColorLight = GetBevelColorLight();
    paint.paletteForceBackground = m_props.PaletteForceBackground != 0;
    return paint;
}

std::uint32_t CQuillonPro::GetBevelColorDark() const
{
    return static_cast<std::uint32_t>(m_props.BevelColorDark);
}

std::uint32_t CQuillonPro::GetBevelColorLight() const
{
    return static_cast<std::uint32_t>(m_props.BevelColorLight);
}

platform::com::OLE_HANDLE CQuillonPro::GetCursorHandle() const
{
    return static_cast<platform::com::OLE_HANDLE>(m_props.CursorHandle);
}

// One factory, made at the first call, serves every control of the process; callers must not
// delete it.
IFormFieldWindowFactory* CQuillonPro::GetFieldWindowFactory()
{
    // Without it the pages in the control would lay their fields out with no window to type in.
    static QtFormWindowFactory factory;
    return &factory;
}

// The control keeps ownership; the pointer is good only as long as m_mediaPlayers holds the
// factory.
IMediaPlayerFactory* CQuillonPro::GetMediaPlayerFactory()
{
    return m_mediaPlayers.get();
}

void CQuillonPro::UpdateBarTexts()
{
    {
        // The block ends the lock before SetPageTitle, so only the write of the URL text, which
        // jobs may be reading, happens under it.
        std::lock_guard hold(m_lock);
        m_props.PageURL = m_navigation->GetShownUrl();
    }
    SetPageTitle(m_navigation->GetPageTitle());
}

// Writes the property directly and keeps the low 16 bits of the value; the Escape key, in
// contrast, changes the same property through PutProperty.
void CQuillonPro::SetAnimationControl(int value)
{
    m_props.AnimationControl = static_cast<std::int16_t>(value);
}

// The page on display, which may be the status or history page. GetCurrentPage gives the page
// manager's top page instead, so the two can differ and must not be swapped.
CHtmlPage* CQuillonPro::GetPage()
{
    return m_navigation->currentPage();
}

// Null when no page is on display or the page has no frame yet, so callers have to test it.
CPageView* CQuillonPro::GetView()
{
    CHtmlPage* page = m_navigation->currentPage();
    return page && page->GetFrame() ? page->GetFrame()->GetView() : nullptr;
}

CHtmlPage* CQuillonPro::GetCurrentPage()
{
    return m_pageManager->GetTopPage();
}

bool CQuillonPro::HasPendingPage() const
{
    return m_navigation->pendingPage() != nullptr;
}

CHtmlPage* CQuillonPro::ParseAndNavigate(const std::string& urlText, unsigned flags,
    ObjectHandle handle, const std::string& targetName, const std::string& postText,
    const std::string& extraHeaders, const NavOrigin& origin)
{
    return m_navigation->ParseAndNavigate(
        urlText, flags, handle, targetName, postText, extraHeaders, origin);
}

CHtmlPage* CQuillonPro::LoadPageInto(CPageView& parentView, const std::string& url, bool hidden)
{
    return m_pageManager->LoadPageInto(parentView, CUrl(url), hidden);
}

CObjectManager* CQuillonPro::GetObjectManager()
{
    return &m_pageManager->GetObjectManager();
}

} // namespace marvik

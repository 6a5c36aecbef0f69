#include "control/shell/CQuillonPro.h"

#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CCookieJar.h"
#include "control/render/media/CMediaPlayerFactory.h"
#include "control/render/media/CQtMediaBackend.h"
#include "control/shell/CFontProperty.h"
#include "control/shell/CQuillonEvents.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/ControlProcess.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/QuillonPropertyTable.h"
#include "control/shell/chrome/CTitleButtons.h"
#include "control/shell/chrome/CToolTipWnd.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "platform/com/IOleClientSite.h"
#include "platform/com/IPropertyNotifySink.h"

namespace marvik {

using namespace platform::com;

CQuillonPro::CQuillonPro()
    : m_proxySent(std::make_shared<std::atomic<bool>>(false))
    , m_cookieJar(std::make_shared<CCookieJar>())
    , m_exclusions(new CQuillonStringCollection)
    , m_notifyPoint(makeObject<ConnectionPoint>(
          static_cast<IConnectionPointContainer*>(this), IPropertyNotifySink::iid, false))
    , m_events(std::make_unique<CQuillonEvents>(
          *identity(), *static_cast<IConnectionPointContainer*>(this)))
    , m_mediaPlayers(std::make_unique<CMediaPlayerFactory>(std::make_shared<CQtMediaBackend>()))
    , m_pageManager(std::make_unique<CPageManager>(this))
    , m_navigation(std::make_unique<CNavigation>(*this, *m_pageManager))
{
    if (!m_notifyPoint)
        throw std::bad_alloc();
    for (const PropertyRow& row : PropertyRows()) {
        if (row.isFont())
            m_fonts[static_cast<std::size_t>(row.fontIndex + 1)]
                = std::make_unique<CFontProperty>(*this, row.dispid);
    }
    ControlProcess::StartUp();
    // CookiesDir is only stored: the jar is loaded when the window is created.
    ApplyDefaults();
}

// No event goes out from here on. A window still there goes first, with its teardown. Then the
// members go in reverse order: the navigation part lets go of its pages, the page manager of the
// cache, then the connection points, the fonts (each taking the control's sink off its object and
// clearing the sink's pointer back, so that a font the container keeps calls nothing), the
// collection, the jar and the texts.
CQuillonPro::~CQuillonPro()
{
    m_destroying = true;
    if (m_window)
        m_window->destroyWindow();
    m_notifyPoint->detachContainer();
}

void CQuillonPro::ApplyDefaults()
{
    for (const PropertyRow& row : PropertyRows()) {
        if (row.isFont())
            continue;
        if (row.textField) {
            std::lock_guard hold(m_lock);
            m_props.*row.textField = row.defaultText;
        } else {
            StoreNumber(row, row.defaultNumber);
        }
    }
    m_pageManager->SetPagesToCache(m_props.PagesToCache);
    m_cookieJar->SetMode(m_props.CookieControl);
    RebuildProxyCredentials();
    ClearProxySent();
}

HRESULT CQuillonPro::GetClassID(CLSID* clsid) noexcept
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_QuillonPro;
    return S_OK;
}

HRESULT CQuillonPro::IsDirty() noexcept
{
    return m_dirty ? S_OK : S_FALSE;
}

// A new control's state without a saved one: every default again, nothing navigated, not dirty.
HRESULT CQuillonPro::InitNew() noexcept
{
    try {
        m_exclusions->RemoveAll();
        ApplyDefaults();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    m_dirty = false;
    return S_OK;
}

} // namespace marvik

// The history moves and list, the reload, the directory page and saving, as a container asks for
// them.
#include "control/shell/CQuillonPro.h"

#include "control/document/FormEncoding.h"
#include "control/load/host/NavFlags.h"
#include "control/load/host/NavOrigin.h"
#include "control/load/navigation/CInternalCommands.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/CQuillonProWindow.h"
#include "platform/com/Bstr.h"

#include <string>
#include <vector>

namespace marvik {

using namespace platform::com;

void CQuillonPro::FocusControlWindow()
{
    if (m_window)
        m_window->setFocus();
}

void CQuillonPro::SaveAsFile()
{
    m_navigation->ParseAndNavigate(
        "Quillon://Command/capture", NavContainerAction, 0, {}, {}, {}, NavOrigin::Control());
    FocusControlWindow();
}

HRESULT CQuillonPro::PageBack(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    m_navigation->GetCommands().GoHistory(-1);
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::PageForth(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    m_navigation->GetCommands().GoHistory(1);
    *pResult = 0;
    return S_OK;
}

// The reload of the title bar's command: the page on display read anew past the cache (for the
// status page, the page it stands for), with its frame pages and, when ReloadIncludesObjects is
// set, its objects; nothing while that page still loads.
HRESULT CQuillonPro::Reload(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    m_navigation->GetCommands().DoReload();
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::ShowDir(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    m_navigation->ParseAndNavigate(
        "Quillon://Command/dir ", NavContainerAction, 0, {}, {}, {}, NavOrigin::Control());
    FocusControlWindow();
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::get_HistoryPages(IDispatch** ppCollection) noexcept
{
    if (!ppCollection)
        return E_POINTER;
    std::vector<std::string> urls;
    m_pageManager->GetHistoryPages(urls);
    return NewPageList(urls, ppCollection);
}

// With a name the page shown is saved under it through the status page's own form, its loaded
// objects beside it. The name is encoded like the URL, so that an "&" or "%" in it reaches the
// form as it was given.
HRESULT CQuillonPro::SaveToDisk(BSTR FileName, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    std::string name = cp1252FromBstr(FileName);
    if (name.empty()) {
        SaveAsFile();
        *pResult = 0;
        return S_OK;
    }
    if (!m_navigation->currentPage()) {
        *pResult = 2;
        return S_OK;
    }
    std::string url = m_props.PageURL;
    UrlEncode(name);
    UrlEncode(url);
    m_navigation->GetCommands().RunInternalForm("?savename=" + name + "&url=" + url + "&save=page");
    m_navigation->ShowPage(m_pageManager->GetTopPage());
    *pResult = 0;
    return S_OK;
}

} // namespace marvik

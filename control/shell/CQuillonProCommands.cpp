// The title bar's commands, shared by the buttons, the keys and the automation members, and the
// ISINDEX search line's command. Each is a request of the control itself, except the search,
// whose text comes from the page.
#include "control/shell/CQuillonPro.h"

#include "control/document/CDocumentStore.h"
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CInternalCommands.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/InternalUrl.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/HeldReferences.h"
#include "control/shell/chrome/ControlMenu.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "control/url/CUrl.h"

namespace marvik {

using namespace platform::com;

namespace {

constexpr const char* HistoryCommandUrl = "Quillon://Command/history";
constexpr const char* StatusCommandUrl = "Quillon://Command/status";
constexpr const char* DirectoryLoadUrl = "Quillon://Command/load?";
// The open-location dialog is offered at most this much of the page's URL.
constexpr std::size_t LocationTextLimit = 256;

bool IsQuillon(const CUrl& url, const char* host, const char* path = nullptr)
{
    return url.scheme == "Quillon" && url.host == host && (!path || url.path == path);
}

// A load whose job still brings something: its text, its pictures or its frames.
bool StillBusy(const CHtmlPage& page)
{
    switch (page.GetLoadStatus()) {
    case ConnectingToHost:
    case WaitingForResponse:
    case LoadingText:
    case LoadingImages:
    case LoadingFrames:
        return true;
    default:
        return false;
    }
}

} // namespace

void CQuillonPro::OnCommand(int command)
{
    HeldControl self(*static_cast<IDispatch*>(this));
    switch (command) {
    case ReloadStopCommand:
    case MovieCommand:
        ReloadOrStop();
        break;
    case PreviousPageCommand:
        m_navigation->GetCommands().GoHistory(-1);
        break;
    case NextPageCommand:
        m_navigation->GetCommands().GoHistory(1);
        break;
    case HomePageCommand:
        if (const std::string home = m_props.HomePage; !home.empty())
            m_navigation->ParseAndNavigate(home, NavNamesSite, 0, {}, {}, {}, NavOrigin::Control());
        break;
    case SaveAsFileCommand:
        SaveAsFile();
        break;
    case OpenFileCommand:
        DoShowOpenFileDialog({});
        break;
    case HistoryListCommand:
        ToggleHistoryPage();
        break;
    case PageInfoCommand:
        TogglePageInfo();
        break;
    case NavigateToUrlCommand: {
        const CHtmlPage* top = m_navigation->currentPage();
        std::string url = top ? CHtmlPage::UrlText(top->GetUrl()) : std::string();
        if (url.size() > LocationTextLimit)
            url.resize(LocationTextLimit);
        DoShowURLDialog(url);
        break;
    }
    case PrintPageCommand:
        PrintCommand();
        break;
    case OpenFavoriteCommand:
        DoShowFavoritesDialog();
        break;
    case SaveFavoriteCommand:
        DoAddToFavorites({}, true);
        break;
    case CopySelectionCommand:
        CopySelection();
        break;
    case FindTextCommand:
        OpenFindDialog();
        break;
    case IndexSearchCommand:
        SearchIndex();
        break;
    case MenuCopyLink:
    case MenuCopySelection:
    case MenuCopyPageUrl:
    case MenuFind:
    case MenuSelectAll:
    case MenuSaveImage:
    case MenuUnused1:
    case MenuUnused2:
        RunMenuCommand(command);
        break;
    default:
        return;
    }
    FocusControlWindow();
}

// A loaded page that waits to be shown is asked for again; an internal page on display only takes
// the focus; a load that runs is stopped; a page that is done is read again past the cache (for the
// status page, the page it reports on).
void CQuillonPro::ReloadOrStop()
{
    if (CHtmlPage* waiting = m_navigation->pendingPage();
        waiting && waiting->GetState() >= StateDone) {
        HeldPage hold(waiting);
        ReopenRequest(*waiting);
        return;
    }
    CHtmlPage* top = m_navigation->currentPage();
    CHtmlPage* load = m_pageManager->GetTopPage();
    const bool hiddenLoad = load && load->GetDisplayRole() == CHtmlPage::RoleHiddenLoad;
    if (top && (!top->IsStatusPage() || hiddenLoad) && IsQuillon(top->GetUrl(), "Internal"))
        return;
    if (load && (load->GetState() <= StateLoading || StillBusy(*load))) {
        m_pageManager->StopLoading();
        return;
    }
    if (!top)
        return;
    HeldPage hold(top);
    CUrl url = top->IsStatusPage() ? top->GetResolutionBase() : top->GetUrl();
    unsigned flags = NavNoReadFromCache;
    if (url.method == CUrl::MethodPost)
        flags |= NavPost;
    else if (url.method == CUrl::MethodHead)
        flags |= NavHead;
    const std::string headers = url.extra;
    m_navigation->NavigateToTarget(std::move(url), flags, 0, {}, headers, NavOrigin::Control());
}

void CQuillonPro::ToggleHistoryPage()
{
    const CHtmlPage* top = m_navigation->currentPage();
    if (!top || !IsQuillon(top->GetUrl(), "Internal", "/History.htm")) {
        m_navigation->ParseAndNavigate(HistoryCommandUrl, 0, 0, {}, {}, {}, NavOrigin::Control());
        return;
    }
    if (const CHtmlPage* load = m_pageManager->GetTopPage())
        m_navigation->NavigateToTarget(load->GetUrl(), 0, 0, {}, {}, NavOrigin::Control());
}

void CQuillonPro::TogglePageInfo()
{
    const CHtmlPage* top = m_navigation->currentPage();
    if (!top)
        return;
    if (!IsInternalUrl(top->GetUrl())) {
        m_navigation->ParseAndNavigate(StatusCommandUrl, 0, 0, {}, {}, {}, NavOrigin::Control());
        return;
    }
    const CHtmlPage* load = m_pageManager->GetTopPage();
    if (load && top->GetState() == StateDone)
        m_navigation->NavigateToTarget(load->GetUrl(), 0, 0, {}, {}, NavOrigin::Control());
}

// The text is the page's, so the request comes from the page's content.
void CQuillonPro::SearchIndex()
{
    CHtmlPage* top = m_navigation->currentPage();
    if (!top)
        return;
    HeldPage hold(top);
    std::string query;
    const int length = top->GetDocument().SubmitIsIndex(query);
    CUrl url = top->GetUrl();
    if (IsQuillon(url, "Command", "/load")) {
        m_navigation->ParseAndNavigate(
            DirectoryLoadUrl + query, 0, 0, {}, {}, {}, NavOrigin::Content(top));
        return;
    }
    if (length <= 0)
        return;
    url.query.clear();
    url.method = CUrl::MethodGet;
    m_navigation->ParseAndNavigate(
        CHtmlPage::UrlText(url) + "?" + query, 0, 0, {}, {}, {}, NavOrigin::Content(top));
}

HRESULT CQuillonPro::GoHome(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    OnCommand(HomePageCommand);
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::ShowHistory(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    OnCommand(HistoryListCommand);
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::ShowStatus(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    OnCommand(PageInfoCommand);
    *pResult = 0;
    return S_OK;
}

} // namespace marvik

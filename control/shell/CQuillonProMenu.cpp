// The pop-up menu over a page, its commands, and the tool tip of the title bar's buttons.
#include "control/shell/CQuillonPro.h"

#include "control/document/CDocumentStore.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/InternalUrl.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CObjectManager.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/chrome/ButtonTexts.h"
#include "control/shell/chrome/CToolTipWnd.h"
#include "control/shell/chrome/ControlMenu.h"
#include "control/shell/chrome/QtMenuChooser.h"
#include "control/url/CUrl.h"
#include "platform/win/Mailbox.h"
#include "platform/win/Messages.h"
#include "platform/win/Pointer.h"

#include <QPointer>

namespace marvik {

namespace {

std::string UrlWithFragment(const CUrl& url)
{
    return url.GetUrlString(false, true, true);
}

} // namespace

void CQuillonPro::SetMenuChooser(std::shared_ptr<IMenuChooser> chooser)
{
    // A null chooser is allowed: OpenContextMenu then makes a Qt chooser the next time it runs.
    m_menuChooser = std::move(chooser);
}

// Besides the items it leaves the link and image URLs in m_menuLinkUrl and m_menuImageUrl.
// RunMenuCommand reads them later, when the pointer may be over something else.
std::vector<ControlMenuItem> CQuillonPro::BuildContextMenu()
{
    // Both are cleared before any early return, so a menu without a link or image can't act on the
    // URLs of an earlier one.
    m_menuLinkUrl.clear();
    m_menuImageUrl.clear();
    ControlMenuState state;
    const CHtmlPage* top = m_navigation->currentPage();
    state.topPageHasText = top && top->GetDocument().GetTextLength() > 0;
    if (const CHtmlPage* page = m_navigation->focusOrCurrentPage())
        state.unloadedInternalPage = IsInternalUrl(page->GetUrl()) && page->GetState() != StateDone;
    CPageView* view = FocusView();
    // A view whose selection is of another class counts as having none, and the menu then depends
    // on the page state alone.
    const auto* selection = view ? dynamic_cast<const CSelection*>(&view->GetSelection()) : nullptr;
    if (!selection)
        return ControlMenuItems(state);
    state.selection = selection->GetState() != ISelection::None;
    if (!selection->GetLinkUrl().empty()) {
        state.linkUnderPointer = true;
        const CUrl& url = selection->GetUrl();
        // The resolved URL is preferred; when the selection has none, the link's own text is kept,
        // so a link under the pointer can still be copied.
        m_menuLinkUrl = url.IsEmpty() ? selection->GetLinkUrl() : UrlWithFragment(url);
    }
    if ((selection->GetHitFlags() & CSelection::HitImage) && !selection->GetImageUrl().empty()) {
        const CEmbeddedObject* image
            = m_pageManager->GetObjectManager().FindObject(selection->GetImageUrl());
        // An image that is unknown or still loading leaves m_menuImageUrl empty, and MenuSaveImage
        // then does nothing.
        if (image && image->GetLoadStatus() == PageIsLoaded) {
            state.loadedImageUnderPointer = true;
            m_menuImageUrl = selection->GetImageUrl();
        }
    }
    return ControlMenuItems(state);
}

// The choice reaches the control window as its command, as a menu's choice does; the window may
// have gone while the menu ran.
void CQuillonPro::OpenContextMenu()
{
    if (!m_window)
        return;
    const std::vector<ControlMenuItem> items = BuildContextMenu();
    if (!m_menuChooser)
        m_menuChooser = std::make_shared<QtMenuChooser>();
    // The local copy keeps the chooser alive while Choose runs, even if SetMenuChooser replaces
    // the member meanwhile.
    const std::shared_ptr<IMenuChooser> chooser = m_menuChooser;
    QPointer<CQuillonProWindow> window = m_window;
    const int chosen = chooser->Choose(*m_window, items, platform::win::cursorPos());
    // Zero means that nothing was chosen. The QPointer turns null when the window is destroyed, so
    // it is tested before the post; OnPrivateMessage later receives the command and hands it to
    // OnCommand.
    if (chosen != 0 && window && !m_closing->load())
        window->mailbox()->post(
            platform::win::WM_COMMAND, static_cast<platform::win::WPARAM>(chosen));
}

void CQuillonPro::RunMenuCommand(int command)
{
    switch (command) {
    case MenuCopyLink:
        CopyToClipboard(m_menuLinkUrl);
        return;
    case MenuCopySelection:
        CopySelection();
        return;
    case MenuCopyPageUrl: {
        const CHtmlPage* page = m_navigation->focusOrCurrentPage();
        if (!page)
            return;
        // A page whose load is over is known by the URL it came from, redirects followed.
        const bool loaded = page->GetState() == StateDone;
        // While the load is still running, the page's current URL is copied instead.
        CopyToClipboard(UrlWithFragment(loaded ? page->GetRequestUrl() : page->GetUrl()));
        return;
    }
    case MenuFind:
        OpenFindDialog();
        return;
    case MenuSelectAll: {
        // SelectAllText reports a count through this variable, which the menu has no use for.
        LONG selected = 0;
        SelectAllText(&selected);
        return;
    }
    case MenuSaveImage:
        if (!m_menuImageUrl.empty())
            DoSaveObjectToFile(m_menuImageUrl, {}, true);
        return;
    default:
        return;
    }
}

void CQuillonPro::ShowButtonTip(int commandId, int left)
{
    // The tip hangs from the bottom edge of the button row; only its left edge comes from the
    // caller.
    if (m_toolTip && m_window)
        m_toolTip->Show(ButtonText(commandId), QPoint(left, GetFrame().buttonRowBottom));
}

void CQuillonPro::HideToolTip()
{
    if (m_toolTip)
        m_toolTip->Hide();
}

} // namespace marvik

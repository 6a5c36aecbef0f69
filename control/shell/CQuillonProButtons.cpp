// The title bar's buttons: their row, their enabled state and the busy animation.
#include "control/shell/CQuillonPro.h"

#include "control/document/CDocumentStore.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/InternalUrl.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/CPageView.h"
#include "control/render/ISelection.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/chrome/ButtonLayout.h"
#include "control/shell/chrome/CTitleButton.h"
#include "control/shell/chrome/CTitleButtons.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "platform/win/Clock.h"

namespace marvik {

using namespace platform::com;

namespace {

// The buttons whose commands can always run.
constexpr std::uint32_t AlwaysEnabled
    = 0x0008 | 0x0002 | 0x0004 | 0x0800 | 0x1000 | 0x2000 | 0x0100 | 0x0200;

} // namespace

HRESULT CQuillonPro::get_ButtonEnabledMask(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(ComputeButtonEnabledMask());
    return S_OK;
}

// Builds the mask by adding bits only: it starts from the fixed set, 0x3B0E, and each test below
// can switch one more button on but never one off. Each FindTitleButton result is dereferenced
// unchecked, so the button table must keep an entry for every command named here.
std::uint32_t CQuillonPro::ComputeButtonEnabledMask()
{
    std::uint32_t mask = AlwaysEnabled;
    std::string pageUrl;
    std::string home;
    {
        // Both strings are copied in this short scope, so the lock is already released when the
        // page manager, navigation and view are called.
        std::lock_guard hold(m_lock);
        pageUrl = m_props.PageURL;
        home = m_props.HomePage;
    }
    if (pageUrl != m_pageManager->GetBlankPageUrl())
        mask |= FindTitleButton(ReloadStopCommand)->mask;
    const CHistoryList& history = m_pageManager->GetHistory();
    const int position = history.GetCurrent();
    // The last entry has nothing after it: with three entries, positions 0 and 1 enable the button
    // and position 2 does not. A negative position fails the first test.
    if (position >= 0 && position < history.GetCount() - 1)
        mask |= FindTitleButton(NextPageCommand)->mask;
    if (position > 1)
        mask |= FindTitleButton(PreviousPageCommand)->mask;
    if (!home.empty())
        mask |= FindTitleButton(HomePageCommand)->mask;
    const CHtmlPage* focus = m_navigation->focusOrCurrentPage();
    // Having no page at all also enables saving; only a page with an internal URL leaves it off.
    if (!focus || !IsInternalUrl(focus->GetUrl()))
        mask |= FindTitleButton(SaveAsFileCommand)->mask;
    if (CPageView* view = FocusView(); view && view->GetSelection().GetState() != ISelection::None)
        mask |= FindTitleButton(CopySelectionCommand)->mask;
    // This asks the current page, not the focused one as the save test does, and an empty document
    // leaves the button off.
    if (const CHtmlPage* top = m_navigation->currentPage();
        top && top->GetDocument().GetTextLength() > 0)
        mask |= FindTitleButton(FindTextCommand)->mask;
    return mask;
}

void CQuillonPro::UpdateButtons()
{
    if (!m_window)
        return;
    // The buttons need the window and its mailbox, so they are created on the first call that
    // finds a window and reused afterwards.
    if (!m_buttons)
        m_buttons = std::make_unique<CTitleButtons>(*m_window, m_window->mailbox());
    // With style 0 the mask becomes zero, yet Update still runs, so it is told that no button
    // belongs in the row.
    const std::uint32_t mask
        = m_props.TitleWindowStyle != 0 ? (m_props.ButtonMask & AllButtonsMask) : 0;
    m_buttons->Update(mask, LayOutButtonRow(GetFrame().titleBar, mask), ComputeButtonEnabledMask());
}

void CQuillonPro::LayOutTitleButtons(ControlFrame& frame) const
{
    if (!m_window || m_props.TitleWindowStyle == 0)
        return;
    // Uses the same mask expression as UpdateButtons; if the two differed, the title text would be
    // fitted to another row than the one placed.
    frame.titleText
        = LayOutButtonRow(frame.titleBar, m_props.ButtonMask & AllButtonsMask).titleText;
}

void CQuillonPro::RedrawTitleButtons()
{
    if (m_buttons)
        m_buttons->RedrawAll();
}

// A load runs while a page waits to be shown, or while the current load is in its first states,
// neither cancelled nor let go of. A waiting page whose load is over has faces of its own.
void CQuillonPro::AnimateBusyButtons()
{
    if (!m_buttons || m_props.TitleWindowStyle == 0)
        return;
    CTitleButton* reload = m_buttons->Find(ReloadStopCommand);
    CTitleButton* movie = m_buttons->Find(MovieCommand);
    const CHtmlPage* pending = m_navigation->pendingPage();
    // True only for a pending page that has reached StateDone; it picks the reload faces and does
    // not affect whether the animation runs.
    const bool waiting = pending && pending->GetState() >= StateDone;
    const CHtmlPage* load = m_pageManager->GetTopPage();
    const bool loading = pending
        || (load && load->GetState() <= StateLoading && !load->IsCancelled()
            && !load->IsReleased());
    if (loading) {
        const CBusyAnimation::Faces faces
            = CBusyAnimation::ReloadFaces(waiting, platform::win::timeOfDay());
        const int choice = m_busy.NextMovieChoice();
        if (reload)
            reload->SetFaces(faces.normal, faces.pressed);
        if (movie)
            movie->SetFaces(CBusyAnimation::MovieFace(choice), MoviePressedFace);
    } else {
        if (reload)
            reload->RestFaces();
        if (movie)
            movie->RestFaces();
    }
    // Repainting comes after either branch, so the new faces and the return to rest both get
    // drawn.
    if (reload)
        reload->repaint();
    if (movie)
        movie->repaint();
}

} // namespace marvik

// The control window's own mouse and keys: the container's mouse and key events, and the keyboard
// commands run with the key code as the container's sinks left it.
#include "control/shell/CQuillonPro.h"

#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/shell/CQuillonEvents.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/HeldReferences.h"
#include "control/shell/QuillonEvents.h"
#include "control/shell/QuillonPropertyTable.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "control/url/CUrl.h"
#include "platform/base/WinKeys.h"
#include "platform/com/Variant.h"
#include "platform/win/Clipboard.h"
#include "platform/win/KeyState.h"
#include "platform/win/MessageBox.h"

namespace marvik {

using namespace platform::base;
using platform::win::WM_LBUTTONDOWN;
using platform::win::WM_LBUTTONUP;
using platform::win::WM_MBUTTONDOWN;
using platform::win::WM_MBUTTONUP;
using platform::win::WM_MOUSEMOVE;
using platform::win::WM_RBUTTONDOWN;
using platform::win::WM_RBUTTONUP;

namespace {

constexpr int CtrlC = 3;
constexpr int KeyC = 67;
constexpr int KeyF = 70;
constexpr int KeyF3 = 114;
// The Page Info button's command: back from the status page to the page it reports on.
constexpr int PlaybackStart = 1;
constexpr short PlaybackStop = 2;
constexpr platform::com::DISPID AnimationControlId = 126;

// Gives the one button a press or release is about, with the same values ButtonsHeld combines: 1
// left, 2 right, 4 middle. Other messages give 0.
int ButtonOfMessage(unsigned message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return 4;
    default:
        return 0;
    }
}

// A move can come with several buttons held, so their values are added as bits: left and right
// together give 3.
int ButtonsHeld(unsigned flags)
{
    return ((flags & MK_LBUTTON) ? 1 : 0) | ((flags & MK_RBUTTON) ? 2 : 0)
        | ((flags & MK_MBUTTON) ? 4 : 0);
}

// Mouse message flags carry Shift and Ctrl but have no bit for Alt, so Alt is read from the
// keyboard state at the time of the call.
int ShiftOf(unsigned flags)
{
    return ((flags & MK_SHIFT) ? SHIFT_MASK : 0) | ((flags & MK_CONTROL) ? CTRL_MASK : 0)
        | (platform::win::modifierKeysDown() & ALT_MASK);
}

} // namespace

void CQuillonPro::OnMouse(unsigned message, unsigned flags, int x, int y)
{
    // A sink may drop the container's last reference during the event; the hold keeps the control
    // alive until the method returns.
    HeldControl self(*static_cast<platform::com::IDispatch*>(this));
    if (message == WM_MOUSEMOVE) {
        HideToolTip();
        FireMouse(WM_MOUSEMOVE, ButtonsHeld(flags), ShiftOf(flags), x, y);
        return;
    }
    const bool down
        = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    // The left button's messages stand for a press or release of any button, and the button
    // argument says which. A right press thus goes on as WM_LBUTTONDOWN with button 2.
    FireMouse(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, ButtonOfMessage(message), ShiftOf(flags), x, y);
}

// Knows only the three messages OnMouse passes; a right or middle button message given directly
// would fire nothing.
void CQuillonPro::FireMouse(unsigned message, int button, int shift, int x, int y)
{
    const auto b = static_cast<std::int16_t>(button);
    const auto s = static_cast<std::int16_t>(shift);
    if (message == WM_LBUTTONDOWN && eventEnabled(EnableMouseDown))
        m_events->MouseDown(b, s, x, y);
    else if (message == WM_LBUTTONUP && eventEnabled(EnableMouseUp))
        m_events->MouseUp(b, s, x, y);
    else if (message == WM_MOUSEMOVE && eventEnabled(EnableMouseMove))
        m_events->MouseMove(b, s, x, y);
}

void CQuillonPro::OnParentNotify()
{
    HideToolTip();
}

void CQuillonPro::OnKeyDown(int key, int shift)
{
    HeldControl self(*static_cast<platform::com::IDispatch*>(this));
    // The sinks get this local variable and may change it. A sink that sets it to 0 suppresses the
    // command, as no branch of RunKeyCommand matches 0. With the event disabled, the key runs as
    // it was pressed.
    auto code = static_cast<std::int16_t>(key);
    if (eventEnabled(EnableKeyDown))
        m_events->KeyDown(code, static_cast<std::int16_t>(shift));
    // A sink may have closed the window.
    if (m_window && !m_closing->load())
        RunKeyCommand(code, shift);
}

void CQuillonPro::OnKeyUp(int key, int shift)
{
    HeldControl self(*static_cast<platform::com::IDispatch*>(this));
    auto code = static_cast<std::int16_t>(key);
    // No command follows a key's release, so a code changed by a sink has no effect here.
    if (eventEnabled(EnableKeyUp))
        m_events->KeyUp(code, static_cast<std::int16_t>(shift));
}

// Needs an open window, which OnKeyDown has checked, because the Tab branch uses m_window without
// a test. The shift argument is the state at the key press, not one altered by a sink.
void CQuillonPro::RunKeyCommand(int key, int shift)
{
    const bool ctrl = (shift & CTRL_MASK) != 0;
    if (key == CtrlC || (key == KeyC && ctrl)) {
        CopySelection();
    } else if (key == VK_TAB) {
        CHtmlPage* page = m_navigation->focusOrCurrentPage();
        if (page && m_window->hasFocus()) {
            HeldPage hold(page);
            page->FocusNextElement(0, page->GetDocument().GetLastIndex());
        }
    } else if (key == VK_ESCAPE) {
        // The virtual key codes from VK_PRIOR to VK_DOWN are consecutive, 33 to 40: the two page
        // keys, End, Home and the four arrows. ScrollFocusView has a case for each.
        EscapeKey();
    } else if (key >= VK_PRIOR && key <= VK_DOWN) {
        // Ctrl+F3 has to be tested before plain F3, whose branch ignores Ctrl and would repeat the
        // last search instead of opening the dialog.
        ScrollFocusView(key);
    } else if ((key == KeyF && ctrl) || (key == KeyF3 && ctrl)) {
        OpenFindDialog();
    } else if (key == KeyF3) {
        FindAgain((shift & SHIFT_MASK) != 0);
    }
}

// The view of the page with the focus, or of the current page when none has it. Null when there is
// no page, frame or view, which each caller tests.
CPageView* CQuillonPro::FocusView() const
{
    CHtmlPage* page = m_navigation->focusOrCurrentPage();
    CPageFrame* frame = page ? page->GetFrame() : nullptr;
    return frame ? frame->GetView() : nullptr;
}

// Returns what the clipboard call reports, or 0 when there is no view or its selection is not a
// CSelection, the type that offers the text.
int CQuillonPro::CopySelection()
{
    CPageView* view = FocusView();
    auto* selection = view ? dynamic_cast<CSelection*>(&view->GetSelection()) : nullptr;
    // The modes of TextCopyMode are the selection's text modes, in the same order.
    return selection ? CopyToClipboard(selection->GetSelectedText(m_props.TextCopyMode)) : 0;
}

int CQuillonPro::CopyToClipboard(const std::string& text)
{
    return platform::win::setClipboardText(text);
}

// The status page is on display for the top page: not while a newer load is the top page.
bool CQuillonPro::StatusPageShowsTopPage() const
{
    // A status page's resolution base is the URL of the page it reports on, so equal keys mean it
    // reports on the top page. Once a load of another URL becomes the top page, the keys differ.
    const CHtmlPage* shown = m_navigation->currentPage();
    const CHtmlPage* top = m_pageManager->GetTopPage();
    return shown && top && shown->IsStatusPage()
        && shown->GetResolutionBase().GetKey() == top->GetUrl().GetKey();
}

// One press does one thing, in this order: clear a selection, leave the status page, stop a
// running animation. With text selected on the status page, the first press only clears it and the
// second goes back.
void CQuillonPro::EscapeKey()
{
    if (CPageView* view = FocusView();
        view && view->GetSelection().GetState() != ISelection::None) {
        view->GetSelection().Clear();
        return;
    }
    if (StatusPageShowsTopPage()) {
        // The command is a toggle; with the status page on display it leads back to the top page's
        // URL.
        OnCommand(PageInfoCommand);
        return;
    }
    if (m_props.AnimationControl == PlaybackStart) {
        // The change goes through the property's table row, as a put of a 16-bit value, and not
        // straight into m_props.
        if (const PropertyRow* row = FindPropertyRow(AnimationControlId))
            PutProperty(*row, platform::com::Variant::i2(PlaybackStop));
    }
}

void CQuillonPro::ScrollFocusView(int key)
{
    CPageView* view = FocusView();
    if (!view)
        return;
    switch (key) {
    case VK_PRIOR:
        return view->ScrollVert(CPageView::PageUp);
    case VK_NEXT:
        return view->ScrollVert(CPageView::PageDown);
    case VK_END:
        return view->ScrollVert(CPageView::Bottom);
    case VK_HOME:
        return view->ScrollVert(CPageView::Top);
    case VK_UP:
        return view->ScrollVert(CPageView::LineUp);
    case VK_DOWN:
        return view->ScrollVert(CPageView::LineDown);
    case VK_LEFT:
        // Horizontal scrolling uses the same step codes: LineUp is one step left, LineDown one
        // step right.
        return view->ScrollHorz(CPageView::LineUp);
    case VK_RIGHT:
        return view->ScrollHorz(CPageView::LineDown);
    default:
        return;
    }
}

// Kept for FindAgain; an empty text counts as no earlier search, so F3 then opens the dialog.
void CQuillonPro::SetLastFind(const std::string& text, bool matchCase)
{
    m_lastFind = text;
    m_lastFindMatchCase = matchCase;
}

void CQuillonPro::FindAgain(bool backwards)
{
    if (m_lastFind.empty()) {
        OpenFindDialog();
        return;
    }
    CPageView* view = FocusView();
    auto* selection = view ? dynamic_cast<CSelection*>(&view->GetSelection()) : nullptr;
    // Find gives a negative result when nothing matches. A missing view or another kind of
    // selection ends in the same report of a miss.
    if (selection && selection->Find(m_lastFind, m_lastFindMatchCase, backwards) >= 0)
        return;
    ReportFindMiss(m_lastFind);
}

} // namespace marvik

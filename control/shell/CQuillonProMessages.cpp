// The private messages that pages, objects, views, field windows and buttons post to the control
// window. Each event lets go of its record or reference itself, however the handler returns, so no
// handler releases anything.
#include "control/shell/CQuillonPro.h"

#include "control/load/host/PageMessages.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/render/ViewMessages.h"
#include "control/render/ViewRecords.h"
#include "control/shell/CQuillonEvents.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/ControlMessages.h"
#include "control/shell/HeldReferences.h"
#include "control/shell/QuillonEvents.h"
#include "control/shell/chrome/ButtonTexts.h"
#include "control/url/CUrl.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/PrivateEvent.h"

#include <QWidget>

#include <vector>

namespace marvik {

using platform::win::PrivateEvent;

namespace {

// The wParam of WM_PAGE_ACTIVATE that asks for the context menu instead of following a link.
constexpr platform::win::WPARAM ContextMenuRequest = 2;
// ToolTipStyle's bit for the tips of the title-bar buttons.
constexpr int ToolTipsButtons = 1;

// The statuses at which OnPageStatus lets a page ask for its frames and objects. A canceled load
// is among them, so what did arrive still gets its parts.
bool RequestsFramesAndObjects(int status)
{
    return status == PageIsLoaded || status == LoadingImages || status == PageLoadCanceled
        || status == LoadingFrames;
}

// The page and every frame page below it, however deep.
void CollectPages(CHtmlPage* page, std::vector<CHtmlPage*>& pages)
{
    // Null ends the recursion for a frame that has no page yet, and lets callers pass an absent
    // current or pending page.
    if (!page)
        return;
    // A parent comes before its frame pages. The pointers carry no reference, so the caller must
    // hold the pages before running code that could release them.
    pages.push_back(page);
    for (CPageFrame* frame : page->GetFramePages())
        CollectPages(frame->GetPage(), pages);
}

} // namespace

void CQuillonPro::OnPrivateMessage(PrivateEvent& event)
{
    // Handlers fire events into the host, which may drop its last reference to the control; this
    // one keeps the object alive until the handler has returned.
    HeldControl self(*static_cast<platform::com::IDispatch*>(this));
    switch (event.message()) {
    case WM_PAGE_STATUS:
        return OnPageStatus(event);
    case WM_PAGE_ACTIVATE:
        return OnPageActivate(event);
    case WM_VIEW_HOVER:
        return OnLinkHover(event);
    case WM_VIEW_MOUSEDOWN:
    case WM_VIEW_MOUSEUP:
    case WM_VIEW_MOUSEMOVE:
        return OnViewMouse(event);
    case WM_OBJECT_STATUS:
        return OnObjectStatus(event);
    case WM_STATUS_TEXT_BY_ID:
        return OnStatusTextById(event);
    case WM_PAGE_PROGRESS:
        return OnLayoutProgress(event);
    case WM_FOCUS_CHILD:
        return OnFocusChild(event);
    case WM_FRAME_LOADED:
        return OnFrameLoaded(event);
    case platform::win::WM_COMMAND:
        // The command is the low word of wParam: 0x10065 gives 0x65, and the high word is ignored.
        return OnCommand(static_cast<int>(event.wParam() & 0xFFFF));
    default:
        return;
    }
}

void CQuillonPro::OnPageStatus(PrivateEvent& event)
{
    CHtmlPage* page = event.payload<CHtmlPage>();
    if (!page || m_closing->load())
        return;
    // The page is held for the whole handler, because dismissing it or firing the event below can
    // release other references to it.
    HeldPage hold(page);
    const int status = static_cast<int>(event.wParam());
    CheckPageSwitch();
    std::string text;
    if (page->IsFramePage()) {
        // A frame page reports to its parent, which counts its loading frames anew. Failure of a
        // frame page therefore never reaches the branch that dismisses a page.
        if (CPageFrame* frame = page->GetFrame(); frame && frame->GetParentPage())
            frame->GetParentPage()->CountLoadingFrames();
        KeepFocusPageValid();
    } else if (status == PageLoadFailed && m_props.StatusDisplay != 1) {
        // The text is read before DismissPage, while the page is still in place. With
        // StatusDisplay set to 1 this branch is skipped and the failed page is not dismissed here.
        text = page->GetStatusText();
        // A failed page that waited to be shown waits no more: the page on display stays.
        if (m_navigation->pendingPage() == page)
            m_navigation->SetPendingPage(nullptr);
        m_pageManager->DismissPage(*page);
    } else if (RequestsFramesAndObjects(status)) {
        page->RequestFramesAndObjects();
    }
    if (eventEnabled(EnablePageStatusChange)) {
        std::string url = CHtmlPage::UrlText(page->GetUrl());
        m_events->PageStatusChange(url, static_cast<std::int16_t>(status));
    }
    // The text is empty except after a failure handled above, so other statuses clear the line,
    // and ShownStatusText falls back to the URL of a page that is loading.
    SetStatusText(text);
}

// Keeps the rule that the focus page is the current page or a frame page somewhere below it.
void CQuillonPro::KeepFocusPageValid()
{
    CHtmlPage* focus = m_navigation->focusOrCurrentPage();
    CHtmlPage* current = m_navigation->currentPage();
    if (!focus || focus == current)
        return;
    // The lookup must return the same object; a page that is no longer in the current tree loses
    // the focus, and the focus falls back to the current page.
    if (!current || current->FindFrameByHandle(focus->GetHandle()) != focus)
        m_navigation->SetFocusPage(nullptr);
}

void CQuillonPro::OnPageActivate(PrivateEvent& event)
{
    const ViewRequest* request = event.payload<ViewRequest>();
    // Without a request the message only asks for the keyboard focus.
    if (!request) {
        if (m_window)
            m_window->setFocus();
        return;
    }
    auto* page = dynamic_cast<CHtmlPage*>(request->GetPage());
    if (!page || m_closing->load())
        return;
    HeldPage hold(page);
    if (request->mouseDown) {
        if (m_window)
            m_window->setFocus();
        // The focus page is set before the menu opens, since BuildContextMenu takes its page state
        // from it.
        m_navigation->SetFocusPage(page);
    }
    if (event.wParam() == ContextMenuRequest) {
        // With MenuControl at 0 the request is still used up here, so it can't go on to follow a
        // link.
        if (m_props.MenuControl != 0)
            OpenContextMenu();
        return;
    }
    const bool formSubmission = (request->url.flags & CUrl::FlagFormSubmit) != 0;
    // The two flags must agree: with the property false, a press (true) is passed over and the
    // release (false) follows the link; with it true, the press follows. A form submission goes
    // through in either case.
    if (formSubmission || request->mouseDown == IsHyperlinkOnMouseDown())
        m_navigation->FollowViewRequest(*request);
}

void CQuillonPro::OnLinkHover(PrivateEvent& event)
{
    const HoverInfo* hover = event.payload<HoverInfo>();
    if (!hover)
        return;
    // The second text, when there is one, replaces the URL on the status line; the event below
    // still reports the URL. Leaving a link gives two empty texts and clears the line.
    const std::string& shown = hover->secondText.empty() ? hover->linkUrl : hover->secondText;
    SetStatusText(shown.empty() ? std::string() : "Link to " + shown);
    if (eventEnabled(EnableHyperlinkTransition)) {
        std::string url = hover->linkUrl;
        m_events->HyperlinkTransition(url, hover->hasLink);
    }
}

void CQuillonPro::OnViewMouse(PrivateEvent& event)
{
    const MouseInfo* info = event.payload<MouseInfo>();
    if (!info)
        return;
    QPoint point(info->x, info->y);
    auto* page = dynamic_cast<CHtmlPage*>(info->GetPage());
    CPageFrame* frame = page ? page->GetFrame() : nullptr;
    QWidget* view = frame ? frame->GetView() : nullptr;
    // The record's point is relative to the view, while the event reports window coordinates.
    // QWidget::mapTo needs an ancestor as its target, hence the test; a point that can't be mapped
    // is passed on unchanged.
    if (view && m_window && m_window->isAncestorOf(view))
        point = view->mapTo(m_window, point);
    const unsigned message = event.message() == WM_VIEW_MOUSEDOWN ? platform::win::WM_LBUTTONDOWN
        : event.message() == WM_VIEW_MOUSEUP                      ? platform::win::WM_LBUTTONUP
                                                                  : platform::win::WM_MOUSEMOVE;
    FireMouse(message, static_cast<int>(event.wParam()), info->shift, point.x(), point.y());
}

void CQuillonPro::OnObjectStatus(PrivateEvent& event)
{
    CEmbeddedObject* object = event.payload<CEmbeddedObject>();
    if (!object || m_closing->load())
        return;
    const int status = static_cast<int>(event.wParam());
    CheckPageSwitch();
    if (eventEnabled(EnableObjectStatusChange)) {
        std::string key = object->GetKey();
        m_events->ObjectStatusChange(key, static_cast<std::int16_t>(status));
    }
    // Objects are shared by the pages of the control: every page that may hold it counts again.
    std::vector<CHtmlPage*> pages;
    // The pages are collected after the event has fired, because the host may have navigated in
    // its handler and changed both trees.
    CollectPages(m_navigation->currentPage(), pages);
    CollectPages(m_navigation->pendingPage(), pages);
    std::vector<std::unique_ptr<HeldPage>> holds;
    // Every page is held before the first is told, so work done for one page can't free another
    // that is still in the list.
    for (CHtmlPage* page : pages)
        holds.push_back(std::make_unique<HeldPage>(page));
    for (CHtmlPage* page : pages)
        page->NoteObjectStatus();
}

void CQuillonPro::OnStatusTextById(PrivateEvent& event)
{
    const int id = static_cast<int>(event.wParam());
    SetStatusText(ButtonText(id));
    // A bit test, so other bits of ToolTipStyle don't matter. The message's lParam carries the
    // left edge for the tip.
    if (m_props.ToolTipStyle & ToolTipsButtons)
        ShowButtonTip(id, static_cast<int>(event.lParam()));
}

void CQuillonPro::OnLayoutProgress(PrivateEvent& event)
{
    if (m_closing->load())
        return;
    const auto handle = static_cast<ObjectHandle>(event.lParam());
    std::string url;
    CHtmlPage* page = nullptr;
    // The message carries a handle and no pointer, so a page that went away after the post is
    // simply not found and the message is dropped.
    if (!m_pageManager->FindByHandle(handle, url, page) || !page)
        return;
    if (eventEnabled(EnableLayoutComputed))
        m_events->LayoutComputed(
            url, handle, static_cast<std::int16_t>(static_cast<std::int32_t>(event.wParam())));
}

void CQuillonPro::OnFocusChild(PrivateEvent& event)
{
    const auto handle = static_cast<platform::com::OLE_HANDLE>(event.wParam());
    // The field window may be gone by the time the message arrives; its handle then gives no
    // widget and the focus stays where it is.
    if (QWidget* field = platform::com::widgetFromHandle(handle))
        field->setFocus(Qt::OtherFocusReason);
}

void CQuillonPro::OnFrameLoaded(PrivateEvent& event)
{
    CHtmlPage* page = event.payload<CHtmlPage>();
    if (!page || m_closing->load())
        return;
    HeldPage hold(page);
    page->RequestFramesAndObjects();
}

} // namespace marvik

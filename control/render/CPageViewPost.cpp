// What the view tells its control window, and what it hears from the windows inside it: the
// posted records, the commands of form field windows, the palette and the look of fields.
#include "control/render/CPageView.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CFormField.h"
#include "control/document/IFormFieldWindow.h"
#include "control/render/CDisplayList.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/PageUse.h"
#include "control/render/SharedPalette.h"
#include "control/render/ViewMessages.h"
#include "platform/win/Dc.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QLabel>
#include <QRadioButton>

#include <cstdint>

namespace marvik {

namespace {

// The control ids of form field windows, and of the ISINDEX search line.
constexpr int FirstFieldId = 1000;
constexpr int LastFieldId = 1999;
constexpr int IsIndexId = 120;
// A drop-down list opens and closes.
constexpr int DropDownCode = 7;
constexpr int CloseUpCode = 8;

} // namespace

std::shared_ptr<platform::win::Mailbox> CPageView::PrepareRecord(ViewRecord& record)
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page || m_host.IsControlClosing())
        return nullptr;
    std::shared_ptr<platform::win::Mailbox> mailbox = m_host.GetControlMailbox();
    if (!mailbox || mailbox->isClosed())
        return nullptr;
    record.frame = &m_host;
    record.HoldPage(*page);
    return mailbox;
}

void CPageView::PostViewRequest(
    platform::win::WPARAM wParam, bool mouseDown, const CUrl& url, const std::string& target)
{
    auto request = std::make_unique<ViewRequest>();
    request->mouseDown = mouseDown;
    request->url.Copy(url);
    request->target = target;
    PostToControl(WM_VIEW_REQUEST, wParam, std::move(request));
}

bool CPageView::OnCommand(platform::win::WPARAM wParam, platform::win::LPARAM lParam)
{
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (id == IsIndexId) {
        // The control runs the search itself.
        const std::shared_ptr<platform::win::Mailbox> mailbox = m_host.GetControlMailbox();
        if (mailbox && !m_host.IsControlClosing())
            mailbox->post(platform::win::WM_COMMAND, wParam, lParam);
        return true;
    }
    if (id < FirstFieldId || id > LastFieldId)
        return false;
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return false;
    const PageUse use(*page);
    const int code = static_cast<std::int16_t>(lParam & 0xFFFF);
    // Qt's drop-down list is a window of its own: the field needs no room for it.
    if (code == DropDownCode || code == CloseUpCode)
        return true;
    CUrl url;
    const int produced = page->OnFormControlCommand(id, code, url);
    // A click activates the frame whatever it did; a submission loads its URL.
    if (code == 0 || produced != 0)
        PostViewRequest(0, true, url, m_selection->GetTarget());
    return true;
}

void CPageView::onMessage(platform::win::PrivateEvent& event)
{
    if (event.message() == platform::win::WM_COMMAND)
        OnCommand(event.wParam(), event.lParam());
}

namespace {

// Tells every element of the page's display list that the palette changed.
template <class Visit> void ForEachListedElement(ILayoutPage& page, Visit visit)
{
    const CDisplayList* list = page.GetDisplayList();
    if (!list)
        return;
    CDocumentStore& document = page.GetDocument();
    for (int i = 0; i < list->GetCount(); ++i) {
        if (CHtmlElement* element = document.GetAt(list->GetAt(i)->element))
            visit(*element);
    }
}

void RealizeSharedPalette(platform::win::Dc& dc, bool forceBackground)
{
    if (platform::win::PalettePtr palette = GetSharedPalette()) {
        dc.selectPalette(palette, forceBackground);
        dc.realizePalette();
    }
}

} // namespace

void CPageView::OnQueryNewPalette()
{
    ILayoutPage* page = m_host.GetLayoutPage();
    if (const auto dc = measuringDc())
        RealizeSharedPalette(*dc, m_host.GetPaintProperties().paletteForceBackground);
    invalidate();
    if (!page)
        return;
    const PageUse use(*page);
    ForEachListedElement(*page, [](CHtmlElement& element) { element.OnQueryNewPalette(); });
}

void CPageView::OnPaletteChanged(QWidget* changedBy)
{
    if (changedBy == this)
        return;
    if (const auto dc = measuringDc()) {
        RealizeSharedPalette(*dc, m_host.GetPaintProperties().paletteForceBackground);
        dc->updateColors();
    }
    ILayoutPage* page = m_host.GetLayoutPage();
    if (!page)
        return;
    const PageUse use(*page);
    ForEachListedElement(
        *page, [changedBy](CHtmlElement& element) { element.OnPaletteChanged(changedBy); });
}

CFormField* CPageView::FindFormFieldOfWindow(ILayoutPage& page, CHtmlElement& element)
{
    const auto* field = dynamic_cast<const CFormField*>(&element);
    const IFormFieldWindow* window = field ? field->GetWindow() : nullptr;
    if (!window)
        return nullptr;
    CDocumentStore& document = page.GetDocument();
    const int index = document.FindFormFieldByWindow(window->GetControlId());
    return index == 0 ? nullptr : dynamic_cast<CFormField*>(document.GetAt(index));
}

bool CPageView::event(QEvent* event)
{
    // Check boxes, radio buttons and labels paint no background of their own: the page shows
    // through around them.
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child)
            || qobject_cast<QLabel*>(child))
            static_cast<QWidget*>(child)->setAutoFillBackground(false);
    }
    return Window::event(event);
}

} // namespace marvik

// What the user does on a page: what lies under a point, the hover under the pointer, the focus
// moving between form fields, and the commands the fields' windows send.
#include "control/load/page/CHtmlPage.h"

#include "control/document/CFormElement.h"
#include "control/document/CFormField.h"
#include "control/document/CFrameElement.h"
#include "control/document/CInputElement.h"
#include "control/document/IFormFieldWindow.h"
#include "control/load/host/PageMessages.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CDisplayItem.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/render/PageUse.h"
#include "control/render/SelectionState.h"
#include "platform/com/WindowHandles.h"
#include "platform/win/Pointer.h"
#include "platform/win/PrivateEvent.h"

#include <QPoint>
#include <QWidget>

namespace marvik {

using platform::base::Rect;

namespace {

// The view a hit test of its own runs against: the real view's page rectangle, but nothing is
// repainted or scrolled, and the paint state is its own, so the view's hover look stays.
class QuietSelectionView final : public ISelectionView {
public:
    explicit QuietSelectionView(const Rect& pageRect)
        : m_pageRect(pageRect)
    {
    }
    Rect GetViewPageRect() const override { return m_pageRect; }
    void InvalidateViewRect(const Rect&) override { }
    void UpdateViewNow() override { }
    void ScrollView(bool, int, int) override { }
    SelectionState& GetPaintState() override { return m_state; }

private:
    Rect m_pageRect;
    SelectionState m_state;
};

void FillHit(const CSelection& selection, CHtmlPage::HitResult& result)
{
    result.flags = selection.GetHitFlags();
    // GetLinkUrl only tells whether a link was hit; the text handed out is built from GetUrl. Off
    // a link the field is emptied.
    result.linkUrl = selection.GetLinkUrl().empty()
        ? std::string()
        : selection.GetUrl().GetUrlString(false, true, true);
    result.target = selection.GetTarget();
    result.imageUrl = selection.GetImageUrl();
    result.secondText = selection.GetSecondText();
    result.value = selection.GetCommandId();
}

// The field that can take the focus: one with a window that is neither hidden, nor the ISINDEX
// prompt, nor a picture.
CFormField* FocusableField(CHtmlElement* element)
{
    if (!element || !element->IsFormField() || element->IsImage())
        return nullptr;
    auto* field = dynamic_cast<CFormField*>(element);
    if (!field || !field->GetWindow())
        return nullptr;
    const int type = field->GetTypeCode();
    return type == IFormField::TypeHidden || type == IFormField::TypeSearchPrompt ? nullptr : field;
}

} // namespace

// Walks down through nested framesets, turning the point into each frame's own coordinates: x 250
// in a frame whose left is 200 becomes 50. Where no frame page is hit it stops and returns the
// frame of the page reached, which is this page's own, possibly null, if the first step already
// misses.
CPageFrame* CHtmlPage::FrameAtPoint(int x, int y) const
{
    const CHtmlPage* page = this;
    while (page->IsFrameset()) {
        const CDocumentStore& document = page->GetDocument();
        const int last = document.GetLastIndex();
        const CFrameElement* hit = nullptr;
        for (int i = 0; i <= last && !hit; ++i) {
            const auto* frame = dynamic_cast<const CFrameElement*>(document.GetAt(i));
            if (frame && frame->kind == KindFrame && frame->rect.contains(x, y))
                hit = frame;
        }
        auto* frame = hit ? dynamic_cast<CPageFrame*>(hit->host) : nullptr;
        if (!frame || !frame->GetPage())
            break;
        x -= hit->rect.left;
        y -= hit->rect.top;
        page = frame->GetPage();
    }
    return page->GetFrame();
}

// For a frameset the point is relative to its view; for a plain page it is in page coordinates,
// scrolling included. Returns the hit flags, or 0 with a cleared result when the page has no frame
// or display list.
int CHtmlPage::HitTest(int x, int y, HitResult& result)
{
    result = {};
    CPageView* view = m_frame ? m_frame->GetView() : nullptr;
    if (IsFrameset()) {
        CPageFrame* frame = FrameAtPoint(x, y);
        CHtmlPage* page = frame ? frame->GetPage() : nullptr;
        CPageView* frameView = frame ? frame->GetView() : nullptr;
        // FrameAtPoint gives back this page's own frame when the point lies on no frame page;
        // without the test against this the call would recurse on itself.
        if (page && page != this && view && frameView) {
            // The distance between the two views is taken through global coordinates, then the
            // frame's scroll position is added. With x 250, a frame view starting at 200 and a
            // page scrolled by 30, the frame page is asked for 80.
            const QPoint origin
                = frameView->mapToGlobal(QPoint(0, 0)) - view->mapToGlobal(QPoint(0, 0));
            const platform::win::Point scroll = page->GetScrollPosition();
            return page->HitTest(x - origin.x() + scroll.x, y - origin.y() + scroll.y, result);
        }
    }
    if (!m_frame || !GetDisplayList())
        return 0;
    const PageUse use(*this);
    if (view) {
        const auto* hover = dynamic_cast<const CSelection*>(&view->GetSelection());
        // The view's own selection already holds the answer if its last hit was at exactly this
        // point; a hit without flags is not reused and is tested afresh.
        if (hover && hover->GetHitFlags() != 0 && hover->GetHitPoint().x == x
            && hover->GetHitPoint().y == y) {
            FillHit(*hover, result);
            return result.flags;
        }
    }
    // Without a view the test runs against the stored view size, placed at the page's origin.
    QuietSelectionView quiet(
        view ? view->GetPageRect() : Rect { 0, 0, m_viewSize.cx, m_viewSize.cy });
    CSelection selection(*m_frame, quiet);
    selection.Refresh();
    selection.HitTest(x, y);
    selection.Click();
    FillHit(selection, result);
    return result.flags;
}

void CHtmlPage::UpdateHoverIfUnderMouse()
{
    CPageView* view = m_frame ? m_frame->GetView() : nullptr;
    if (!view)
        return;
    const QPoint pointer = platform::win::cursorPos();
    // The view itself must be the topmost window under the pointer. Over a child such as a field's
    // window, or another window covering the page, the hover is left alone.
    if (platform::win::windowFromPoint(pointer) != view)
        return;
    const QPoint client = view->mapFromGlobal(pointer);
    view->OnMouseMove(CPageView::NoFlags, client.x(), client.y());
}

void CHtmlPage::FocusFirstElement()
{
    if (WasFocusGiven())
        return;
    const bool focused = FocusNextElement(0, m_document.GetLastIndex(), true) != 0;
    // The chance is used up once a field got the focus or the layout is complete. Until then a
    // miss may only mean that the field is not laid out yet, so a later call tries again.
    if (focused || IsLaidOutCompletely())
        SetFocusGiven(true);
}

// The order of the two indexes sets the direction, and both ends belong to the range. Fields are
// taken in display list order, not document order. Returns 1 once the focus request is posted, 0
// if there is nothing to focus.
int CHtmlPage::FocusNextElement(int from, int to, bool onlyVisible)
{
    CPageView* view = m_frame ? m_frame->GetView() : nullptr;
    const CDisplayList* list = GetDisplayList();
    if (!view || !list)
        return 0;
    const PageUse use(*this);
    // Equal indexes count as backward, which does no harm: the range is then that single element.
    const bool forward = from < to;
    const int low = forward ? from : to;
    const int high = forward ? to : from;
    const int count = list->GetCount();
    const CDisplayItem* found = nullptr;
    CFormField* field = nullptr;
    for (int n = 0; n < count && !found; ++n) {
        const CDisplayItem* item = list->GetAt(forward ? n : count - 1 - n);
        if (item->element < low || item->element > high)
            continue;
        field = FocusableField(m_document.GetAt(item->element));
        if (field)
            found = item;
    }
    if (!found)
        return 0;

    const Rect page = view->GetPageRect();
    const int width = page.right - page.left;
    const int height = page.bottom - page.top;
    const platform::win::Point scroll = GetScrollPosition();
    const Rect& box = found->rect;
    const bool inView = box.top >= scroll.y && box.bottom <= scroll.y + height
        && box.left >= scroll.x && box.right <= scroll.x + width;
    if (!inView) {
        // Gives up at the first focusable field if it is not wholly in view; later fields are not
        // tried, so the page does not jump while it loads.
        if (onlyVisible)
            return 0;
        // Brings the top of the field to the middle of the view: a field at 900 in a view 400 high
        // scrolls to 700. Near the top of the page the value is negative, as 100 gives -100.
        view->ScrollVert(CPageView::ThumbPosition, box.top - height / 2);
        view->ScrollHorz(CPageView::ThumbPosition, box.left);
    }
    const platform::com::OLE_HANDLE handle
        = platform::com::windowHandle(field->GetWindow()->GetWidget());
    PostToControl(std::make_unique<platform::win::PrivateEvent>(
        WM_FOCUS_CHILD, static_cast<platform::win::WPARAM>(handle)));
    return 1;
}

// Returns 1 with url filled in when the command submits a form, which leaves the navigation to the
// caller; otherwise 0. Index 0 stands for no field found, and a field outside any form is ignored,
// even for the scroll and focus codes.
int CHtmlPage::OnFormControlCommand(int controlId, int code, CUrl& url)
{
    const int index = m_document.FindFormFieldByWindow(controlId);
    const CFormElement* form = index != 0 ? m_document.FindFormOfElement(index) : nullptr;
    if (!form)
        return 0;
    CPageView* view = m_frame ? m_frame->GetView() : nullptr;
    const int last = m_document.GetLastIndex();
    switch (code) {
    case -7:
    case -6:
    case -5:
    case -4: {
        static constexpr int Scrolls[]
            = { CPageView::PageDown, CPageView::PageUp, CPageView::LineDown, CPageView::LineUp };
        // Adding 7 turns the codes -7 to -4 into places 0 to 3 of the table, so -7 pages down and
        // -4 goes a line up; the table's order is tied to the case labels.
        if (view)
            view->ScrollVert(Scrolls[code + 7]);
        return 0;
    }
    case -3:
        return SubmitFromField(*form, nullptr, {}, url);
    case -2:
        // Searches backward from the element before the field, then wraps round from the end of
        // the document. The second range includes the field itself, so a lone field gets the focus
        // back.
        if (!FocusNextElement(index - 1, 0))
            FocusNextElement(last, index);
        return 0;
    case -1:
        // Up to one past the last element: from the last one the range stays empty, not reversed.
        if (!FocusNextElement(index + 1, last + 1))
            FocusNextElement(0, index);
        return 0;
    default:
        break;
    }
    const auto* field = dynamic_cast<const CFormField*>(m_document.GetAt(index));
    switch (field ? field->GetTypeCode() : -1) {
    case IFormField::TypeReset:
        m_document.ResetForm(*form);
        return 0;
    case IFormField::TypeRadio:
        m_document.CheckRadio(*form, index);
        return 0;
    case IFormField::TypeSubmit:
        return SubmitFromField(*form, dynamic_cast<const CInputElement*>(field), {}, url);
    case IFormField::TypeImageButton: {
        // The place clicked comes from the view's selection and goes out with the form; without
        // such a selection a default point is sent.
        const auto* selection
            = view ? dynamic_cast<const CSelection*>(&view->GetSelection()) : nullptr;
        const platform::win::Point click
            = selection ? selection->GetClickPoint() : platform::win::Point {};
        return SubmitFromField(*form, dynamic_cast<const CInputElement*>(field), click, url);
    }
    default:
        return 0;
    }
}

int CHtmlPage::SubmitFromField(
    const CFormElement& form, const CInputElement* submitter, platform::win::Point click, CUrl& url)
{
    // SubmitForm writes the URL first, and it is then resolved against the page's base. The form's
    // target goes into the view's selection, from where HitTest also reads a target.
    m_document.SubmitForm(url, form, submitter, click.x, click.y);
    url.Resolve(GetResolutionBase());
    url.flags |= CUrl::FlagFormSubmit;
    if (CPageView* view = m_frame ? m_frame->GetView() : nullptr)
        view->GetSelection().SetTarget(form.target);
    return 1;
}

} // namespace marvik

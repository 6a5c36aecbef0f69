/*
 * Walks the page's display list and moves the windows of form fields, video players and frames to
 * where the scroll position puts their items. Each item's document rectangle becomes a view
 * rectangle, which is then adjusted to the kind of element: fields go through PlaceField, videos
 * lose their spacing and border, and frames leave room for their bevel. Other elements are passed
 * over. Since positions are worked out from the scroll position handed in, the pass has to run
 * again after a scroll or a new layout.
 */
#include "control/document/CDocumentStore.h"
#include "control/document/CFormField.h"
#include "control/document/CFrameElement.h"
#include "control/document/CImageElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "platform/win/Dc.h"

#include <QWidget>

#include <algorithm>
#include <memory>

// The page view's placement pass: child windows follow their items. It runs outside painting, so
// that moving a window never paints from inside a paint.
namespace marvik {

using platform::base::Rect;

Rect CPageView::Inset(const Rect& r, int dx, int dy)
{
    return { r.left + dx, r.top + dy, r.right - dx, r.bottom - dy };
}

// A field without a window counts as not focused.
bool CPageView::HasKeyboardFocus(const CFormField& field)
{
    const QWidget* window = field.GetFieldWindow();
    return window && window->hasFocus();
}

void CPageView::PlaceWindows(ILayoutPage& page, platform::win::Point scroll)
{
    const CDisplayList* list = page.GetDisplayList();
    if (!list)
        return;
    CDocumentStore& document = page.GetDocument();
    const int count = list->GetCount();
    for (int i = 0; i < count; ++i) {
        const CDisplayItem& item = *list->GetAt(i);
        CHtmlElement* element = document.GetAt(item.element);
        if (!element)
            continue;
        // An item at document left 500 in a view scrolled by 120 lands at 380. Items scrolled out
        // to the left or top get negative coordinates.
        const Rect box { item.rect.left - scroll.x, item.rect.top - scroll.y,
            item.rect.right - scroll.x, item.rect.bottom - scroll.y };

        if (auto* field = dynamic_cast<CFormField*>(element)) {
            if (field->GetWindow() && !field->IsImageInput())
                PlaceField(page, box, *field);
            continue;
        }
        if (auto* image = dynamic_cast<CImageElement*>(element); image && image->IsVideo()) {
            // A negative border counts as none, so it cannot make the player larger than its box.
            const int border = std::max(image->border, 0);
            const Rect inside = Inset(box, image->hspace + border, image->vspace + border);
            image->PlacePlayer(inside, viewWidth, viewHeight);
            continue;
        }
        if (auto* frame = dynamic_cast<CFrameElement*>(element); frame && frame->host) {
            // The bevel takes its widths from the window's sides, except along the view's edges.
            Rect r = box;
            if (frame->border > 0) {
                // An odd border gives its extra pixel to the right and bottom: 5 splits into 2 and
                // 3.
                const int nearWidth = frame->border / 2;
                const int farWidth = frame->border - nearWidth;
                if (box.left >= 1)
                    r.left += nearWidth;
                if (box.top >= 1)
                    r.top += nearWidth;
                if (box.right < viewWidth)
                    r.right -= farWidth;
                if (box.bottom < viewHeight)
                    r.bottom -= farWidth;
            }
            frame->SetRect(r);
        }
    }
}

void CPageView::PlaceField(ILayoutPage& page, const Rect& box, CFormField& field)
{
    Rect r = box;
    if (field.kind == KindIsIndex) {
        // Without a measuring context the edit box cannot be worked out, and the window stays
        // where it was.
        const std::unique_ptr<platform::win::Dc> dc = m_host.CreateMeasuringDc();
        if (!dc)
            return;
        r = IsIndexEditBox(*dc, box, field);
    } else if (field.GetTypeCode() == IFormField::TypeCheckBox
        || field.GetTypeCode() == IFormField::TypeRadio) {
        r = Inset(box, 1, 2);
    }
    // Moving the window can cost it the keyboard focus, so the focus is compared before and after.
    // The page is asked to activate only when the field had the focus and lost it.
    const bool hadFocus = HasKeyboardFocus(field);
    field.SetWindowRect(r, viewWidth, viewHeight);
    if (hadFocus && !HasKeyboardFocus(field))
        page.PostPageActivate();
}

} // namespace marvik

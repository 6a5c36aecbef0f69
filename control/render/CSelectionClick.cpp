// Hit testing: what lies under a document point, the link it belongs to, and frame borders.
#include "control/render/CSelection.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CMapElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/PaintProperties.h"
#include "control/url/CUrl.h"

#include <cstdio>
#include <cstdlib>

namespace marvik {

using platform::base::Rect;

// HitTest only records the point and wipes the last results; Click then finds what lies there. The
// two must run in that order, once each per point, since Click ORs its flags into whatever is
// left. The border state, the target and the link's item range are kept: Click still needs the old
// range to repaint the link the pointer has left.
void CSelection::HitTest(int x, int y)
{
    m_hitPoint = { x, y };
    m_hitFlags = 0;
    m_commandId = 0;
    m_linkUrl.clear();
    m_secondText.clear();
    m_imageUrl.clear();
    m_altText.clear();
    m_isMapSuffix.clear();
    *m_url = CUrl();
    // Saved before m_linkOn is reset, so that the Needed tests can still tell how the link looked
    // at the hit before. Only FindAnchor turns m_linkOn on again.
    m_previousLinkOn = m_linkOn;
    m_previousButtonDown = m_buttonDown;
    m_linkOn = false;
}

void CSelection::Click()
{
    const CDisplayList* list = List();
    if (!list) {
        // Assigned rather than ORed, and the link range is left alone, as there are no items to
        // repaint.
        m_hitFlags = HitNothing;
        return;
    }
    CDocumentStore& document = m_page->GetDocument();
    const int x = m_hitPoint.x;
    const int y = m_hitPoint.y;
    // A border is hovered only while the point is on a frame.
    if (m_borderState == HoveringBorder)
        m_borderState = NoBorder;
    int hitElement = -1;
    // The list is walked from its front, and the first item that breaks out decides the hit. Items
    // that merely contain the point add their flags and let the walk go on.
    for (int i = 0; i < list->GetCount(); ++i) {
        const CDisplayItem& item = *list->GetAt(i);
        if (!item.rect.contains(x, y))
            continue;
        CHtmlElement* element = document.GetAt(item.element);
        if (!element)
            continue;
        // Ends as the item that stopped the walk, or else the last one containing the point.
        // FindAnchor searches backwards from it.
        hitElement = item.element;
        // Images come before the link test because ClickImage decides on HitLink itself: with a
        // map, the area under the point counts and not the anchor around the image.
        if (element->IsImage()) {
            ClickImage(i, item, *element);
            break;
        }
        if (element->HasStyle(StyleInLink))
            m_hitFlags |= HitLink;
        // When it returns false, for want of a form or of a complete layout, the input falls
        // through to the next test and may still count as a plain form field.
        if (element->IsImageInput() && ClickImageInput(item, *element, i))
            break;
        if (element->IsFormField()) {
            m_hitFlags |= HitFormField;
            break;
        }
        if (element->IsTable()) {
            // The table's cells follow it in the list.
            m_hitFlags |= HitTable;
            continue;
        }
        if (element->kind == KindFrame) {
            UpdateCursorState(i);
            break;
        }
        if (IsTextItem(item)) {
            m_hitFlags |= HitText;
            break;
        }
    }

    if (m_page->IsFramePage())
        m_hitFlags |= HitFramePage;
    // A table or a frame page alone is no hit. A table on a frame page gives 0x280, nothing
    // remains after the mask, and HitNothing makes it 0x281.
    if ((m_hitFlags & ~(HitFramePage | HitTable)) == 0)
        m_hitFlags |= m_page->IsFrameset() ? HitFramesetNothing : HitNothing;

    // Copied before FindAnchor overwrites the range, so the link left behind can still be
    // repainted.
    const int oldFirst = m_linkFirst;
    const int oldLast = m_linkLast;
    const bool oldPainted = NeededHoverPaint() || NeededActivePaint();
    // A map area has already filled in the URL, and FindAnchor would replace it with the enclosing
    // anchor's. m_linkOn therefore stays false over a map area, which gets no hover or pressed
    // look.
    if ((m_hitFlags & HitLink) && !(m_hitFlags & HitMapLink))
        FindAnchor(hitElement);
    if (m_linkOn) {
        const bool moved = oldFirst != m_linkFirst || oldLast != m_linkLast;
        if (moved && oldPainted)
            InvalidateItems(oldFirst, oldLast);
        // The new link shows its hover or pressed look.
        if ((moved || !m_previousLinkOn) && (NeedsHoverPaint() || NeedsActivePaint()))
            InvalidateItems(m_linkFirst, m_linkLast);
    } else if (oldPainted) {
        InvalidateItems(oldFirst, oldLast);
    }
    UpdatePaintState();
}

// An image: its map's area under the point, else its ISMAP coordinates for the link around it.
void CSelection::ClickImage(int index, const CDisplayItem& item, CHtmlElement& element)
{
    (void)index;
    auto* image = dynamic_cast<CImageElement*>(&element);
    if (!image)
        return;
    CDocumentStore& document = m_page->GetDocument();
    CMapElement* map = nullptr;
    if (!image->useMap.empty()) {
        const CUrl name(image->useMap);
        // Only a bare fragment names a map in this document: "#nav" is looked up, while
        // "page.htm#nav" has a path and leaves map null, so the image is treated as one without a
        // map.
        if (name.scheme.empty() && name.host.empty() && name.path.empty() && name.query.empty()
            && !name.fragment.empty())
            map = document.FindMap(name.fragment);
    }
    m_imageUrl = m_page->ResolveUrl(image->src);
    m_altText = image->alt;
    m_hitFlags |= HitImage;
    const int dx = m_hitPoint.x - item.rect.left;
    const int dy = m_hitPoint.y - item.rect.top;
    if (map) {
        m_hitFlags |= HitMapLink;
        // Areas are measured from the picture itself, inside its spacing and border. With the
        // item's left at 100, hspace 5 and border 2, a point at x 120 gives dx 20 and mapX 13.
        const int mapX = dx - image->hspace - image->border;
        const int mapY = dy - image->vspace - image->border;
        std::string href;
        std::string target;
        std::string alt;
        // A miss leaves HitMapLink set without HitLink, so the point is on a mapped image but on
        // no link.
        if (map->HitTest(mapX, mapY, href, target, alt)) {
            m_hitFlags |= HitLink;
            m_linkUrl = href;
            m_target = target;
            m_secondText = alt;
            const CUrl base = m_page->GetResolutionBase();
            *m_url = CUrl(m_linkUrl, &base);
        }
        return;
    }
    if (element.HasStyle(StyleInLink))
        m_hitFlags |= HitLink;
    if (!image->isMap)
        return;
    m_hitFlags |= HitIsMap;
    if (element.HasStyle(StyleInLink)) {
        // Two ints of 11 characters, the question mark, the comma and the terminator need at most
        // 25 bytes.
        char suffix[32];
        std::snprintf(
            suffix, sizeof suffix, "?%ld,%ld", static_cast<long>(dx), static_cast<long>(dy));
        // Kept aside until the walk ends, when FindAnchor appends it to the HREF: "/find" hit at
        // 12,7 becomes "/find?12,7".
        m_isMapSuffix = suffix;
    }
}

// An image input of a form on a page laid out completely submits the form with the point.
bool CSelection::ClickImageInput(const CDisplayItem& item, CHtmlElement& element, int index)
{
    (void)index;
    auto* input = dynamic_cast<CInputElement*>(&element);
    if (!input)
        return false;
    CDocumentStore& document = m_page->GetDocument();
    const CFormElement* form = document.FindFormOfElement(item.element);
    if (!form || !m_page->IsLaidOutCompletely())
        return false;
    // The value shares bits with HitImage and HitFormField, so a test for it must compare the
    // whole mask; a plain form field (0x40) also gives a nonzero result when ANDed with 0x68.
    m_hitFlags |= HitImageInput;
    m_commandId = input->GetControlId();
    m_clickPoint = { m_hitPoint.x - item.rect.left, m_hitPoint.y - item.rect.top };
    m_imageUrl = m_page->ResolveUrl(input->src);
    const CUrl base = m_page->GetResolutionBase();
    // The form writes its submission URL into m_url, which is then resolved in place against the
    // page's base.
    document.SubmitForm(*m_url, *form, input, m_clickPoint.x, m_clickPoint.y);
    m_url->Resolve(base);
    m_target = form->target;
    return true;
}

// The nearest anchor at or before the hit element gives the link; its range runs from its first
// item to the last item of the last element inside it.
void CSelection::FindAnchor(int hitElement)
{
    CDocumentStore& document = m_page->GetDocument();
    const CAnchorElement* anchor = nullptr;
    int anchorIndex = hitElement;
    // The hit element itself is tried first. Finding no anchor leaves m_linkOn false, and Click
    // then treats the pointer as off any link.
    for (; anchorIndex >= 0; --anchorIndex) {
        const CHtmlElement* element = document.GetAt(anchorIndex);
        if (element && element->kind == KindAnchor) {
            anchor = dynamic_cast<const CAnchorElement*>(element);
            break;
        }
    }
    if (!anchor)
        return;
    m_linkUrl = anchor->href + m_isMapSuffix;
    const CUrl base = m_page->GetResolutionBase();
    *m_url = CUrl(m_linkUrl, &base);
    m_secondText = anchor->title;
    m_target = anchor->target;
    m_linkOn = true;

    const int lastIndex = document.GetLastIndex();
    int lastElement = anchorIndex;
    // The link ends before the next anchor, a null element or the first element without the link
    // style.
    for (int e = anchorIndex + 1; e <= lastIndex; ++e) {
        const CHtmlElement* element = document.GetAt(e);
        if (!element || element->kind == KindAnchor || !element->HasStyle(StyleInLink))
            break;
        lastElement = e;
    }
    const CDisplayList& list = *List();
    m_linkFirst = 0;
    m_linkLast = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        const int element = list.GetAt(i)->element;
        if (element < anchorIndex || element > lastElement)
            continue;
        // True only until the first match, because m_linkLast then catches up. Matches at items 4,
        // 5 and 9 give 4 to 9, including whatever lies between; no match leaves the empty range 0
        // to -1.
        if (m_linkLast < m_linkFirst)
            m_linkFirst = i;
        m_linkLast = i;
    }
}

// The hover half of the frame-border state: the frame's nearer edge under the point, unless a
// frame of the same frameset with NORESIZE lies on that border.
void CSelection::UpdateCursorState(int index)
{
    // A drag keeps the border it began with, even when the pointer crosses other frames.
    if (m_borderState == DraggingBorder)
        return;
    const CDisplayList& list = *List();
    const Rect& r = list.GetAt(index)->rect;
    const int x = m_hitPoint.x;
    const int y = m_hitPoint.y;
    const bool nearLeft = x < r.left + (r.right - r.left) / 2;
    const bool nearTop = y < r.top + (r.bottom - r.top) / 2;
    const int vertical = nearLeft ? x - r.left : r.right - x;
    const int horizontal = nearTop ? y - r.top : r.bottom - y;
    // The nearer edge wins, and a tie goes to the columns. In a frame from 0,0 to 200,100, the
    // point 190,40 is 10 from the right and 40 from the top, so the border is between columns at
    // 200.
    if (horizontal < vertical) {
        m_borderOrientation = BetweenRows;
        m_borderPosition = nearTop ? r.top : r.bottom;
    } else {
        m_borderOrientation = BetweenColumns;
        m_borderPosition = nearLeft ? r.left : r.right;
    }
    m_borderState = HoveringBorder;

    CDocumentStore& document = m_page->GetDocument();
    const auto* frame
        = dynamic_cast<const CFrameElement*>(document.GetAt(list.GetAt(index)->element));
    m_borderFrameSet = frame ? frame->parentIndex : 0;
    const auto* frameSet = dynamic_cast<const CFrameSetElement*>(document.GetAt(m_borderFrameSet));
    if (!frameSet)
        return;
    // A frameset without a last index yet reaches to the document's last element.
    const int last = frameSet->lastIndex > 0 ? frameSet->lastIndex : document.GetLastIndex();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDisplayItem& item = *list.GetAt(i);
        if (item.element <= frameSet->ownIndex || item.element > last)
            continue;
        const auto* other = dynamic_cast<const CFrameElement*>(document.GetAt(item.element));
        if (!other || !other->noResize)
            continue;
        // Only the coordinate across the border is compared, so a NORESIZE frame anywhere along
        // that line blocks it. That matches ApplyBorderDrag, which resizes a whole row or column.
        const bool onBorder = m_borderOrientation == BetweenRows
            ? item.rect.top == m_borderPosition || item.rect.bottom == m_borderPosition
            : item.rect.left == m_borderPosition || item.rect.right == m_borderPosition;
        if (onBorder) {
            m_borderState = NoBorder;
            return;
        }
    }
}

// Hover and pressed looks -----------------------------------------------------------------------

namespace {

bool HoverLookDiffers(const PaintProperties& p)
{
    return p.hoverColor != p.anchorColor || p.anchorUnderline == PaintProperties::UnderlineOnHover;
}

} // namespace

bool CSelection::NeedsHoverPaint() const
{
    // Hover needs the button up and the pressed look needs it down, so a link never has both.
    return m_linkOn && !m_buttonDown && HoverLookDiffers(m_frame.GetPaintProperties());
}

bool CSelection::NeededHoverPaint() const
{
    // Combines the link and button state saved by HitTest with the current paint properties.
    return m_previousLinkOn && !m_previousButtonDown
        && HoverLookDiffers(m_frame.GetPaintProperties());
}

bool CSelection::NeedsActivePaint() const
{
    return m_linkOn && m_buttonDown && ActiveLookDiffers();
}

bool CSelection::NeededActivePaint() const
{
    return m_previousLinkOn && m_previousButtonDown && ActiveLookDiffers();
}

bool CSelection::ActiveLookDiffers() const
{
    const PaintProperties p = m_frame.GetPaintProperties();
    // Any page colour other than -1 counts as different, without being compared with the link's
    // colour.
    return p.activeColor != p.anchorColor || (m_page && m_page->GetPageColours().active != -1);
}

} // namespace marvik

// The mouse's drag: the button going down and up, the selection spanned while it is down, and
// leaving the page.
#include "control/render/CSelection.h"

#include "control/document/CContainerElement.h"
#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"

#include <algorithm>

namespace marvik {

using platform::base::Rect;
using platform::win::Point;

// What one scan over the text items finds for one end: a position, and whether it is final (a
// candidate may still be replaced by a later item).
struct CSelection::End {
    TextPos pos;
    bool has = false;
    bool found = false;
};

struct CSelection::Ends {
    End start;
    End end;
};

void CSelection::DragTo(int x, int y)
{
    Refresh();
    HitTest(x, y);
    Click();
    if (m_state == Pressed || m_state == Dragging) {
        m_currentPoint = { x, y };
        m_currentInTable = (m_hitFlags & HitTable) != 0;
        UpdateSelection();
        RepaintChanges();
    }
    if (m_borderState == DraggingBorder)
        MoveBorderDrag(x, y);
}

void CSelection::ButtonDown()
{
    const bool hoverBefore = NeedsHoverPaint();
    const bool pressedBefore = NeedsActivePaint();
    m_buttonDown = true;
    if (m_borderState == HoveringBorder) {
        StartBorderDrag();
    } else if (m_page && !(m_linkOn && m_frame.IsHyperlinkOnMouseDown()) && !m_page->IsFrameset()) {
        // A link followed on the press keeps the selection the user made.
        Clear();
        m_anchorPoint = m_currentPoint = m_hitPoint;
        m_anchorInTable = m_currentInTable = (m_hitFlags & HitTable) != 0;
        m_state = Pressed;
        NotifyChange();
    }
    RepaintLinkLook(hoverBefore, pressedBefore);
    UpdatePaintState();
}

void CSelection::ButtonUp()
{
    const bool hoverBefore = NeedsHoverPaint();
    const bool pressedBefore = NeedsActivePaint();
    m_buttonDown = false;
    if (m_state == Dragging) {
        m_state = Selected;
        m_found = false;
        NotifyChange();
    } else if (m_state == Pressed) {
        m_state = None;
        NotifyChange();
    }
    if (m_borderState == DraggingBorder)
        ApplyBorderDrag();
    m_borderState = NoBorder;
    RepaintLinkLook(hoverBefore, pressedBefore);
    UpdatePaintState();
}

void CSelection::MouseLeave()
{
    HitTest(-1, -1);
    if (NeededHoverPaint() || NeededActivePaint())
        InvalidateItems(m_linkFirst, m_linkLast);
    m_linkFirst = 0;
    m_linkLast = -1;
    ButtonUp();
}

void CSelection::RepaintLinkLook(bool hoverBefore, bool pressedBefore)
{
    if (NeedsHoverPaint() != hoverBefore || NeedsActivePaint() != pressedBefore)
        InvalidateItems(m_linkFirst, m_linkLast);
}

// The range ------------------------------------------------------------------------------------

CSelection::ItemRange CSelection::CellTextItems(Point point) const
{
    const CDisplayList& list = *List();
    const CDocumentStore& document = m_page->GetDocument();
    const CContainerElement* cell = nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDisplayItem& item = *list.GetAt(i);
        if (!item.rect.contains(point.x, point.y))
            continue;
        const CHtmlElement* element = document.GetAt(item.element);
        if (element && element->IsTableCell())
            cell = dynamic_cast<const CContainerElement*>(element);
    }
    ItemRange range;
    if (!cell)
        return range;
    // A cell still open while its page parses reaches to the end of what has been parsed.
    const int last = cell->lastIndex > cell->ownIndex ? cell->lastIndex : document.GetLastIndex();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDisplayItem& item = *list.GetAt(i);
        if (item.element <= cell->ownIndex || item.element > last || !IsTextItem(item))
            continue;
        if (!range.IsSet())
            range.first = i;
        range.last = i;
    }
    return range;
}

TextPos CSelection::FirstCharacter(int index)
{
    const CDisplayItem& item = *List()->GetAt(index);
    const std::string run = RunText(item);
    TextPos pos;
    pos.item = index;
    pos.textOffset = RunOffset(item);
    // Should it end up the range's end, it covers its character.
    if (!run.empty())
        pos.charWidth = PrefixWidths(item, run)[1];
    return pos;
}

// The last character with the pixel offset after it: as an end it covers its character already.
TextPos CSelection::LastCharacter(int index)
{
    const CDisplayItem& item = *List()->GetAt(index);
    const std::string run = RunText(item);
    TextPos pos;
    pos.item = index;
    const int length = static_cast<int>(run.size());
    pos.offset = std::max(length - 1, 0);
    pos.textOffset = RunOffset(item) + pos.offset;
    pos.x = PrefixWidths(item, run)[length];
    return pos;
}

void CSelection::UpdateSelection()
{
    SavePrevious();
    m_state = Pressed;
    const Point a = m_anchorPoint;
    const Point c = m_currentPoint;
    if ((a.x == c.x && a.y == c.y) || !List())
        return;

    ItemRange anchorCell = m_anchorInTable ? CellTextItems(a) : ItemRange {};
    ItemRange currentCell = m_currentInTable ? CellTextItems(c) : ItemRange {};
    Ends ends;
    ScanEnds(anchorCell, currentCell, ends);
    // An end that found nothing within its cell looks again without the cell.
    const bool dropAnchor = anchorCell.IsSet() && !ends.start.has;
    const bool dropCurrent = currentCell.IsSet() && !ends.end.has;
    if (dropAnchor || dropCurrent) {
        if (dropAnchor)
            anchorCell = {};
        if (dropCurrent)
            currentCell = {};
        ends = {};
        ScanEnds(anchorCell, currentCell, ends);
    }
    if (!ends.start.has || !ends.end.has)
        return;
    const bool swap = TextPos::Less(ends.end.pos, ends.start.pos);
    m_start = swap ? ends.end.pos : ends.start.pos;
    m_end = swap ? ends.start.pos : ends.end.pos;
    m_end.x += m_end.charWidth;
    if (m_end.x > 0)
        m_state = Dragging;
}

// Walks the text items on the lines between the two points. The start follows the anchor point,
// the end the current point; which comes first in the text is settled afterwards. Each rule says,
// for an item the point does not lie in, whether the selection takes the item from its first
// character (found) or up to its last (a candidate a later item may replace).
void CSelection::ScanEnds(const ItemRange& anchorCell, const ItemRange& currentCell, Ends& ends)
{
    const Point a = m_anchorPoint;
    const Point c = m_currentPoint;
    const Rect span { std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x) + 1,
        std::max(a.y, c.y) + 1 };
    const bool same = anchorCell.first == currentCell.first && anchorCell.last == currentCell.last;
    const bool right = c.x >= a.x;
    const bool forward = anchorCell.IsSet() && currentCell.IsSet() && !same
        ? anchorCell.first < currentCell.first
        : c.y >= a.y;

    const CDisplayList& list = *List();
    for (int i = 0; i < list.GetCount() && !(ends.start.found && ends.end.found); ++i) {
        const CDisplayItem& item = *list.GetAt(i);
        const Rect& r = item.rect;
        if (!IsTextItem(item) || r.top >= span.bottom || span.top >= r.bottom)
            continue;
        const bool aOn = a.y >= r.top && a.y < r.bottom;
        const bool cOn = c.y >= r.top && c.y < r.bottom;
        const bool both = same && aOn && cOn;
        const bool aBeforeRight = a.x < r.right;
        const bool cFromLeft = c.x >= r.left;

        if (!ends.start.found && anchorCell.Holds(i)) {
            Take take = Take::Nothing;
            if (both) {
                if (aBeforeRight && cFromLeft)
                    take = right ? Take::First : Take::Last;
            } else if (forward) {
                if ((aOn && aBeforeRight) || (aOn && cOn && cFromLeft)
                    || (!aOn && (!cOn || cFromLeft)))
                    take = Take::First;
            } else if ((aOn && (a.x >= r.left || (cOn && cFromLeft)))
                || (!aOn && (!cOn || cFromLeft))) {
                take = Take::Last;
            }
            TakeEnd(ends.start, i, a, take);
        }

        if (!ends.end.found && currentCell.Holds(i)) {
            Take take = Take::Nothing;
            if (both) {
                if (aBeforeRight && cFromLeft)
                    take = right ? Take::Last : Take::First;
            } else if (forward) {
                if (!((aOn && !aBeforeRight && !cOn)
                        || (cOn && !cFromLeft && !(aOn && aBeforeRight))))
                    take = Take::Last;
            } else if (!(((aOn && !cOn) || (cOn && c.x >= r.right)) && (!aOn || a.x < r.left))) {
                take = Take::First;
            }
            TakeEnd(ends.end, i, c, take);
        }
    }
}

void CSelection::TakeEnd(End& end, int item, Point point, Take take)
{
    if (List()->GetAt(item)->rect.contains(point.x, point.y)) {
        end.pos.Clear();
        end.pos.item = item;
        CharFromPoint(end.pos, point);
        end.has = end.found = true;
        return;
    }
    if (take == Take::Nothing)
        return;
    end.pos = take == Take::First ? FirstCharacter(item) : LastCharacter(item);
    end.has = true;
    end.found = take == Take::First;
}

} // namespace marvik

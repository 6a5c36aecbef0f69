// Dragging a frame border: the 2-pixel rectangle that follows the pointer, and the sizes of the
// FRAMESET moved where the border is let go.
#include "control/render/CSelection.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CFrameSetElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/ILayoutPage.h"
#include "control/render/ISelectionView.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace marvik {

using platform::base::Rect;
using platform::win::Point;

// The rectangle spans the view's page rectangle across the border, around the pointer, in view
// coordinates.
void CSelection::StartBorderDrag()
{
    m_borderState = DraggingBorder;
    MoveBorderDrag(m_hitPoint.x, m_hitPoint.y);
    m_previousBorderRect = m_borderRect;
}

void CSelection::MoveBorderDrag(int x, int y)
{
    const Point scroll = m_page ? m_page->GetScrollPosition() : Point {};
    const Rect page = m_view.GetViewPageRect();
    const int vx = x - scroll.x;
    const int vy = y - scroll.y;
    m_previousBorderRect = m_borderRect;
    m_borderRect = m_borderOrientation == BetweenRows
        ? Rect { page.left, vy - 1, page.right, vy + 1 }
        : Rect { vx - 1, page.top, vx + 1, page.bottom };
}

// The boundaries of the FRAMESET's rows (or columns) are its sizes summed from its own origin,
// the top left of its first child's item; the border's is the one at the border's position, and
// the last size has none after it. What the border moved by is taken from the size before it and
// given to the one after it, neither going below 0. A position on no boundary changes nothing.
// The sizes stay until the frameset is given another extent, so the page's next layout keeps them.
void CSelection::ApplyBorderDrag()
{
    CDocumentStore* document = Document();
    const CDisplayList* list = List();
    if (!document || !list)
        return;
    std::lock_guard guard(document->GetLock());
    auto* frameSet = dynamic_cast<CFrameSetElement*>(document->GetAt(m_borderFrameSet));
    if (!frameSet)
        return;
    const int last = frameSet->lastIndex > 0 ? frameSet->lastIndex : document->GetLastIndex();
    const CDisplayItem* first = nullptr;
    for (int i = 0; i < list->GetCount() && !first; ++i) {
        const CDisplayItem& item = *list->GetAt(i);
        if (item.element > frameSet->ownIndex && item.element <= last)
            first = &item;
    }
    if (!first)
        return;

    const bool rows = m_borderOrientation == BetweenRows;
    std::vector<std::int32_t>& sizes = rows ? frameSet->rowHeights : frameSet->columnWidths;
    const Point scroll = m_page->GetScrollPosition();
    const int moved = rows ? m_borderRect.top + 1 + scroll.y : m_borderRect.left + 1 + scroll.x;
    std::int64_t boundary = rows ? first->rect.top : first->rect.left;
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        boundary += sizes[i];
        if (boundary != m_borderPosition)
            continue;
        const std::int64_t before = std::max(sizes[i], 0);
        const std::int64_t after = std::max(sizes[i + 1], 0);
        const auto d = static_cast<std::int32_t>(
            std::clamp(std::int64_t { m_borderPosition } - moved, -after, before));
        if (d == 0)
            return;
        sizes[i] = static_cast<std::int32_t>(before - d);
        sizes[i + 1] = static_cast<std::int32_t>(after + d);
        m_page->MarkForRelayout();
        return;
    }
}

} // namespace marvik

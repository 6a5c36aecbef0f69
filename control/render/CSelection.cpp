// The selection's state, its ranges and repaint, and text positions.
#include "control/render/CSelection.h"

#include "control/document/CDocumentStore.h"
#include "control/load/url/CUrl.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/ISelectionView.h"
#include "control/render/PrefixSearch.h"
#include "control/render/SelectionState.h"
#include "platform/win/Dc.h"

#include <algorithm>

namespace marvik {

using platform::base::Rect;
using platform::win::Point;

// The widths of prefixes of one element's runs: the element's font selected in a measuring
// context of the frame, with a use of the page's font cache for as long as it lives. Classes that
// keep their blanks measure with the tab rule, as the layout does.
class CSelection::Measure {
public:
    Measure(ILayoutHost& frame, ILayoutPage& page, const CHtmlElement& element)
        : m_dc(frame.CreateMeasuringDc())
        , m_fonts(page.UseFontCache())
        , m_tabbed(element.fontClass == FontPreformatted || element.fontClass == FontDir)
    {
        if (!m_dc || !m_fonts)
            return;
        if (CHtmlFont* font = m_fonts->GetFont(element.fontClass))
            m_dc->selectFont(font->font);
    }
    ~Measure()
    {
        if (m_fonts)
            m_fonts->EndUse();
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int Width(std::string_view text)
    {
        if (!m_dc || text.empty())
            return 0;
        return m_tabbed ? m_dc->tabbedTextExtent(text).cx : m_dc->textExtent(text).cx;
    }

private:
    std::unique_ptr<platform::win::Dc> m_dc;
    CFontCache* m_fonts;
    bool m_tabbed;
};

CSelection::CSelection(ILayoutHost& frame, ISelectionView& view)
    : m_frame(frame)
    , m_view(view)
    , m_url(std::make_unique<CUrl>())
{
    Init();
}

CSelection::~CSelection() = default;

void CSelection::Init()
{
    m_linkUrl.clear();
    m_target.clear();
    m_secondText.clear();
    m_imageUrl.clear();
    m_altText.clear();
    m_isMapSuffix.clear();
    *m_url = CUrl();
    m_state = None;
    m_previousState = None;
    m_start.Clear();
    m_end.Clear();
    m_previousStart.Clear();
    m_previousEnd.Clear();
    m_found = false;
    m_page = m_frame.GetLayoutPage();
    UpdatePaintState();
}

void CSelection::Refresh()
{
    ILayoutPage* page = m_frame.GetLayoutPage();
    if (page == m_page)
        return;
    m_page = page;
    const bool hadRange = HasRange();
    m_state = None;
    m_previousState = None;
    m_linkFirst = 0;
    m_linkLast = -1;
    m_linkOn = m_previousLinkOn = false;
    UpdatePaintState();
    if (hadRange)
        NotifyChange();
}

// Extending the selection while the button is down, and the mouse's buttons, come with drag
// selection; until then the pointer only hovers.
void CSelection::DragTo(int x, int y)
{
    Refresh();
    HitTest(x, y);
    Click();
}

void CSelection::ButtonDown()
{
    m_buttonDown = true;
    UpdatePaintState();
    // Not available yet: the press that starts a drag selection or a frame-border drag.
}

void CSelection::ButtonUp()
{
    m_buttonDown = false;
    UpdatePaintState();
    // Not available yet: the release that ends a drag selection or a frame-border drag.
}

void CSelection::MouseLeave()
{
    HitTest(-1, -1);
    if (NeededHoverPaint() || NeededActivePaint())
        InvalidateItems(m_linkFirst, m_linkLast);
    m_linkFirst = 0;
    m_linkLast = -1;
    m_borderState = NoBorder;
    UpdatePaintState();
}

// Text and items -------------------------------------------------------------------------------

const CDisplayList* CSelection::List() const
{
    return m_page ? m_page->GetDisplayList() : nullptr;
}

CDocumentStore* CSelection::Document() const
{
    return m_page ? &m_page->GetDocument() : nullptr;
}

bool CSelection::IsTextItem(const CDisplayItem& item) const
{
    if (item.textLength <= 0)
        return false;
    const CHtmlElement* element = m_page->GetDocument().GetAt(item.element);
    // A run of the side store has no offset in the main text.
    return element && !element->UsesSideText();
}

int CSelection::RunOffset(const CDisplayItem& item) const
{
    const CHtmlElement* element = m_page->GetDocument().GetAt(item.element);
    return (element ? element->mainOffset : 0) + item.textStart;
}

std::string CSelection::RunText(const CDisplayItem& item) const
{
    return m_page->GetDocument().GetTextRange(RunOffset(item), item.textLength);
}

// Text positions -------------------------------------------------------------------------------

void CSelection::CharFromPoint(TextPos& pos, Point point)
{
    const CDisplayList* list = List();
    const CDisplayItem* item = list ? list->GetAt(pos.item) : nullptr;
    if (!item || !IsTextItem(*item))
        return;
    const CHtmlElement& element = *m_page->GetDocument().GetAt(item->element);
    const std::string run = RunText(*item);
    const int length = static_cast<int>(run.size());
    if (length == 0)
        return;
    Measure measure(m_frame, *m_page, element);
    const auto width = [&](int k) { return measure.Width(std::string_view(run).substr(0, k)); };
    const int prefix = FirstPrefixReaching(length, point.x - item->rect.left, width);
    pos.offset = std::clamp(prefix - 1, 0, length - 1);
    pos.x = width(pos.offset);
    pos.charWidth = width(pos.offset + 1) - pos.x;
    pos.textOffset = RunOffset(*item) + pos.offset;
}

bool CSelection::ResolveTextPos(TextPos& pos, bool atStart)
{
    const CDisplayList* list = List();
    if (!list)
        return false;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CDisplayItem& item = *list->GetAt(i);
        if (!IsTextItem(item))
            continue;
        const int start = RunOffset(item);
        if (pos.textOffset < start || pos.textOffset >= start + item.textLength)
            continue;
        const std::string run = RunText(item);
        Measure measure(m_frame, *m_page, *m_page->GetDocument().GetAt(item.element));
        pos.item = i;
        pos.offset = pos.textOffset - start;
        const int before = measure.Width(std::string_view(run).substr(0, pos.offset));
        const int after = measure.Width(std::string_view(run).substr(0, pos.offset + 1));
        pos.x = atStart ? before : after;
        pos.charWidth = after - before;
        return true;
    }
    return false;
}

int CSelection::TextOffsetFromPoint()
{
    const CDisplayList* list = List();
    if (!list)
        return 0;
    const Point p = m_hitPoint;
    int last = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CDisplayItem& item = *list->GetAt(i);
        if (!IsTextItem(item))
            continue;
        const Rect& r = item.rect;
        if (r.contains(p.x, p.y)) {
            TextPos pos;
            pos.item = i;
            CharFromPoint(pos, p);
            return pos.textOffset;
        }
        // Items after the point: below it, or on its line and right of it.
        if (r.top > p.y || (r.bottom > p.y && r.left > p.x))
            break;
        last = RunOffset(item) + item.textLength - 1;
    }
    return last;
}

Point CSelection::PointFromTextPos(int offset)
{
    TextPos pos;
    pos.textOffset = offset;
    if (!ResolveTextPos(pos, true))
        return { -1, -1 };
    const CDisplayItem& item = *List()->GetAt(pos.item);
    return { item.rect.left + pos.x, item.rect.top };
}

Rect CSelection::GetRangeRect()
{
    Refresh();
    Validate();
    const CDisplayList* list = List();
    if (!HasRange() || !list)
        return {};
    Rect all;
    for (int i = m_start.item; i <= m_end.item; ++i) {
        if (const CDisplayItem* item = list->GetAt(i))
            all = all.isEmpty() ? item->rect : all.united(item->rect);
    }
    return all;
}

void CSelection::ScrollIntoView()
{
    const Rect r = GetRangeRect();
    if (r.isEmpty() || !m_page)
        return;
    const Point scroll = m_page->GetScrollPosition();
    const Rect page = m_view.GetViewPageRect();
    if (r.top <= scroll.y || r.bottom >= scroll.y + page.height())
        m_view.ScrollView(true, ISelectionView::ThumbPosition, r.top);
    const int left = r.left + m_start.x;
    const int right = r.left + m_end.x;
    const int width = page.width();
    if (scroll.x > 0 || left < 0 || right >= width)
        m_view.ScrollView(false, ISelectionView::ThumbPosition, right > width ? left : 0);
}

std::string CSelection::GetSelectedText(int mode)
{
    CDocumentStore* document = Document();
    if (!HasRange() || !document)
        return {};
    const int start = m_start.textOffset;
    const int length = m_end.textOffset - start + 1;
    switch (mode) {
    case TextWithBreaks:
        return document->GetTextRangeWithBreaks(start, length);
    case TextForCopy:
        return document->GetTextForCopy(start, length);
    default:
        return document->GetTextRange(start, length);
    }
}

// Ranges ---------------------------------------------------------------------------------------

void CSelection::SavePrevious()
{
    m_previousState = m_state;
    m_previousStart = m_start;
    m_previousEnd = m_end;
}

void CSelection::Clear()
{
    SavePrevious();
    m_state = None;
    RepaintChanges();
}

bool CSelection::SetRange(int state, int startOffset, int endOffset)
{
    Refresh();
    ButtonUp();
    SavePrevious();
    m_found = false;
    m_start.textOffset = startOffset;
    m_end.textOffset = endOffset;
    m_state = state;
    Validate();
    RepaintChanges();
    return m_state == state;
}

void CSelection::Validate()
{
    if (!HasRange())
        return;
    bool resolved = ResolveTextPos(m_start, true);
    if (!resolved) {
        ++m_start.textOffset;
        resolved = ResolveTextPos(m_start, true);
    }
    if (resolved) {
        resolved = ResolveTextPos(m_end, false);
        if (!resolved) {
            --m_end.textOffset;
            resolved = ResolveTextPos(m_end, false);
        }
    }
    if (resolved)
        return;
    m_state = None;
    UpdatePaintState();
    NotifyChange();
}

void CSelection::RepaintChanges()
{
    UpdatePaintState();
    const bool wasActive = m_previousState == Dragging || m_previousState == Selected;
    const bool isActive = HasRange();
    if (wasActive && isActive) {
        const bool disjoint
            = TextPos::Less(m_previousEnd, m_start) || TextPos::Less(m_end, m_previousStart);
        if (disjoint) {
            InvalidateRange(m_previousStart, m_previousEnd);
            InvalidateRange(m_start, m_end);
        } else {
            InvalidateRange(m_previousStart, m_start);
            InvalidateRange(m_previousEnd, m_end);
        }
        m_view.UpdateViewNow();
        NotifyChange();
    } else if (wasActive) {
        InvalidateRange(m_previousStart, m_previousEnd);
        NotifyChange();
    } else if (isActive) {
        // A range where there was none is painted too.
        InvalidateRange(m_start, m_end);
        NotifyChange();
    }
    SavePrevious();
}

void CSelection::InvalidateRange(const TextPos& a, const TextPos& b)
{
    const CDisplayList* list = List();
    if (!list)
        return;
    const TextPos& from = TextPos::Less(b, a) ? b : a;
    const TextPos& to = TextPos::Less(b, a) ? a : b;
    const Point scroll = m_page->GetScrollPosition();
    const Rect page = m_view.GetViewPageRect();
    for (int i = from.item; i <= to.item; ++i) {
        const CDisplayItem* item = list->GetAt(i);
        if (!item || !IsTextItem(*item))
            continue;
        Rect r = item->rect;
        if (i == to.item)
            r.right = item->rect.left + to.x;
        if (i == from.item)
            r.left = item->rect.left + from.x;
        r.offset(-scroll.x, -scroll.y);
        r = r.intersected(page);
        if (!r.isEmpty())
            m_view.InvalidateViewRect(r);
    }
}

void CSelection::InvalidateItems(int first, int last)
{
    const CDisplayList* list = List();
    if (!list)
        return;
    const Point scroll = m_page->GetScrollPosition();
    const Rect page = m_view.GetViewPageRect();
    for (int i = std::max(first, 0); i <= last; ++i) {
        const CDisplayItem* item = list->GetAt(i);
        if (!item)
            break;
        Rect r = item->rect;
        r.offset(-scroll.x, -scroll.y);
        r = r.intersected(page);
        if (!r.isEmpty())
            m_view.InvalidateViewRect(r);
    }
}

void CSelection::NotifyChange()
{
    const std::int32_t handle = m_page ? m_page->GetObjectHandle() : 0;
    if (!HasRange()) {
        m_frame.OnSelectionChanged(handle, m_state, 0, 0);
        return;
    }
    m_frame.OnSelectionChanged(
        handle, m_state, m_start.textOffset, m_end.textOffset - m_start.textOffset + 1);
}

void CSelection::UpdatePaintState()
{
    SelectionState& paint = m_view.GetPaintState();
    paint.state = HasRange() ? m_state : SelectionState::None;
    paint.anchor = m_start;
    paint.end = m_end;
    paint.linkFirstItem = m_linkFirst;
    paint.linkLastItem = m_linkLast;
    paint.hoverShown = NeedsHoverPaint();
    paint.pressedShown = NeedsActivePaint();
}

} // namespace marvik

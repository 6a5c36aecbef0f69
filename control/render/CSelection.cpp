// The selection's state, its ranges and repaint, and text positions.
#include "control/render/CSelection.h"

#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/ISelectionView.h"
#include "control/render/PrefixSearch.h"
#include "control/render/SelectionState.h"
#include "control/url/CUrl.h"
#include "platform/win/Dc.h"
#include "platform/win/TabRule.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace marvik {

using platform::base::Rect;
using platform::win::Point;

// The widths of a run's prefixes in the element's font: prefix[k] is the width of its first k
// characters. Fonts are made without kerning, so a prefix measures as the sum of its characters'
// widths, and each byte is measured once per font; the classes that keep their blanks measure
// with the tab rule, as the layout does, so a tab moves to the next stop. One pass over the run
// gives every prefix. The last run measured is kept: the mouse moves over the same run again and
// again.
struct CSelection::RunWidths {
    // run, font and tabbed are the key of prefix; they count only while valid is set.
    std::string run;
    platform::win::LogFont font;
    bool tabbed = false;
    bool valid = false;
    std::vector<int> prefix;
    // The widths of the bytes in byteFont (-1: not measured yet) and its tab step (-1 the same).
    platform::win::LogFont byteFont;
    bool hasByteFont = false;
    std::array<int, 256> byteWidths {};
    int tabStep = -1;
};

// Gives run.size() + 1 widths. The reference leads into the one kept measurement, so a call for
// another run overwrites what an earlier caller still holds. A change of run alone keeps the byte
// widths; a change of font measures them anew.
const std::vector<int>& CSelection::PrefixWidths(const CDisplayItem& item, const std::string& run)
{
    RunWidths& w = *m_widths;
    // Callers pass items that IsTextItem accepted, so the element exists.
    const CHtmlElement& element = *m_page->GetDocument().GetAt(item.element);
    const bool tabbed = element.fontClass == FontPreformatted || element.fontClass == FontDir;
    // When a cache is given, each way out below calls EndUse once for it.
    CFontCache* fonts = m_page->UseFontCache();
    CHtmlFont* font = fonts ? fonts->GetFont(element.fontClass) : nullptr;
    if (!font) {
        if (fonts)
            fonts->EndUse();
        w.valid = false;
        // Without a font each width is 0, but the vector keeps its full size because callers index
        // it up to run.size(). With valid off, the next call tries for a font again.
        w.prefix.assign(run.size() + 1, 0);
        return w.prefix;
    }
    if (w.valid && w.tabbed == tabbed && w.font == font->logFont && w.run == run) {
        fonts->EndUse();
        return w.prefix;
    }
    if (!w.hasByteFont || w.byteFont != font->logFont) {
        w.byteFont = font->logFont;
        w.hasByteFont = true;
        w.byteWidths.fill(-1);
        w.tabStep = -1;
    }
    MeasureBytes(*font, run, tabbed);
    fonts->EndUse();

    w.run = run;
    w.font = font->logFont;
    w.tabbed = tabbed;
    w.valid = true;
    w.prefix.resize(run.size() + 1);
    int x = 0;
    w.prefix[0] = 0;
    for (std::size_t k = 0; k < run.size(); ++k) {
        const auto byte = static_cast<unsigned char>(run[k]);
        // Byte widths 6, 4 and 5 give the prefixes 0, 6, 10, 15. How far a tab moves depends on
        // the x where it starts, so it cannot come from byteWidths.
        x = tabbed && byte == '\t' ? platform::win::nextTabStop(x, 0, w.tabStep)
                                   : x + w.byteWidths[byte];
        w.prefix[k + 1] = x;
    }
    return w.prefix;
}

// Measures the bytes of the run not measured yet in the font, and its tab step when it needs one,
// with a measuring context of the frame.
void CSelection::MeasureBytes(CHtmlFont& font, std::string_view run, bool tabbed)
{
    RunWidths& w = *m_widths;
    std::array<bool, 256> seen {};
    for (const char c : run)
        seen[static_cast<unsigned char>(c)] = true;
    // The context is made at the first width that is needed, so a run whose bytes are all known
    // costs none.
    std::unique_ptr<platform::win::Dc> dc;
    const auto measuring = [&]() -> platform::win::Dc* {
        if (!dc && (dc = m_frame.CreateMeasuringDc()))
            dc->selectFont(font.font);
        return dc.get();
    };
    const bool needsStep = tabbed && seen['\t'];
    if (needsStep && w.tabStep < 0) {
        platform::win::Dc* d = measuring();
        w.tabStep = platform::win::tabStepOf(d ? d->textMetrics().tmAveCharWidth : 0);
    }
    for (int b = 0; b < 256; ++b) {
        // In a tabbed run the tab's width comes from tabStep; its entry stays at -1, to be
        // measured if an untabbed run in the same font holds one.
        if (!seen[b] || w.byteWidths[b] >= 0 || (tabbed && b == '\t'))
            continue;
        const char byte = static_cast<char>(b);
        platform::win::Dc* d = measuring();
        w.byteWidths[b] = d ? d->textExtent(std::string_view(&byte, 1)).cx : 0;
    }
}

// Init already asks the frame for its page and the view for its paint state, so both must be able
// to answer while the selection is being built.
CSelection::CSelection(ILayoutHost& frame, ISelectionView& view)
    : m_frame(frame)
    , m_view(view)
    , m_url(std::make_unique<CUrl>())
    , m_widths(std::make_unique<RunWidths>())
{
    Init();
}

CSelection::~CSelection() = default;

// Resets the state without a repaint or a notification, unlike Clear.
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

// Item indices mean something only in the display list of the page they were found on, so another
// page drops the range and the link. While the page is the same this costs one comparison, so
// methods can call it first.
void CSelection::Refresh()
{
    ILayoutPage* page = m_frame.GetLayoutPage();
    if (page == m_page)
        return;
    m_page = page;
    // Asked before the state is reset, so that the frame is told just when a range was really
    // lost.
    const bool hadRange = HasRange();
    m_state = None;
    m_previousState = None;
    // First 0 with last -1 is an empty span: a loop from first to last does nothing.
    m_linkFirst = 0;
    m_linkLast = -1;
    m_linkOn = m_previousLinkOn = false;
    UpdatePaintState();
    if (hadRange)
        NotifyChange();
}

void CSelection::AfterLayout()
{
    Refresh();
    if (!HasRange())
        return;
    // A new layout can move the text to other items and positions while its offsets stay, so the
    // items and x values are looked up again from the offsets. Validate may drop the range, and
    // has then told the frame itself.
    Validate();
    if (!HasRange())
        return;
    UpdatePaintState();
    InvalidateRange(m_start, m_end);
    // Makes the new positions the base of the next comparison; the old ones hold item indices of
    // the earlier layout.
    SavePrevious();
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
    // An element at main offset 100 and a run starting 20 characters into it give 120.
    return (element ? element->mainOffset : 0) + item.textStart;
}

std::string CSelection::RunText(const CDisplayItem& item) const
{
    // The result can be shorter than textLength where the text ends first, so callers go by its
    // size.
    return m_page->GetDocument().GetTextRange(RunOffset(item), item.textLength);
}

// Text positions -------------------------------------------------------------------------------

void CSelection::CharFromPoint(TextPos& pos, Point point)
{
    // pos.item is the input here and must be set by the caller; for an item without main text pos
    // stays as it was.
    const CDisplayList* list = List();
    const CDisplayItem* item = list ? list->GetAt(pos.item) : nullptr;
    if (!item || !IsTextItem(*item))
        return;
    const std::string run = RunText(*item);
    const int length = static_cast<int>(run.size());
    if (length == 0)
        return;
    const std::vector<int>& widths = PrefixWidths(*item, run);
    const auto width = [&](int k) { return widths[k]; };
    // With prefixes 0, 6, 10, 15 and a point 8 pixels into the item, prefix 2 is the first to
    // reach it, so the character is 1, with x 6 and width 4.
    const int prefix = FirstPrefixReaching(length, point.x - item->rect.left, width);
    // A point left of the run takes its first character, one right of it the last.
    pos.offset = std::clamp(prefix - 1, 0, length - 1);
    pos.x = widths[pos.offset];
    pos.charWidth = widths[pos.offset + 1] - pos.x;
    pos.textOffset = RunOffset(*item) + pos.offset;
}

bool CSelection::ResolveTextPos(TextPos& pos, bool atStart)
{
    // textOffset is the input; the other fields are filled from it, and stay untouched when the
    // method returns false.
    const int index = FindItemHolding(pos.textOffset);
    if (index < 0)
        return false;
    {
        const CDisplayItem& item = *List()->GetAt(index);
        const int start = RunOffset(item);
        const int i = index;
        const std::string run = RunText(item);
        // A run the text store cannot fill (an item past the text's end) holds nothing.
        if (pos.textOffset - start >= static_cast<int>(run.size()))
            return false;
        const std::vector<int>& widths = PrefixWidths(item, run);
        pos.item = i;
        pos.offset = pos.textOffset - start;
        const int before = widths[pos.offset];
        const int after = widths[pos.offset + 1];
        // A range includes its last character, so its start takes a character's left edge and its
        // end the right one: for a character from 6 to 10, x is 6 at the start and 10 at the end.
        pos.x = atStart ? before : after;
        pos.charWidth = after - before;
        return true;
    }
    return false;
}

// No two items hold the same offset, so the walk starts from the end of the list nearer to it
// (items follow the document's order but where tables and floats are placed).
int CSelection::FindItemHolding(int textOffset) const
{
    const CDisplayList* list = List();
    if (!list)
        return -1;
    const CDocumentStore& document = m_page->GetDocument();
    // Held for the whole walk, which looks up an element of the document for each item.
    std::lock_guard guard(document.GetLock());
    const int count = list->GetCount();
    // In a text of 1000 characters, offset 800 is searched from the last item back and offset 200
    // from the first on.
    const bool fromEnd = textOffset > document.GetTextLength() / 2;
    for (int n = 0; n < count; ++n) {
        const int i = fromEnd ? count - 1 - n : n;
        const CDisplayItem& item = *list->GetAt(i);
        if (!IsTextItem(item))
            continue;
        const int start = RunOffset(item);
        // The upper bound is exclusive: a run at 120 of length 5 holds 120 to 124, and 125 belongs
        // to another item.
        if (textOffset >= start && textOffset < start + item.textLength)
            return i;
    }
    return -1;
}

// Answers with the character under m_hitPoint, which is compared with the item rectangles without
// any scroll offset. Where no text item contains the point, the answer is the last character of
// the last text item passed before it, or 0 when none was passed.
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
            // CharFromPoint reads the item from pos, so it is set first.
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
    // When no item holds the offset the point is { -1, -1 }; otherwise it is the character's top
    // left corner in the page's coordinates, not the view's.
    if (!ResolveTextPos(pos, true))
        return { -1, -1 };
    const CDisplayItem& item = *List()->GetAt(pos.item);
    return { item.rect.left + pos.x, item.rect.top };
}

int CSelection::LastTextOffset()
{
    Refresh();
    const CDisplayList* list = List();
    if (!list)
        return -1;
    // Takes the last text item in list order, passing over items without main text; -1 means that
    // no such text is laid out.
    for (int i = list->GetCount() - 1; i >= 0; --i) {
        const CDisplayItem& item = *list->GetAt(i);
        if (IsTextItem(item))
            return RunOffset(item) + item.textLength - 1;
    }
    return -1;
}

Rect CSelection::GetRangeRect()
{
    Refresh();
    // Validate comes before the loop because it renews the item indices that the loop runs over,
    // and it may drop the range.
    Validate();
    const CDisplayList* list = List();
    if (!HasRange() || !list)
        return {};
    Rect all;
    // Joins whole item rectangles, those without text too; the first and last are not cut at the
    // range's ends.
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
    // Touching an edge counts as out of view: with scroll 300 and a page 200 high, a top of 300 or
    // a bottom of 500 scrolls, while 310 to 480 stays.
    if (r.top <= scroll.y || r.bottom >= scroll.y + page.height())
        m_view.ScrollView(true, ISelectionView::ThumbPosition, r.top);
    const int left = r.left + m_start.x;
    const int right = r.left + m_end.x;
    const int width = page.width();
    // Goes back to column 0 when the range's right end fits the page's width, else to its left
    // end. With a width of 600, a range from 650 to 700 scrolls to 650, and one ending at 500
    // scrolls back to 0.
    if (scroll.x > 0 || left < 0 || right >= width)
        m_view.ScrollView(false, ISelectionView::ThumbPosition, right > width ? left : 0);
}

std::string CSelection::GetSelectedText(int mode)
{
    CDocumentStore* document = Document();
    if (!HasRange() || !document)
        return {};
    const int start = m_start.textOffset;
    // m_end names the last selected character, not the one after it: 10 to 14 is 5 characters.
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
    // RepaintChanges compares this copy with the current range to find what to repaint, so it must
    // be taken before the range is changed.
    m_previousState = m_state;
    m_previousStart = m_start;
    m_previousEnd = m_end;
}

void CSelection::Clear()
{
    // Saved while the range still stands; afterwards RepaintChanges would find no old range to
    // wipe from the view.
    SavePrevious();
    m_state = None;
    RepaintChanges();
}

bool CSelection::SetRange(int state, int startOffset, int endOffset)
{
    // First of all, since a change of page drops the old range, and its item indices must not be
    // saved as the previous ones.
    Refresh();
    ButtonUp();
    SavePrevious();
    m_found = false;
    m_start.textOffset = startOffset;
    m_end.textOffset = endOffset;
    m_state = state;
    // Finds the items and x values for the two offsets; RepaintChanges needs them to work out the
    // rectangles.
    Validate();
    RepaintChanges();
    // False when Validate dropped the range because its ends are not in laid-out text.
    return m_state == state;
}

void CSelection::Validate()
{
    if (!HasRange())
        return;
    bool resolved = ResolveTextPos(m_start, true);
    if (!resolved) {
        // An end may lie on a character that no item holds. One step inward is tried, here from 10
        // to 11; if that fails too, the range is dropped.
        ++m_start.textOffset;
        resolved = ResolveTextPos(m_start, true);
    }
    if (resolved) {
        resolved = ResolveTextPos(m_end, false);
        if (!resolved) {
            // The end steps the other way, so the range never grows. A range of 10 to 10 with no
            // item at 10 would become 11 to 9, which the check below refuses.
            --m_end.textOffset;
            resolved = ResolveTextPos(m_end, false);
        }
    }
    // Both ends moved inward past each other: nothing of the range is laid out.
    if (resolved && m_start.textOffset <= m_end.textOffset)
        return;
    m_state = None;
    UpdatePaintState();
    NotifyChange();
}

void CSelection::RepaintChanges()
{
    // Comes before the invalidation, as UpdateViewNow may paint from this state at once.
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
            // Overlapping ranges differ just between their starts and between their ends, so the
            // common part is not repainted: growing from 10-20 to 10-25 repaints the strip from
            // the old end to the new.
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
    // What is shown now becomes the base of the next comparison.
    SavePrevious();
}

void CSelection::InvalidateRange(const TextPos& a, const TextPos& b)
{
    const CDisplayList* list = List();
    if (!list)
        return;
    // Callers may pass the ends in either order, as a range can grow or shrink at both sides.
    const TextPos& from = TextPos::Less(b, a) ? b : a;
    const TextPos& to = TextPos::Less(b, a) ? a : b;
    const Point scroll = m_page->GetScrollPosition();
    const Rect page = m_view.GetViewPageRect();
    for (int i = from.item; i <= to.item; ++i) {
        const CDisplayItem* item = list->GetAt(i);
        if (!item || !IsTextItem(*item))
            continue;
        Rect r = item->rect;
        // Only the outer items are cut; those between are repainted whole. Both cuts count from
        // item->rect.left, so they also hold when the range lies in a single item.
        if (i == to.item)
            r.right = item->rect.left + to.x;
        if (i == from.item)
            r.left = item->rect.left + from.x;
        // Items are in page coordinates and the view wants its own: a top of 520 with scroll 500
        // becomes 20. What falls outside the visible page is cut away.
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
    // Repaints whole items, including those without text, which InvalidateRange passes over. A
    // negative first is taken as 0, and the first index without an item ends the loop.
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
    // Without a range the state is still reported, with offset and length 0.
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
    // The view holds a copy, so a change of the range or of the link's items reaches it through
    // this call. States that are not a range are passed on as None.
    paint.state = HasRange() ? m_state : SelectionState::None;
    paint.anchor = m_start;
    paint.end = m_end;
    paint.linkFirstItem = m_linkFirst;
    paint.linkLastItem = m_linkLast;
    paint.hoverShown = NeedsHoverPaint();
    paint.pressedShown = NeedsActivePaint();
}

} // namespace marvik

#include "control/render/CFlowLayout.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CImageElement.h"
#include "control/document/CRuleElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CTableLayout.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/LayoutNumbers.h"
#include "platform/win/Dc.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>
#include <string_view>

namespace marvik {

using platform::base::Rect;
using platform::win::Size;

namespace {

void MoveRect(Rect& rect, std::int64_t dx, std::int64_t dy)
{
    rect.left = AddPosition(rect.left, dx);
    rect.right = AddPosition(rect.right, dx);
    rect.top = AddPosition(rect.top, dy);
    rect.bottom = AddPosition(rect.bottom, dy);
}

bool SameItem(const CDisplayItem& a, const CDisplayItem& b)
{
    return a.rect == b.rect && a.element == b.element && a.textStart == b.textStart
        && a.textLength == b.textLength;
}

} // namespace

CFlowLayout::CFlowLayout() = default;

CFlowLayout::~CFlowLayout()
{
    Finish(false);
}

// Begin and end -----------------------------------------------------------------------------------

bool CFlowLayout::Take(ILayoutHost& host, platform::win::Dc& dc)
{
    ILayoutPage* page = host.GetLayoutPage();
    if (!page)
        return false;
    CFontCache* fonts = page->UseFontCache();
    if (!fonts)
        return false;
    if (!fonts->GetFont(FontNormal)) {
        fonts->EndUse();
        return false;
    }
    page->AddUse();
    m_host = &host;
    m_page = page;
    m_fonts = fonts;
    m_dc = &dc;
    m_document = &page->GetDocument();
    // Read before the element count: a load that ends while the pass runs may have added
    // elements the pass never sees, so only a load ended by now lets the pass finish the page.
    m_loadEndedAtStart = page->HasLoadEnded();
    // Read before the fonts are measured: every font an element up to here uses was made before
    // the element, so it is measured below, whatever the parse adds meanwhile.
    m_lastIndex = m_document->GetLastIndex();
    m_previousFont = dc.selectFont(fonts->GetFont(0)->font);
    fonts->MeasureFonts(dc);
    m_font = nullptr;
    return true;
}

void CFlowLayout::Begin(ILayoutHost& host, platform::win::Dc& dc)
{
    if (m_page || !Take(host, dc))
        return;
    m_passKind = PassPage;
    m_pagePass = true;
    m_wrap = true;
    m_margin = ClampLength(host.GetMarginHorizontal());
    const Size client = host.GetClientSize();
    m_available = SaturatePosition(std::int64_t { client.cx } - 2 * std::int64_t { m_margin });
    m_left = m_margin;
    m_right = AddPosition(m_margin, m_available);
    m_y = ClampLength(host.GetMarginVertical());
    m_previous = m_page->ReplaceDisplayList(std::make_unique<CDisplayList>());
    m_list = m_page->GetDisplayList();
    m_first = 0;
    m_end = m_lastIndex;
}

void CFlowLayout::BeginRange(ILayoutHost& host, platform::win::Dc& dc, CDisplayList& list,
    int first, int last, int width, int margin, bool noWrap, int passKind)
{
    if (m_page)
        return;
    list.RemoveAll();
    if (!Take(host, dc))
        return;
    m_passKind = std::clamp(passKind, int { PassPage }, int { PassMeasure });
    m_pagePass = false;
    m_wrap = !noWrap;
    m_list = &list;
    m_margin = ClampLength(margin);
    m_left = m_margin;
    m_right = SaturatePosition(std::int64_t { width } - m_margin);
    m_available = SaturatePosition(std::int64_t { width } - 2 * std::int64_t { m_margin });
    m_y = m_margin;
    m_first = std::max(first, 0);
    m_end = std::min(last, m_lastIndex) + 1;
}

void CFlowLayout::Finish(bool laidOut)
{
    if (!m_page)
        return;
    if (m_previousFont)
        m_dc->selectFont(m_previousFont);
    m_previousFont.reset();
    m_previous.reset();
    m_item.reset();
    m_tables.clear();
    m_controlFont.reset();
    // Only a page pass over a page whose load had ended when the pass began lays it out
    // completely; a print pass or a page still loading leaves the flags as they are.
    if (laidOut && m_pagePass && !m_placeholderSeen && m_loadEndedAtStart) {
        m_page->SetDocumentComplete(true);
        m_page->SetLaidOutCompletely(true);
    }
    m_fonts->EndUse();
    m_fonts = nullptr;
    ILayoutPage* page = m_page;
    m_page = nullptr;
    m_host = nullptr;
    m_document = nullptr;
    page->ReleaseUse();
}

Rect CFlowLayout::Layout()
{
    if (!m_page)
        return {};
    m_result = {};
    m_unit = m_fonts->GetFont(FontNormal)->textMetric.tmHeight;
    m_leftFloats.RemoveAll();
    m_rightFloats.RemoveAll();
    m_lineHeight = 0;
    m_itemStartX = m_cursor = m_left;
    m_lineDescent = 0;
    m_contentWidth = 0;
    m_firstItem = 1;
    m_breakItem = -1;
    m_afterBlank = true;
    m_placeholderSeen = false;
    m_word = false;
    m_marker = false;
    m_heightFromCell = false;
    m_lineItems.clear();
    m_tables.clear();
    m_leftFloats.SkipFloatsAbove(m_y);
    m_rightFloats.SkipFloatsAbove(m_y);

    if (m_end >= m_first) {
        m_rangeTextEnd = m_end > m_first ? m_document->GetTextEnd(m_end - 1) : -1;
        // Item 0 of every list: the range's first element, at the start of the first line.
        auto first = std::make_unique<CDisplayItem>();
        first->element = m_first;
        first->rect = { m_left, 0, m_left, 0 };
        m_list->Add(std::move(first));
        ElementView element;
        for (m_current = m_first; m_current < m_end; ++m_current) {
            if (ReadElement(m_current, element))
                LayoutElement(element);
        }
    }
    FinishLine();
    m_contentWidth = AddPosition(m_contentWidth, m_margin);

    if (m_pagePass) {
        m_result = m_previous ? GetChangedRect(*m_previous, *m_list)
                              : GetChangedRect(CDisplayList(), *m_list);
        m_previous.reset();
    } else {
        m_result = m_list->GetBoundingRect();
    }
    Finish(true);
    return m_result;
}

// Elements ----------------------------------------------------------------------------------------

bool CFlowLayout::ReadElement(int index, ElementView& view) const
{
    std::lock_guard guard(m_document->GetLock());
    const CHtmlElement* element = m_document->GetAt(index);
    if (!element)
        return false;
    view.fontClass = element->fontClass;
    view.kind = element->kind;
    view.style = element->style;
    view.indentLevel = element->indentLevel;
    view.listMarker = element->listMarker;
    view.breakCode = element->breakCode;
    view.centred = element->IsCentred();
    view.text.clear();
    if (view.fontClass >= 0 && view.kind < 10) {
        view.text = m_document->GetElementText(index);
        view.textEnd = m_document->GetTextEnd(index);
    }
    if (view.kind == KindRule) {
        const auto* rule = dynamic_cast<const CRuleElement*>(element);
        view.ruleSize = rule ? rule->size : 0;
        view.ruleWidth = rule ? rule->widthPixels : 0;
        view.rulePercent = rule ? rule->widthPercent : 0;
    }
    return true;
}

int CFlowLayout::ReadIndent(int index) const
{
    std::lock_guard guard(m_document->GetLock());
    const CHtmlElement* element = m_document->GetAt(index);
    return element ? element->indentLevel : 0;
}

int CFlowLayout::LastItemFontClass() const
{
    const CDisplayItem* last = m_list->GetAt(m_list->GetCount() - 1);
    std::lock_guard guard(m_document->GetLock());
    const CHtmlElement* element = last ? m_document->GetAt(last->element) : nullptr;
    return element ? element->fontClass : FontNormal;
}

void CFlowLayout::LayoutElement(const ElementView& element)
{
    m_style = element.style;
    m_indent = element.indentLevel;
    m_centred = element.centred;
    m_textElement = element.fontClass >= 0 && element.kind < 10;

    BreakBefore(element);
    if (element.style & StyleClearLeft) {
        m_y = m_leftFloats.GetClearY(m_y);
        FinishLine();
        m_afterBlank = false;
    }
    if (element.style & StyleClearRight) {
        m_y = m_rightFloats.GetClearY(m_y);
        FinishLine();
        m_afterBlank = false;
    }
    if (m_textElement) {
        LayoutText(element);
        return;
    }
    switch (element.kind) {
    case KindRule:
        PlaceRule(element);
        break;
    case KindFrameSet:
        PlaceFrameSet();
        break;
    case KindTable:
        PlaceTable();
        break;
    // Pictures, sounds and form fields: CFlowLayoutObjects.cpp.
    case KindImage:
    case KindBackgroundImage:
        PlaceObject();
        break;
    case KindSound:
        StartRun();
        break;
    case KindIsIndex:
    case KindInput:
    case KindSelect:
    case KindTextArea:
        PlaceFormField();
        break;
    default:
        break;
    }
}

// Step 1 of every element: the line it starts, and the empty line a paragraph or a BR on an empty
// line adds.
void CFlowLayout::BreakBefore(const ElementView& element)
{
    if (element.breakCode == BreakNone)
        return;
    const bool lineWasEmpty = m_list->GetCount() == m_firstItem;
    // A paragraph right after a list marker stays on the marker's line.
    if (!(m_marker && m_cursor == m_left && element.kind == KindText))
        FinishLine();
    if ((lineWasEmpty && element.kind == KindClearBreak)
        || (element.breakCode == BreakParagraph && !m_afterBlank)) {
        m_lineHeight = m_unit;
        m_y = AddPosition(m_y, m_unit);
        FinishLine();
    }
}

// Text
// ---------------------------------------------------------------------------------------------

void CFlowLayout::SelectFont(int fontClass)
{
    const CHtmlFont* font = m_fonts->GetFont(fontClass);
    if (font->textMetric.tmHeight == 0) {
        // Derived since the pass began, and so measured now; measuring selects other fonts.
        m_fonts->MeasureFonts(*m_dc);
        m_font = nullptr;
    }
    if (font == m_font)
        return;
    m_dc->selectFont(font->font);
    m_font = font;
}

void CFlowLayout::LayoutText(const ElementView& element)
{
    // A lone blank between two runs is measured in the font of the run before it.
    SelectFont(element.text == " " ? LastItemFontClass() : element.fontClass);
    std::size_t pos = 0;
    if (element.kind != KindOrderedList)
        PlaceMarker(element, pos);
    if (pos < element.text.size()) {
        const int base = m_fonts->GetBaseIndex(element.fontClass);
        if (base == FontPreformatted || base == FontDir)
            LayoutLines(element, pos);
        else if (!LayoutWords(element, pos))
            return;
    }
    if (element.kind == KindPageBreak && element.text.empty()) {
        StartItem();
        AddItem(0);
    }
}

// A bullet sits a unit left of the cursor, which stays; a number takes the element's text and
// ends at the cursor when it is narrower than four thirds of a unit, else starts that far left of
// it and moves the cursor to its end.
void CFlowLayout::PlaceMarker(const ElementView& element, std::size_t& pos)
{
    if (element.listMarker == -1) {
        m_marker = true;
        const Size extent = m_dc->textExtent("W");
        StartItem();
        m_itemStartX = AddPosition(m_cursor, -std::int64_t { m_unit });
        AddTextItem(extent.cy);
        return;
    }
    if (element.listMarker != 1 || element.text.empty())
        return;
    m_marker = true;
    const Size extent = m_dc->textExtent(element.text);
    const int k = m_unit * 4 / 3;
    StartItem();
    if (extent.cx < k) {
        m_itemStartX = AddPosition(m_cursor, -std::int64_t { extent.cx });
    } else {
        m_itemStartX = AddPosition(m_cursor, -std::int64_t { k });
        m_cursor = AddPosition(m_itemStartX, extent.cx);
    }
    m_item->AddText(0, static_cast<int>(element.text.size()));
    AddTextItem(extent.cy);
    pos = element.text.size();
}

// Preformatted text: one item per line, measured with the tab rule; "\r\n" ends a line as "\n"
// does. The last line stays open.
void CFlowLayout::LayoutLines(const ElementView& element, std::size_t pos)
{
    const std::string_view text = element.text;
    int emptyHeight = -1;
    for (;;) {
        const std::size_t newline = text.find('\n', pos);
        const bool last = newline == std::string_view::npos;
        std::size_t end = last ? text.size() : newline;
        if (!last && end > pos && text[end - 1] == '\r')
            --end;
        Size extent;
        if (end > pos) {
            extent = m_dc->tabbedTextExtent(text.substr(pos, end - pos));
        } else {
            if (emptyHeight < 0)
                emptyHeight = m_dc->textExtent(" ").cy;
            extent.cy = emptyHeight;
        }
        StartItem();
        m_cursor = AddPosition(m_cursor, extent.cx);
        m_item->AddText(static_cast<int>(pos), static_cast<int>(end - pos));
        AddTextItem(extent.cy);
        if (last)
            return;
        FinishLine();
        pos = newline + 1;
    }
}

// A blank is a place to break a line, and so measured, in a page pass always; in the other passes
// only when text follows it in the range, so that the blank that ends a cell's content does not
// widen it.
bool CFlowLayout::BlankIsBreak(const ElementView& element, std::size_t pos) const
{
    return m_passKind == PassPage || pos + 1 < element.text.size()
        || element.textEnd < m_rangeTextEnd;
}

// Word by word: each word and each blank measured once (a word that wraps once more, on its new
// line), and one item for the element's run on each line.
bool CFlowLayout::LayoutWords(const ElementView& element, std::size_t pos)
{
    const std::string_view text = element.text;
    Size blank { -1, 0 };
    while (pos < text.size()) {
        if (!m_word && text[pos] == ' ' && ++pos == text.size())
            return true;
        StartItem();
        int height = 0;
        for (;;) {
            if (pos == text.size()) {
                CloseItem(height);
                return true;
            }
            const bool isBlank = text[pos] == ' ';
            std::size_t count = 1;
            bool breaks = true; // a word, or a blank after one
            Size extent;
            if (isBlank) {
                if (!BlankIsBreak(element, pos)) {
                    CloseItem(height);
                    return true;
                }
                breaks = m_word;
                m_word = false;
                if (blank.cx < 0)
                    blank = m_dc->textExtent(" ");
                extent = blank;
            } else {
                count = std::min(text.find(' ', pos), text.size()) - pos;
                m_word = true;
                extent = m_dc->textExtent(text.substr(pos, count));
            }
            if (Overflows(extent.cx)) {
                if (CanWrap() && breaks) {
                    CloseItem(height);
                    FinishLine();
                    // The blank the line broke at is dropped; a word starts the new line.
                    if (isBlank)
                        ++pos;
                    break;
                }
                if (BacktrackLine()) {
                    m_item.reset();
                    return false;
                }
                // Nowhere to break: past the right edge.
            }
            height = extent.cy;
            m_cursor = AddPosition(m_cursor, extent.cx);
            m_item->AddText(static_cast<int>(pos), static_cast<int>(count));
            pos += count;
        }
    }
    return true;
}

// Objects -----------------------------------------------------------------------------------------

// A rule takes a line of its own: from the left edge to its WIDTH, a single pixel in a measuring
// pass, its percentage of the line, or the whole line; SIZE + 2 high, at least a unit. It never
// ends left of where it starts, however narrow the line.
void CFlowLayout::PlaceRule(const ElementView& element)
{
    FinishLine();
    m_itemStartX = m_left;
    const int width = ClampLength(element.ruleWidth);
    const int percent = ClampPercent(element.rulePercent);
    int end = m_right;
    if (width > 0)
        end = AddPosition(m_left, width);
    else if (m_passKind == PassMeasure)
        end = AddPosition(m_left, 1);
    else if (percent > 0)
        end = AddPosition(m_left, PercentOf(std::int64_t { m_right } - m_left, percent));
    m_cursor = std::max(end, m_left);
    const int size = ClampLength(element.ruleSize);
    StartItem();
    AddTextItem(size > 0 ? std::max(size + 2, m_unit) : m_unit);
    FinishLine();
}

// Items and lines
// ----------------------------------------------------------------------------------

void CFlowLayout::StartItem()
{
    m_item = std::make_unique<CDisplayItem>();
}

void CFlowLayout::CloseItem(int height)
{
    if (m_item && m_item->textLength > 0)
        AddTextItem(height);
    m_item.reset();
}

void CFlowLayout::AddItem(int height)
{
    if (!m_item)
        StartItem();
    m_item->element = m_current;
    m_item->rect = { m_itemStartX, -height, m_cursor, 0 };
    m_lineItems.push_back({ m_font, m_style, m_textElement, m_centred, currentAlignment(m_style) });
    m_list->Add(std::move(m_item));
    m_itemStartX = m_cursor;
}

void CFlowLayout::AddTextItem(int height)
{
    AddItem(height);
    m_lineHeight = std::max(m_lineHeight, height);
    if (m_font)
        m_lineDescent = std::max(m_lineDescent, m_font->textMetric.tmDescent);
}

bool CFlowLayout::Overflows(int width)
{
    if ((m_style & StyleNoWrap) && m_breakItem < 0) {
        // The run's own list marker is not a place to go back to: the run would lose its text.
        int last = m_list->GetCount() - 1;
        while (last >= 0 && m_list->GetAt(last)->element == m_current)
            --last;
        m_breakItem = last;
    }
    return m_right < std::int64_t { m_cursor } + width && m_left < m_cursor;
}

bool CFlowLayout::CanWrap() const
{
    return m_wrap && !(m_style & StyleNoWrap);
}

bool CFlowLayout::BacktrackLine()
{
    if (m_breakItem < m_firstItem)
        return false;
    const CDisplayItem& item = *m_list->GetAt(m_breakItem);
    m_current = item.element;
    m_indent = ReadIndent(m_current);
    m_itemStartX = m_cursor = item.rect.right;
    m_list->RemoveFrom(m_breakItem + 1);
    m_lineItems.resize(m_breakItem + 1 - m_firstItem);
    FinishLine();
    return true;
}

int CFlowLayout::GetLeftEdge(int height) const
{
    return AddPosition(m_margin, m_leftFloats.GetMaxExtent(m_y, AddPosition(m_y, height)));
}

int CFlowLayout::GetRightEdge(int height) const
{
    return AddPosition(AddPosition(m_margin, m_available),
        -std::int64_t { m_rightFloats.GetMaxExtent(m_y, AddPosition(m_y, height)) });
}

// Pictures by their alignment against the line's text, fields hanging from its top, text on a
// common baseline; floats go beside the lines once the line is placed, and then the line's tables
// get their cells.
void CFlowLayout::FinishLine()
{
    const int count = m_list->GetCount();
    int rightmost = INT_MIN;
    int above = 0; // how far the line's pictures reach above its baseline
    for (int i = count - 1; i >= m_firstItem; --i) {
        CDisplayItem& item = *m_list->GetAt(i);
        const std::size_t at = i - m_firstItem;
        const LineItem line = at < m_lineItems.size() ? m_lineItems[at] : LineItem {};
        if (line.floating)
            continue;
        const std::int64_t drop = std::int64_t { item.rect.height() } - m_lineHeight;
        if (line.picture) {
            // Bottom on the baseline, middle centred on the text, any other with its top at the
            // text's top.
            if (line.imageAlignment == CImageElement::ImageAlignMiddle)
                MoveRect(item.rect, 0, drop / 2);
            else if (line.imageAlignment != CImageElement::ImageAlignBottom)
                MoveRect(item.rect, 0, drop);
            above = std::max(above, -item.rect.top);
        } else if (line.table) {
            // A table hangs from the line's top, its whole height above the baseline.
            above = std::max(above, item.rect.height());
        } else if (line.field) {
            MoveRect(item.rect, 0, drop);
        } else if (line.text && line.font) {
            const platform::win::TextMetric& metric = line.font->textMetric;
            std::int64_t dy = 0;
            // A common baseline for the fonts of the line.
            if (m_lineDescent > metric.tmDescent)
                dy -= m_lineDescent - metric.tmDescent;
            if (line.style & StyleSubscript)
                dy += metric.tmHeight / 4;
            if (line.style & StyleSuperscript)
                dy -= metric.tmHeight / 2;
            MoveRect(item.rect, 0, dy);
        }
        rightmost = std::max(rightmost, item.rect.right);
    }

    std::int64_t dx = 0;
    if (rightmost != INT_MIN) {
        m_contentWidth = std::max(m_contentWidth, rightmost);
        // The line's first item says how the line is aligned. A line wider than its room stays
        // at the left edge, right-aligned or centred alike, so no text moves out of reach.
        const LineItem first = m_lineItems.empty() ? LineItem {} : m_lineItems.front();
        const std::int64_t room = std::int64_t { m_right } - rightmost;
        if (first.centred)
            dx = std::max<std::int64_t>(room / 2, 0);
        else if (first.alignment == AlignRight)
            dx = std::max<std::int64_t>(room, 0);
    }

    const int base = AddPosition(m_y, std::max(m_lineHeight, above));
    int y = m_y;
    for (int i = m_firstItem; i < count; ++i) {
        const std::size_t at = i - m_firstItem;
        if (at < m_lineItems.size() && m_lineItems[at].floating)
            continue;
        CDisplayItem& item = *m_list->GetAt(i);
        MoveRect(item.rect, dx, base);
        m_list->UniteBoundingRect(item.rect);
        y = std::max(y, item.rect.bottom);
    }
    PlaceLineFloats(base);
    PlaceLineTables();

    m_y = y;
    m_list->RaiseBoundingBottom(m_y);
    m_firstItem = m_list->GetCount();
    m_breakItem = -1;
    m_afterBlank = m_cursor > m_left ? false : (m_afterBlank || m_lineHeight != 0);
    m_lineItems.clear();
    m_leftFloats.SkipFloatsAbove(m_y);
    m_rightFloats.SkipFloatsAbove(m_y);

    m_left = AddPosition(GetLeftEdge(0), std::int64_t { std::max(m_indent, 0) } * 2 * m_unit);
    m_right = GetRightEdge(0);
    m_itemStartX = m_cursor = m_left;
    m_lineHeight = 0;
    m_lineDescent = 0;
    m_word = false;
    m_marker = false;
}

Rect CFlowLayout::GetChangedRect(const CDisplayList& previous, const CDisplayList& current)
{
    Rect changed;
    const int shorter = std::min(previous.GetCount(), current.GetCount());
    for (int i = 1; i < shorter; ++i) {
        const CDisplayItem& before = *previous.GetAt(i);
        const CDisplayItem& now = *current.GetAt(i);
        if (!SameItem(before, now))
            changed = changed.united(before.rect).united(now.rect);
    }
    for (int i = shorter; i < previous.GetCount(); ++i)
        changed = changed.united(previous.GetAt(i)->rect);
    for (int i = shorter; i < current.GetCount(); ++i)
        changed = changed.united(current.GetAt(i)->rect);
    return changed;
}

} // namespace marvik

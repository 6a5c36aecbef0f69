// The frameset case of the flow layout: a page whose document is a FRAMESET gets the view divided
// among its frames instead of flowing text. The FRAME items say where the frame pages' windows go.
#include "control/render/CFlowLayout.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CFrameSizeList.h"
#include "control/render/CDisplayList.h"
#include "control/render/ILayoutHost.h"
#include "control/render/LayoutNumbers.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

using platform::win::Size;

namespace {

// FRAMESETs nested deeper than this get no items, their frames no place, so that a page nesting
// them without end cannot exhaust the stack.
constexpr int MaxFrameSetDepth = 32;

bool HasEntries(const std::unique_ptr<IFrameSizeList>& list)
{
    return list && !list->IsEmpty();
}

std::unique_ptr<IFrameSizeList> ParsedList(std::string_view text)
{
    auto list = std::make_unique<CFrameSizeList>();
    list->Parse(text);
    return list;
}

// The ROWS and COLS the page wrote, parsed the first time the layout meets the frameset; a list
// the page left out stays missing.
void MakeSizeLists(CFrameSetElement& frameSet)
{
    if (!frameSet.rows && !frameSet.rowsText.empty())
        frameSet.SetRows(ParsedList(frameSet.rowsText));
    if (!frameSet.cols && !frameSet.colsText.empty())
        frameSet.SetCols(ParsedList(frameSet.colsText));
}

// For a missing list: as many equal relative entries as the children need beside the other
// list's entries.
std::unique_ptr<IFrameSizeList> MadeList(int children, std::size_t otherEntries)
{
    const auto other = static_cast<std::int64_t>(std::max<std::size_t>(otherEntries, 1));
    const std::int64_t count = (std::int64_t { children } + other - 1) / other;
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 2);
    for (std::int64_t i = 0; i < count; ++i)
        text += i == 0 ? "*" : ",*";
    return ParsedList(text);
}

} // namespace

void CFlowLayout::PlaceFrameSet()
{
    // Only a FRAMESET before anything else was placed makes a frameset page.
    if (m_list->GetCount() != 1)
        return;
    m_y = 0;
    const Size client = m_host->GetClientSize();
    LayoutFrameSet(0, 0, client.cx > 0 ? client.cx : 100, client.cy > 0 ? client.cy : 100);
    // The frames are the page: the rest of the range is skipped. The items stay where they are
    // when the line is finished, at y 0 with nothing else on it.
    m_current = std::max(m_current, m_end - 1);
}

void CFlowLayout::LayoutFrameSet(int x, int y, int width, int height)
{
    if (!m_document)
        return;
    LayoutFrameSetAt(x, y, width, height, 1, m_lastIndex);
}

// The children are the elements after the FRAMESET up to its last, never past limit (what the
// pass may read, or the enclosing frameset's last). Whatever is laid out, the current element
// ends on the last of them, so that an enclosing frameset goes on after this one's frames.
void CFlowLayout::LayoutFrameSetAt(int x, int y, int width, int height, int depth, int limit)
{
    std::lock_guard guard(m_document->GetLock());
    auto* frameSet = dynamic_cast<CFrameSetElement*>(m_document->GetAt(m_current));
    if (!frameSet)
        return;
    const int first = m_current;
    const int last = std::max(first, std::min<int>(frameSet->lastIndex, limit));
    m_current = last;
    if (depth > MaxFrameSetDepth)
        return;

    MakeSizeLists(*frameSet);
    frameSet->SetWidth(width);
    frameSet->SetHeight(height);
    if (frameSet->childCount <= 0 || (!HasEntries(frameSet->rows) && !HasEntries(frameSet->cols)))
        return;
    // A list without entries counts as missing.
    if (!HasEntries(frameSet->cols)) {
        frameSet->SetCols(MadeList(frameSet->childCount, frameSet->rowHeights.size()));
        frameSet->SetWidth(width);
    } else if (!HasEntries(frameSet->rows)) {
        frameSet->SetRows(MadeList(frameSet->childCount, frameSet->columnWidths.size()));
        frameSet->SetHeight(height);
    }
    // Nested framesets change only their own sizes.
    const std::vector<std::int32_t>& widths = frameSet->columnWidths;
    const std::vector<std::int32_t>& heights = frameSet->rowHeights;

    std::size_t row = 0;
    std::size_t column = 0;
    int cx = x;
    int cy = y;
    for (int i = first + 1; i <= last; ++i) {
        const CHtmlElement* child = m_document->GetAt(i);
        if (!child || (child->kind != KindFrame && child->kind != KindFrameSet))
            continue;
        const bool inCell = row < heights.size() && column < widths.size();
        // A border dragged past its neighbour leaves a size below 0: an empty cell.
        const int cellWidth = inCell ? std::max(widths[column], 0) : 0;
        const int cellHeight = inCell ? std::max(heights[row], 0) : 0;
        if (child->kind == KindFrameSet) {
            m_current = i;
            if (inCell) {
                LayoutFrameSetAt(cx, cy, cellWidth, cellHeight, depth + 1, last);
            } else {
                // Beyond the last row: skipped with its frames.
                const auto* nested = dynamic_cast<const CFrameSetElement*>(child);
                if (nested)
                    m_current = std::max(i, std::min<int>(nested->lastIndex, last));
            }
            i = m_current;
        } else if (inCell) {
            auto item = std::make_unique<CDisplayItem>();
            item->element = i;
            item->rect = { cx, cy, AddPosition(cx, cellWidth), AddPosition(cy, cellHeight) };
            m_list->Add(std::move(item));
        }
        if (!inCell)
            continue;
        cx = AddPosition(cx, cellWidth);
        if (++column == widths.size()) {
            column = 0;
            cx = x;
            cy = AddPosition(cy, cellHeight);
            ++row;
        }
    }
    m_current = last;
}

} // namespace marvik

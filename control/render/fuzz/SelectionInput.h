#pragma once

// Pages as they come, laid out, then hit-tested, searched and selected: the first byte of the
// input chooses the points, the second the ranges and the search, the rest is the page, loaded as
// HTML. Whatever the page, a click sets flags, text offsets stay inside the text, a find returns
// a match of the search text (or one character after it, for a leading blank) and selects a range
// of the text, and a range that survives validation is ordered and gives its text.
#include "control/document/CDocumentStore.h"
#include "control/document/CFrameSetElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/CSelection.h"
#include "control/render/fuzz/LayoutChecks.h"
#include "control/render/tests/SelectionTesting.h"
#include "platform/base/Cp1252.h"
#include "platform/win/testing/FakeDc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace marvik::fuzz {

using namespace marvik::testing;

inline std::string Folded(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(platform::base::cp1252ToLower(static_cast<unsigned char>(c)));
    return text;
}

inline int SelectInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static LayoutPageOwner owner;
    const std::string html(reinterpret_cast<const char*>(data + 2), size - 2);
    PagePtr page = LoadInlinePage(owner, html);
    FixedLayoutHost host;
    host.page = page.get();
    platform::win::FakeDc dc;
    CFlowLayout pass;
    pass.Begin(host, dc);
    pass.Layout();
    RecordingSelectionView view(*page);
    CSelection selection(host, view);

    const CDocumentStore& document = page->GetDocument();
    const int length = document.GetTextLength();
    const platform::base::Rect bounds = page->GetDisplayList()->GetBoundingRect();
    const int width = std::max(bounds.width(), 1);
    const int height = std::max(bounds.height(), 1);
    for (int n = 0; n < 12; ++n) {
        const int x = bounds.left - 5 + (data[0] * 37 + n * 101) % (width + 10);
        const int y = bounds.top - 5 + (data[0] * 53 + n * 211) % (height + 10);
        selection.HitTest(x, y);
        selection.Click();
        check(selection.GetHitFlags() != 0);
        const int offset = selection.TextOffsetFromPoint();
        check(offset >= 0 && offset <= std::max(length - 1, 0));
    }

    const std::string text = document.GetTextRange(0, length);
    for (const bool backwards : { false, true }) {
        if (length == 0)
            break;
        const int from = (data[1] * 97) % length;
        const std::string search = text.substr(from, 1 + data[1] % 12);
        selection.Clear();
        const int found = selection.Find(search, data[1] & 1, backwards);
        if (found < 0)
            continue;
        check(selection.GetState() == CSelection::Selected);
        const int start = selection.GetStart().textOffset;
        const int end = selection.GetEnd().textOffset;
        check(found == start && start <= end && end < length);
        const int match = search.front() == ' ' && start > 0 ? start - 1 : start;
        const std::string at = text.substr(std::max(match, 0), search.size());
        check(data[1] & 1 ? at == search || text.substr(start, search.size()) == search
                          : Folded(at) == Folded(search)
                    || Folded(text.substr(start, search.size())) == Folded(search));
    }

    const int a = length > 0 ? (data[1] * 31) % (length + 4) - 2 : 0;
    const int b = length > 0 ? (data[0] * 17) % (length + 4) - 2 : 0;
    if (selection.SetRange(CSelection::Selected, std::min(a, b), std::max(a, b))) {
        const int start = selection.GetStart().textOffset;
        const int end = selection.GetEnd().textOffset;
        check(start >= 0 && end < length);
        check(selection.GetSelectedText(CSelection::PlainText).size()
            == static_cast<std::size_t>(std::max(end - start + 1, 0)));
        checkRect(selection.GetRangeRect());
    }
    // A drag from one point through others: a range while dragging is ordered and inside the
    // text; a border dragged anywhere leaves no size of its frameset below 0.
    const auto point = [&](int n) {
        return platform::win::Point { bounds.left - 5 + (data[0] * 41 + n * 131) % (width + 10),
            bounds.top - 5 + (data[1] * 59 + n * 173) % (height + 10) };
    };
    selection.DragTo(point(0).x, point(0).y);
    selection.ButtonDown();
    for (int n = 1; n < 6; ++n) {
        selection.DragTo(point(n).x, point(n).y);
        if (selection.GetState() != CSelection::Dragging)
            continue;
        const TextPos& start = selection.GetStart();
        const TextPos& end = selection.GetEnd();
        check(!TextPos::Less(end, start));
        check(start.textOffset >= 0 && end.textOffset < length);
    }
    const auto frameSetSizes = [&] {
        std::vector<std::vector<std::int32_t>> sizes;
        for (int e = 0; e <= document.GetLastIndex(); ++e) {
            if (const auto* frameSet = dynamic_cast<const CFrameSetElement*>(document.GetAt(e))) {
                sizes.push_back(frameSet->rowHeights);
                sizes.push_back(frameSet->columnWidths);
            }
        }
        return sizes;
    };
    const std::vector<std::vector<std::int32_t>> before = frameSetSizes();
    selection.ButtonUp();
    check(selection.GetState() != CSelection::Dragging
        && selection.GetState() != CSelection::Pressed);
    check(selection.GetBorderState() != CSelection::DraggingBorder);
    // A border drag moves pixels between two neighbours, and a size it changes stays at 0 or more.
    const std::vector<std::vector<std::int32_t>> after = frameSetSizes();
    check(after.size() == before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        check(after[k].size() == before[k].size());
        std::int64_t sumBefore = 0;
        std::int64_t sumAfter = 0;
        for (std::size_t i = 0; i < after[k].size(); ++i) {
            sumBefore += std::max(before[k][i], 0);
            sumAfter += std::max(after[k][i], 0);
            check(after[k][i] == before[k][i] || after[k][i] >= 0);
        }
        check(sumAfter == sumBefore);
    }
    selection.MouseLeave();
    return 0;
}

} // namespace marvik::fuzz

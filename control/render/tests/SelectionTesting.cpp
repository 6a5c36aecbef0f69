/*
 * Stands in for the view of a selection and drives that selection over a laid-out page. Requests
 * to the view become text lines in calls, in the order they came, and a scroll also moves the
 * page.
 */
#include "control/render/tests/SelectionTesting.h"

#include "control/document/CDocumentStore.h"
#include "control/parser/HtmlTables.h"
#include "control/render/CDisplayList.h"

#include <algorithm>

namespace marvik::testing {

void RecordingSelectionView::InvalidateViewRect(const platform::base::Rect& rect)
{
    calls.push_back("invalidate " + std::to_string(rect.left) + "," + std::to_string(rect.top) + ","
        + std::to_string(rect.right) + "," + std::to_string(rect.bottom));
}

void RecordingSelectionView::ScrollView(bool vertical, int code, int position)
{
    calls.push_back(std::string("scroll ") + (vertical ? "v " : "h ") + std::to_string(code) + " "
        + std::to_string(position));
    // The whole scroll point is read first so that the other axis keeps its value. A position of
    // -16 is recorded as asked but scrolls the page to 0.
    platform::win::Point scroll = m_page.GetScrollPosition();
    (vertical ? scroll.y : scroll.x) = std::max(position, 0);
    m_page.SetScrollPosition(scroll);
}

// The comma expression registers the table parser before the base class receives the HTML.
SelectionPage::SelectionPage(const std::string& html)
    : ObjectPage((registerHtmlTables(), html))
{
    list = Pass();
}

int SelectionPage::Click(int x, int y)
{
    selection.Refresh();
    // Click takes no point of its own, so the hit test has to come first.
    selection.HitTest(x, y);
    selection.Click();
    return selection.GetHitFlags();
}

std::string SelectionPage::ItemText(int index)
{
    const CDisplayItem* item = recording.GetDisplayList()->GetAt(index);
    const std::string all = recording.GetDocument().GetElementText(item->element);
    // substr throws when the start lies past the end; the clamp gives an empty string instead.
    return all.substr(std::min<std::size_t>(item->textStart, all.size()), item->textLength);
}

} // namespace marvik::testing

#pragma once

#include "control/render/CSelection.h"
#include "control/render/ISelectionView.h"
#include "control/render/SelectionState.h"
#include "control/render/tests/ObjectLayoutTesting.h"

#include <string>
#include <vector>

// A laid-out page with a selection over it, whose view records what the selection asks of it.
namespace marvik::testing {

using Lines = std::vector<std::string>;

// A view of the fixed frame's size (620 x 480) with no scroll bars: it records each invalidated
// rectangle ("invalidate l,t,r,b"), each update ("update") and each scroll ("scroll v 4 96"), and
// scrolls the page as asked.
class RecordingSelectionView : public ISelectionView {
public:
    explicit RecordingSelectionView(ILayoutPage& page)
        : m_page(page)
    {
    }

    platform::base::Rect GetViewPageRect() const override { return pageRect; }
    void InvalidateViewRect(const platform::base::Rect& rect) override;
    void UpdateViewNow() override { calls.push_back("update"); }
    void ScrollView(bool vertical, int code, int position) override;
    SelectionState& GetPaintState() override { return state; }

    platform::base::Rect pageRect { 0, 0, 620, 480 };
    std::vector<std::string> calls;
    SelectionState state;

private:
    ILayoutPage& m_page;
};

// The HTML laid out in the fixed frame with FakeDc: FontNormal is 16 pixels high and every
// character 8 wide, lines start at x 10 and the first at y 10.
struct SelectionPage : ObjectPage {
    explicit SelectionPage(const std::string& html);

    // Hit-tests and clicks the document point.
    int Click(int x, int y);
    // The item's text run.
    std::string ItemText(int index);
    // Moves the mouse to the document point and presses the button there.
    void Press(int x, int y)
    {
        selection.DragTo(x, y);
        selection.ButtonDown();
    }
    // The selection hook's line for the page.
    std::string Notice(int state, int start, int length)
    {
        return FixedLayoutHost::SelectionNotice(page->GetHandle(), state, start, length);
    }

    std::string list;
    RecordingSelectionView view { recording };
    CSelection selection { host, view };
};

} // namespace marvik::testing

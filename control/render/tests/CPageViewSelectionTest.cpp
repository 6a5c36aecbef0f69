#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/render/tests/PageViewTesting.h"
#include "platform/base/WinKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using Strings = std::vector<std::string>;

// The records the view posted, without the mouse notifications.
Strings Records(ViewFixture& f)
{
    Strings records;
    for (const Posted& p : f.TakePosted()) {
        if (p.record.rfind("mouse", 0) != 0)
            records.push_back(p.record);
    }
    return records;
}

// The view over a laid-out page with its own selection: hovering a link posts its URL and title,
// painting reads its items and look, and a press asks for the resolved URL in the link's target.
TEST(PageViewSelection, TheViewTakesItsHitsFromTheSelection)
{
    ViewFixture f("<body>Go <a href=\"a.htm\" title=\"Tip\" target=\"right\">the link</a> now");
    PagePass(f.host);
    f.view.SetSelection(nullptr);
    ASSERT_NE(dynamic_cast<CSelection*>(&f.view.GetSelection()), nullptr);
    f.TakePosted();

    f.view.OnMouseMove(0, 40, 15);
    EXPECT_EQ(Records(f), (Strings { "hover 1 a.htm Tip" }));
    EXPECT_TRUE(f.view.selection.hoverShown);
    EXPECT_TRUE(f.view.selection.IsInLink(2));
    EXPECT_FALSE(f.view.selection.IsInLink(3));

    f.view.OnLButtonDown(platform::base::MK_LBUTTON, 40, 15);
    EXPECT_EQ(Records(f), (Strings { "request 1 http://web.test/a.htm right" }));
    f.view.OnLButtonUp(0, 40, 15);
    f.TakePosted();

    f.view.OnMouseMove(0, 200, 15);
    EXPECT_EQ(Records(f), (Strings { "hover 0  " }));
    EXPECT_FALSE(f.view.selection.hoverShown);
}

// A find through the view's selection leaves the range where painting reads it.
TEST(PageViewSelection, FindFillsWhatPaintingReads)
{
    ViewFixture f("<body>alpha beta gamma");
    PagePass(f.host);
    f.view.SetSelection(nullptr);
    auto& selection = dynamic_cast<CSelection&>(f.view.GetSelection());
    EXPECT_EQ(selection.Find("beta", false, false), 6);
    EXPECT_EQ(f.view.selection.state, SelectionState::Selected);
    EXPECT_EQ(f.view.selection.anchor.offset, 6);
    EXPECT_EQ(f.view.selection.end.offset, 9);
    EXPECT_EQ(f.view.selection.end.x, 80);
}

} // namespace
} // namespace marvik::testing

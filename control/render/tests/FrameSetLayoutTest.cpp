// Frameset pages made from inline HTML (frames shown) and laid out by real page passes in a view
// of 620 x 480 unless a row says else: the FRAME items that divide the view, from the dumps of
// the page's display list ("1 e2/19 0,0,310,240 0+0" is item 1, element 2, a FRAME).
#include "control/render/tests/FlowLayoutTesting.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CFrameSetElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/tests/DisplayListDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

std::string Repeated(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

const CFrameSetElement& FrameSetAt(CHtmlPage& page, int index)
{
    const auto* frameSet = dynamic_cast<const CFrameSetElement*>(page.GetDocument().GetAt(index));
    if (!frameSet)
        throw std::logic_error("no FRAMESET at " + std::to_string(index));
    return *frameSet;
}

} // namespace

TEST(FrameSetLayout, FramesetPagesDivideTheViewAsTheirDumpsSay)
{
    struct FrameSetCase {
        std::string html;
        const char* dump;
        platform::win::Size client { 620, 480 };
    };
    const FrameSetCase cases[] = {
        // Two relative rows and three frames: a COLS list of two relative entries is made, and
        // the third frame goes to row 2, column 1. A page's HEAD comes before its FRAMESET.
        { "<html><head><title>F</title></head><frameset rows=\"*,*\"><frame src=a.htm>"
          "<frame src=b.htm><frame src=c.htm></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,310,240 0+0
2 e3/19 310,0,620,240 0+0
3 e4/19 0,240,310,480 0+0
)" },
        // A nested FRAMESET is laid out in its cell: columns of 100 and the rest, its rows of 25%
        // of 480 and the rest.
        { "<frameset cols=\"100,*\"><frame src=l.htm><frameset rows=\"25%,*\"><frame src=t.htm>"
          "<frame src=b.htm></frameset></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,100,480 0+0
2 e4/19 100,0,620,120 0+0
3 e5/19 100,120,620,480 0+0
)" },
        // More children than cells: the fifth frame gets no item, and a nested FRAMESET beyond
        // the last row is skipped with its frames.
        { "<frameset rows=\"50%,50%\" cols=\"*,*\"><frame src=1><frame src=2><frame src=3>"
          "<frame src=4><frame src=5></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,310,240 0+0
2 e3/19 310,0,620,240 0+0
3 e4/19 0,240,310,480 0+0
4 e5/19 310,240,620,480 0+0
)" },
        { "<frameset rows=\"*\" cols=\"*\"><frame src=1><frameset cols=\"*,*\"><frame src=2>"
          "<frame src=3></frameset></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,620,480 0+0
)" },
        // Fewer children than cells: the last cell stays empty.
        { "<frameset rows=\"*,*\" cols=\"*,3*\"><frame src=1><frame src=2><frame src=3></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,155,240 0+0
2 e3/19 155,0,620,240 0+0
3 e4/19 0,240,155,480 0+0
)" },
        // A list without entries counts as missing: with the other one missing too nothing is laid
        // out; else rows are made for the columns.
        { "<frameset rows=\",\" cols=\"\"><frame src=1><frame src=2></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
)" },
        { "<frameset rows=\" , \" cols=\"*,*\"><frame src=1><frame src=2></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,310,480 0+0
2 e3/19 310,0,620,480 0+0
)" },
        // A nested FRAMESET that lays nothing out still holds its frames: the next frame takes
        // the next cell.
        { "<frameset rows=\"*,*\"><frameset><frame src=1><frame src=2></frameset><frame src=3>"
          "</frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e5/19 0,240,620,480 0+0
)" },
        // A FRAMESET after other content makes no frameset page, and its frames add nothing.
        { "text<frameset rows=\"*,*\"><frame src=a.htm><frame src=b.htm></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e0/0 10,10,42,26 0+4 "text"
)" },
        // A view without a size is laid out as 100 x 100.
        { "<frameset cols=\"*,*\"><frame src=a.htm><frame src=b.htm></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,50,100 0+0
2 e3/19 50,0,100,100 0+0
)",
            { 0, 0 } },
        // Sizes in the billions are scaled to the view like any others; shrinking rounds up,
        // here by a pixel.
        { "<frameset rows=\"2000000000*,1*\" cols=\"100,2000000000%\"><frame src=1><frame src=2>"
          "<frame src=3><frame src=4></frameset>",
            R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,1,479 0+0
2 e3/19 1,0,621,479 0+0
3 e4/19 0,479,1,479 0+0
4 e5/19 1,479,621,479 0+0
)" },
    };
    for (const FrameSetCase& row : cases) {
        LayoutPageOwner owner;
        PagePtr page = LoadInlinePage(owner, row.html);
        FixedLayoutHost host;
        host.page = page.get();
        host.client = row.client;
        EXPECT_EQ(PagePass(host), row.dump) << row.html;
    }
}

// The COLS list made for a missing one is the frameset's from the first pass on: a second pass at
// the same width keeps its columns, a pass at another width divides that width by the same list.
TEST(FrameSetLayout, AMadeListStaysWithTheFrameset)
{
    LayoutPageOwner owner;
    PagePtr page = LoadInlinePage(owner,
        "<frameset rows=\"*,*\"><frame src=1><frame src=2><frame src=3><frame src=4></frameset>");
    FixedLayoutHost host;
    host.page = page.get();
    const std::string first = PagePass(host);
    EXPECT_EQ(first, R"(0 e0/0 10,0,10,0 0+0
1 e2/19 0,0,310,240 0+0
2 e3/19 310,0,620,240 0+0
3 e4/19 0,240,310,480 0+0
4 e5/19 310,240,620,480 0+0
)");
    EXPECT_EQ(PagePass(host), first);
    host.client = { 800, 480 };
    PagePass(host);
    std::lock_guard guard(page->GetDocument().GetLock());
    const CFrameSetElement& frameSet = FrameSetAt(*page, 1);
    EXPECT_EQ(frameSet.columnWidths, (std::vector<std::int32_t> { 400, 400 }));
    EXPECT_EQ(frameSet.rowHeights, (std::vector<std::int32_t> { 240, 240 }));
}

// Framesets nested far deeper than any page needs: the pass returns, the frames of the first 32
// levels have their items, in document order and each inside its parent's cell, and the deeper
// frames none.
TEST(FrameSetLayout, DeepNestingPlacesTheFirstLevelsOnly)
{
    const std::string shapes[] = {
        Repeated("<frameset rows=\"50%,*\"><frame src=a.htm>", 1000),
        // Missing COLS lists, made at every level.
        Repeated("<frameset rows=\"*,*\"><frame src=a.htm>", 1000),
    };
    for (const std::string& html : shapes) {
        LayoutPageOwner owner;
        PagePtr page = LoadInlinePage(owner, html);
        FixedLayoutHost host;
        host.page = page.get();
        PagePass(host);
        const CDisplayList& list = *page->GetDisplayList();
        ASSERT_EQ(list.GetCount(), 1 + 32) << html.substr(0, 40);
        // Level k is a FRAMESET at 2k - 1 and its FRAME at 2k; each level's frame lies in the
        // top row of the cell the level before left it, so no frame starts above the one before.
        int top = 0;
        for (int i = 1; i < list.GetCount(); ++i) {
            const CDisplayItem& item = *list.GetAt(i);
            EXPECT_EQ(item.element, 2 * i) << i;
            EXPECT_GE(item.rect.top, top) << i;
            EXPECT_LE(item.rect.bottom, 480) << i;
            EXPECT_EQ(item.rect.left, 0) << i;
            EXPECT_EQ(item.rect.right, 620) << i;
            top = item.rect.top;
        }
    }
}

// The display list: a run of items inserted at once keeps its order and the order around it,
// removing from an index keeps what precedes it, and emptying the list resets its bounds and its
// animated items.
#include "control/render/CDisplayList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marvik;
using platform::base::Rect;

namespace {

std::unique_ptr<CDisplayItem> Item(int element)
{
    auto item = std::make_unique<CDisplayItem>();
    item->element = element;
    return item;
}

std::string Elements(const CDisplayList& list)
{
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i)
        out += (out.empty() ? "" : " ") + std::to_string(list.GetAt(i)->element);
    return out;
}

} // namespace

TEST(CDisplayList, ItemsGoInAndOutInOrder)
{
    CDisplayList list;
    EXPECT_EQ(list.GetBoundingRect(), (Rect { 0, 0, 1, 1 }));
    for (int element : { 0, 1, 5 }) {
        const int index = list.Add(Item(element));
        EXPECT_EQ(index, list.GetCount() - 1);
    }
    std::vector<std::unique_ptr<CDisplayItem>> run;
    for (int element : { 2, 3, 4 })
        run.push_back(Item(element));
    list.InsertAt(2, std::move(run));
    EXPECT_EQ(Elements(list), "0 1 2 3 4 5");
    std::vector<std::unique_ptr<CDisplayItem>> atEnd;
    atEnd.push_back(Item(6));
    list.InsertAt(99, std::move(atEnd));
    EXPECT_EQ(Elements(list), "0 1 2 3 4 5 6");
    EXPECT_EQ(list.GetAt(7), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    list.RemoveFrom(4);
    EXPECT_EQ(Elements(list), "0 1 2 3");

    // Empty rectangles leave the bounds as they are.
    list.UniteBoundingRect({ 5, 5, 5, 30 });
    EXPECT_EQ(list.GetBoundingRect(), (Rect { 0, 0, 1, 1 }));
    list.UniteBoundingRect({ 10, 20, 30, 40 });
    list.RaiseBoundingBottom(35);
    EXPECT_EQ(list.GetBoundingRect(), (Rect { 0, 0, 30, 40 }));
    list.RaiseBoundingBottom(50);
    EXPECT_EQ(list.GetBoundingRect(), (Rect { 0, 0, 30, 50 }));

    list.GetAnimatedItems().push_back(2);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetBoundingRect(), (Rect { 0, 0, 1, 1 }));
    EXPECT_TRUE(list.GetAnimatedItems().empty());
}

/*
 * Checks that HandleTable gives objects positive numbers, per kind, and that window handles
 * disappear with their widgets. The first test drives the table directly with addresses of local
 * ints, while the second goes through windowHandle and widgetFromHandle. Both work on one static
 * table, so the first test removes what it added and the second compares counts.
 */
#include "platform/com/HandleTable.h"
#include "platform/com/WindowHandles.h"
#include "platform/com/tests/testclass/CTestObject.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace platform::com {
namespace {

TEST(HandleTableTest, NumbersPerKindLookUpAndRemove)
{
    int a = 0, b = 0;
    const OLE_HANDLE ha = HandleTable::add(HandleKind::Cursor, &a);
    const OLE_HANDLE hb = HandleTable::add(HandleKind::Cursor, &b);
    EXPECT_GT(ha, 0);
    EXPECT_GT(hb, 0);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(HandleTable::add(HandleKind::Cursor, &a), ha) << "one handle per object";
    EXPECT_EQ(HandleTable::add(HandleKind::Cursor, nullptr), 0);
    EXPECT_EQ(HandleTable::lookup(HandleKind::Cursor, ha), &a);
    EXPECT_EQ(HandleTable::lookup(HandleKind::Palette, ha), nullptr) << "kinds are separate";
    EXPECT_EQ(HandleTable::lookup(HandleKind::Cursor, 0), nullptr);

    EXPECT_TRUE(HandleTable::remove(HandleKind::Cursor, ha));
    EXPECT_FALSE(HandleTable::remove(HandleKind::Cursor, ha));
    EXPECT_EQ(HandleTable::lookup(HandleKind::Cursor, ha), nullptr);
    EXPECT_EQ(HandleTable::find(HandleKind::Cursor, &a), 0);
    // Removing an entry frees the object but not its number: adding &a again gives a handle other
    // than ha, so a stale ha cannot quickly come to mean a new object.
    const OLE_HANDLE again = HandleTable::add(HandleKind::Cursor, &a);
    EXPECT_NE(again, ha) << "numbers are not handed out again at once";
    HandleTable::remove(HandleKind::Cursor, again);
    HandleTable::remove(HandleKind::Cursor, hb);
}

TEST(HandleTableTest, WindowHandlesGoWithTheirWidgets)
{
    // The table may already hold windows, so the later check is against this count and not against
    // zero.
    const std::size_t before = HandleTable::count(HandleKind::Window);
    auto* widget = new QWidget;
    const OLE_HANDLE h = windowHandle(widget);
    ASSERT_GT(h, 0);
    EXPECT_EQ(windowHandle(widget), h);
    EXPECT_EQ(widgetFromHandle(h), widget);
    delete widget;
    EXPECT_EQ(widgetFromHandle(h), nullptr);
    EXPECT_EQ(HandleTable::count(HandleKind::Window), before);

    // A control hands out its in-place window the same way.
    QWidget parent;
    auto object = makeObject<comtest::CTestObject>();
    ASSERT_EQ(object->CreateInPlaceWindow(&parent, { 0, 0, 20, 20 }), S_OK);
    OLE_HANDLE controlWindow = 0;
    ASSERT_EQ(object->GetWindowHandle(&controlWindow), S_OK);
    QWidget* inPlace = nullptr;
    object->GetInPlaceWidget(&inPlace);
    EXPECT_EQ(widgetFromHandle(controlWindow), inPlace);
    object->DestroyInPlaceWindow();
    // DestroyInPlaceWindow must drop the table entry too, otherwise controlWindow would still
    // resolve to a destroyed widget.
    EXPECT_EQ(widgetFromHandle(controlWindow), nullptr);
}

} // namespace
} // namespace platform::com

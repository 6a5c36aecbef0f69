// The object handles that name a frameset, its frame pages and a picture, and the windows of the
// views that show them.
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CObjectManager.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/render/tests/ImageFiles.h"
#include "control/shell/tests/window/PageQueryFixture.h"
#include "control/url/CUrl.h"
#include "platform/com/LateBound.h"
#include "platform/com/WindowHandles.h"

#include <gtest/gtest.h>

#include <set>

namespace marvik::testing {
namespace {

using namespace platform::com;

// The handle is read from lVal as a 32-bit number without a look at the variant's type. Turning it
// into the widget lets the tests compare it with GetView() directly.
QWidget* WindowOf(const Variant& handle)
{
    return widgetFromHandle(static_cast<OLE_HANDLE>(handle.lVal));
}

TEST_F(PageQueryTest, HandlesNameTheFramesetItsFramePagesAndAPicture)
{
    const std::string gif = test::AnimatedGif(4, 4, { test::GifFrame { 0, 0, 4, 4 } });
    const std::string picture = serve("/pic.gif", "image/gif", gif);
    const std::string left = serve(
        "/left.htm", "text/html", PageText("Left", "<IMG SRC=\"pic.gif\" WIDTH=4 HEIGHT=4>"));
    // The anchor gives the fragment in the frameset's second SRC a real target, so the URL with
    // "#part" and the page's key without it can be told apart below.
    const std::string right
        = serve("/right.htm", "text/html", PageText("Right", "<P><A NAME=\"part\">Part</A>"));
    const std::string frames = serve("/frames.htm", "text/html",
        "<HTML><FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"left.htm\" NAME=\"l\">"
        "<FRAME SRC=\"right.htm#part\" NAME=\"r\"></FRAMESET></HTML>");
    create();
    show(frames);
    CHtmlPage* top = cached(frames);
    // This must hold first: the checks below name the same page in three ways, by "", by handle 0
    // and by its URL.
    ASSERT_EQ(top, control->pageManager().GetTopPage());
    const std::string topHandle = std::to_string(top->GetHandle());
    EXPECT_EQ(ask(u"GetSingleObjectHandle", { Text("") }), topHandle);
    EXPECT_EQ(ask(u"GetSingleObjectHandle", { Text(frames) }), topHandle);
    EXPECT_EQ(ask(u"GetURLByObjectHandle", { Number(0) }), CUrl(frames).GetKey());
    // Unlike the key of a frame page, this list keeps the fragment, so the second entry ends in
    // "#part".
    EXPECT_EQ(ask(u"GetFrameURLs", { Text(frames) }), "[" + left + "," + right + "#part]");
    EXPECT_EQ(WindowOf(call(u"GetObjecthWnd", { Text("") })), top->GetFrame()->GetView());

    // The frame pages by handle: each one's key, without the fragment its FRAME names, and the
    // window of its own view.
    const std::string handles = ask(u"GetFrameObjectHandles", { Number(0) });
    EXPECT_EQ(ask(u"GetFrameObjectHandles", { Number(top->GetHandle()) }), handles);
    // The text is built in the order of GetFramePages, so the comparison after the loop also
    // checks the order of the handles. Handles 5 and 6, for example, would give "[5,6]"; the comma
    // is added once something follows the bracket. The keys go into a set, as their check is about
    // which pages there are, not their order.
    std::string expected = "[";
    std::set<std::string> keys;
    for (CPageFrame* frame : top->GetFramePages()) {
        CHtmlPage* page = frame->GetPage();
        ASSERT_NE(page, nullptr);
        expected += (expected.size() > 1 ? "," : "") + std::to_string(page->GetHandle());
        const std::string key = ask(u"GetURLByObjectHandle", { Number(page->GetHandle()) });
        keys.insert(key);
        QWidget* view = frame->GetView();
        ASSERT_NE(view, nullptr);
        // Without this, a member that answered with the frameset's window for its frames could go
        // unnoticed.
        EXPECT_NE(view, top->GetFrame()->GetView());
        EXPECT_EQ(WindowOf(call(u"GethWndByObjectHandle", { Number(page->GetHandle()) })), view);
        EXPECT_EQ(WindowOf(call(u"GetObjecthWnd", { Text(key) })), view);
        // A page without frames gives an empty collection, not an error and not its parent's list.
        EXPECT_EQ(ask(u"GetFrameObjectHandles", { Number(page->GetHandle()) }), "[]");
    }
    EXPECT_EQ(handles, expected + "]");
    EXPECT_EQ(keys, (std::set<std::string> { left, right }));
    EXPECT_EQ(ask(u"GetEmbeddedObjectURLs", { Text(left) }), "[" + picture + "]");

    // The list is the container's to read, not to change.
    Variant list = call(u"GetFrameObjectHandles", { Number(0) });
    EXPECT_EQ(invokeMethodByName(list.pdispVal, u"Add", { Number(7) }), E_NOTIMPL);
    EXPECT_EQ(invokeMethodByName(list.pdispVal, u"Remove", { Number(1) }), E_NOTIMPL);
    // The count is taken again from the same collection after both refused calls, so a call that
    // failed but still changed the list would show.
    EXPECT_EQ(Items(list.pdispVal).size(), 2u);

    // A picture has a handle of its own; the handle members find pages only.
    const CEmbeddedObject* object = control->pageManager().GetObjectManager().FindObject(picture);
    ASSERT_NE(object, nullptr);
    const ObjectHandle pictureHandle = object->GetHandle();
    // A zero here would spoil the checks below, because handle 0 names the top page and
    // GetURLByObjectHandle would answer with the frameset's key.
    EXPECT_NE(pictureHandle, 0);
    EXPECT_EQ(ask(u"GetSingleObjectHandle", { Text(picture) }), std::to_string(pictureHandle));
    EXPECT_EQ(ask(u"GetURLByObjectHandle", { Number(pictureHandle) }), "");
    EXPECT_EQ(ask(u"GethWndByObjectHandle", { Number(pictureHandle) }), "0");
}

} // namespace
} // namespace marvik::testing

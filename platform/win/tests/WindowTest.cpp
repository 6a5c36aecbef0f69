/*
 * Exercises windows against a running Qt event loop: lookup by handle and id, reparenting,
 * destruction, painting, scrolling, coordinates and focus. The fixture supplies one active
 * top-level window; a test hangs its own windows under it, drives them by direct calls or by
 * pumping events, and reads back the counters, rectangles and journal that TestWindow keeps.
 * Creating and showing a window already causes paints, so tests that count paints or sizes reset
 * the record just before the step they check. Rectangles are left, top, right, bottom, with right
 * and bottom outside: { 10, 10, 210, 130 } is 200 by 120 pixels.
 */
#include "platform/com/WindowHandles.h"
#include "platform/win/ControlIds.h"
#include "platform/win/Mailbox.h"
#include "platform/win/tests/WinTest.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::win::test {
namespace {

using com::OLE_HANDLE;

// A shown and active top-level window for each test; whatever a test leaves in it goes with it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = new TestWindow(nullptr, "top");
        // This makes the window 400 by 300 pixels with its corner at (100, 80) on the screen;
        // PointsMapBetweenClientAreasAndTheScreen counts on that corner.
        top->moveWindow({ 100, 80, 500, 380 }, false);
        top->show();
        // Waiting for the first paint alone would not do: the focus tests need an active window
        // before they call setFocus.
        ASSERT_TRUE(
            processUntil([&] { return top->paints > 0 && QApplication::activeWindow() == top; }));
    }
    void TearDown() override
    {
        if (top)
            top->destroyWindow();
        // Runs deletions still queued, so that no widget of this test lives on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The pixels of the top-level window as the screen shows them.
    QImage shown() const { return top->screen()->grabWindow(top->winId()).toImage(); }

    // Becomes null by itself when the window is deleted, so a test may destroy top and TearDown
    // still knows whether there is anything left to destroy.
    QPointer<TestWindow> top;
};

TEST_F(WindowTest, HandlesAndControlIdsFindWindowsAndControls)
{
    auto* view = new TestWindow(top, "view", 198, { 0, 0, 100, 100 });
    auto* field = new QLineEdit(view);
    // A Qt control has no id of its own, so it gets one here; childById must then find it just as
    // it finds a Window that was given its id in the constructor.
    setControlId(field, 1003);
    const OLE_HANDLE fieldHandle = com::windowHandle(field);

    EXPECT_GT(view->handle(), 0);
    EXPECT_NE(view->handle(), top->handle());
    EXPECT_EQ(Window::fromHandle(view->handle()), view);
    EXPECT_EQ(com::widgetFromHandle(fieldHandle), field);
    EXPECT_EQ(Window::fromHandle(fieldHandle), nullptr) << "a Qt control is no Window";

    struct Case {
        const char* what;
        QWidget* parent;
        int id;
        QWidget* found;
    };
    // The field is a grandchild of top, so 1003 is found from view and not from top. The row for 0
    // matters because top has children, yet an id of 0 must not match any of them.
    const Case cases[] = {
        { "a window under its parent", top, 198, view },
        { "a Qt control under its window", view, 1003, field },
        { "direct children only", top, 1003, nullptr },
        { "an id nobody has", view, 210, nullptr },
        { "0 names no child", top, 0, nullptr },
    };
    for (const Case& c : cases)
        EXPECT_EQ(childById(c.parent, c.id), c.found) << c.what;
}

TEST_F(WindowTest, ReparentingMovesTheIdLookupAndKeepsPlaceAndVisibility)
{
    auto* host = new TestWindow(top, "host", 5, { 100, 100, 300, 250 });
    auto* shownView = new TestWindow(top, "shown", 198, { 10, 20, 60, 70 });
    // The last argument creates this window hidden. Qt hides a widget when its parent changes, so
    // the move must show the first window again and yet leave this one hidden.
    auto* hiddenView = new Window(top, 199, { 0, 0, 10, 10 }, false);

    shownView->setParentWindow(host);
    hiddenView->setParentWindow(host);
    EXPECT_EQ(top->childById(198), nullptr);
    EXPECT_EQ(host->childById(198), shownView);
    EXPECT_EQ(host->childById(199), hiddenView);
    // The rectangle is relative to the parent. Its numbers stay { 10, 20, 60, 70 } under host, so
    // on the screen the window shifts by host's own offset of (100, 100).
    EXPECT_EQ(shownView->rectInParent(), (base::Rect { 10, 20, 60, 70 }));
    EXPECT_TRUE(shownView->isVisible());
    EXPECT_FALSE(hiddenView->isVisible());

    shownView->setParentWindow(top);
    EXPECT_EQ(top->childById(198), shownView);
    EXPECT_TRUE(shownView->isVisible());
}

// Destruction has three stages whose order is checked: handlers run from parent to child, then the
// handles stop resolving, then the objects are deleted. The second pass has root's handler destroy
// a by a call of its own, which takes a, a1 and field through all stages while root and b still
// wait in the outer call.
TEST_F(WindowTest, DestroyRunsHandlersParentFirstThenDropsEveryHandleThenDeletes)
{
    for (const bool nested : { false, true }) {
        SCOPED_TRACE(nested ? "the root's handler destroys a child itself" : "one call");
        std::vector<std::string> journal;
        auto* root = new TestWindow(top, "root", &journal);
        auto* a = new TestWindow(root, "a", &journal);
        auto* a1 = new TestWindow(a, "a1", &journal);
        auto* field = new QWidget(a);
        auto* b = new TestWindow(root, "b", &journal);

        // The order fixes the indexes used below: 0 root, 1 a, 2 a1, 3 field, 4 b. Handles are
        // collected now because the widgets cannot be asked for them after deletion.
        const std::vector<std::pair<QWidget*, std::string>> tree { { root, "root" }, { a, "a" },
            { a1, "a1" }, { field, "field" }, { b, "b" } };
        std::vector<OLE_HANDLE> handles;
        for (const auto& [widget, name] : tree)
            handles.push_back(com::windowHandle(widget));
        auto registered = [&] {
            return std::count_if(handles.begin(), handles.end(),
                [](OLE_HANDLE h) { return com::widgetFromHandle(h) != nullptr; });
        };
        // Whose handles must be gone when a widget is deleted: those of the windows that one call
        // of destroyWindow takes away with it.
        auto gone = [&](std::initializer_list<int> indexes) {
            return std::all_of(indexes.begin(), indexes.end(),
                [&](int i) { return com::widgetFromHandle(handles[i]) == nullptr; });
        };
        for (const auto& [widget, name] : tree) {
            // In the nested pass these three go with the inner call, so only handles 1 to 3 must
            // be gone at their deletion; root and b may still be registered then. Everything else
            // is checked against all five.
            const bool withA = nested && (widget == a || widget == a1 || widget == field);
            // The name and withA are captured by value because they belong to one turn of this
            // loop, whereas the lambda runs later, during destroyWindow. The rest is captured by
            // reference, so all five deletions must happen before this pass ends.
            QObject::connect(widget, &QObject::destroyed, [&, name = name, withA] {
                journal.push_back("deleted " + name);
                EXPECT_TRUE(withA ? gone({ 1, 2, 3 }) : gone({ 0, 1, 2, 3, 4 }))
                    << name << " deleted while a handle still named a window going with it";
            });
        }
        if (nested)
            root->whenDestroyed = [a] { a->destroyWindow(); };
        else
            b->whenDestroyed
                = [&] { EXPECT_EQ(registered(), 5) << "handles stay during handlers"; };

        root->destroyWindow();

        // Handlers and deletions share one journal; taking out the handler entries lets one
        // expectation serve both passes, although the nested pass may mix them. The prefix
        // "destroy " has 8 characters, so "destroy a1" gives "a1".
        std::vector<std::string> handlers;
        for (const std::string& entry : journal) {
            if (entry.rfind("destroy ", 0) == 0)
                handlers.push_back(entry.substr(8));
        }
        EXPECT_EQ(handlers, (std::vector<std::string> { "root", "a", "a1", "b" }));
        // Five deletions against four handlers: field is a plain QWidget, which has no destroy
        // handler but is deleted with its parent.
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                      [](const std::string& e) { return e.rfind("deleted ", 0) == 0; }),
            5);
        // With one call, entries 0 to 3 are the four handlers and entry 4 must be the first
        // deletion. The nested pass is left out, since the inner call may delete a's subtree
        // before b's handler runs.
        if (!nested) {
            EXPECT_EQ(journal[4].rfind("deleted ", 0), 0u)
                << "every handler ran before any deletion";
        }
        EXPECT_EQ(registered(), 0);
    }
}

// A container's form deleted by Qt takes the control window with it, without destroyWindow.
TEST_F(WindowTest, AWindowDeletedWithAPlainParentClosesItsMailboxAndDropsItsHandles)
{
    std::vector<std::string> journal;
    auto* form = new QWidget(top);
    auto* control = new TestWindow(form, "control", 1, { 0, 0, 50, 50 }, &journal);
    auto* button = new QWidget(control);
    const OLE_HANDLE controlHandle = control->handle();
    const OLE_HANDLE buttonHandle = com::windowHandle(button);
    // The shared pointer keeps the mailbox alive past its window, as it does for a thread that is
    // still posting.
    const std::shared_ptr<Mailbox> mailbox = control->mailbox();
    bool handlesGoneFirst = false;
    // The button is deleted as a child while its parent is being taken apart, so this looks at the
    // handles in the middle of the destruction, not after it. The flag starts false and therefore
    // also fails the test if the signal does not come.
    QObject::connect(button, &QObject::destroyed, [&] {
        handlesGoneFirst
            = !com::widgetFromHandle(controlHandle) && !com::widgetFromHandle(buttonHandle);
    });

    delete form;
    EXPECT_TRUE(handlesGoneFirst);
    std::atomic<int> released { 0 };
    // A refused post must still dispose of the event and the record it owns; the count of 1 shows
    // that the record was deleted once and not leaked.
    EXPECT_FALSE(mailbox->post(std::make_unique<PrivateEvent>(
        WM_USER + 0xE8, 0, 0, std::make_unique<CountedRecord>(released))));
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(journal.empty()) << "no handler runs on a window taken apart";
}

// The tool tip destroys itself when its hide timer runs out.
TEST_F(WindowTest, AWindowDestroyedFromItsOwnHandlerGoesOnceTheHandlerReturned)
{
    QPointer<TestWindow> tip = new TestWindow(top, "tip", nullptr, WindowKind::Popup);
    tip->moveWindow({ 300, 300, 340, 320 }, false);
    tip->show();
    const OLE_HANDLE handle = tip->handle();
    std::atomic<int> released { 0 };
    int handled = 0;
    bool aliveAfterwards = false;
    tip->whenMessage = [&](PrivateEvent&) { ++handled; };
    tip->whenTimer = [&](unsigned) {
        // The message is posted before the window is destroyed, so it is already waiting in the
        // mailbox and must be discarded along with its record.
        tip->mailbox()->post(std::make_unique<PrivateEvent>(
            WM_USER + 0xDF, 0, 0, std::make_unique<CountedRecord>(released)));
        tip->destroyWindow();
        // This lambda is stored in the window itself, so deleting the window inside destroyWindow
        // would pull the running function away from under this line.
        aliveAfterwards = !tip.isNull();
        EXPECT_EQ(com::widgetFromHandle(handle), nullptr) << "the handle goes at once";
    };
    tip->setTimer(2, 10);

    // The deletion happens when processUntil delivers deferred deletes, after the timer handler
    // has returned.
    ASSERT_TRUE(processUntil([&] { return tip.isNull(); }));
    EXPECT_TRUE(aliveAfterwards) << "not deleted under its own handler";
    EXPECT_EQ(handled, 0) << "a message queued for a destroyed window is not handled";
    EXPECT_EQ(released, 1);
}

TEST_F(WindowTest, AMoveWithoutRepaintKeepsThePixelsAndOneWithRepaintPaintsItAll)
{
    struct Case {
        const char* what;
        bool repaint;
        int paints;
        int erases;
    };
    const Case cases[] = {
        { "without repaint", false, 0, 0 },
        { "with repaint", true, 1, 1 },
    };
    for (const Case& c : cases) {
        auto* w = new TestWindow(top, "moved", 7, { 10, 10, 110, 110 });
        ASSERT_TRUE(processUntil([&] { return w->paints > 0; }));
        // Forget the first paint, so that the counts below belong to the move alone.
        w->paints = w->erases = 0;

        // Both rectangles are 100 by 100, so only the place changes and no size change can cause a
        // paint.
        w->moveWindow({ 40, 30, 140, 130 }, c.repaint);
        // A fixed wait, as there is no condition to wait for in the first case: an unwanted paint
        // gets 50 ms to show up.
        processFor(50);
        EXPECT_EQ(w->rectInParent(), (base::Rect { 40, 30, 140, 130 })) << c.what;
        EXPECT_EQ(w->paints, c.paints) << c.what;
        EXPECT_EQ(w->erases, c.erases) << c.what;
        // Without a repaint lastUpdate still holds the area of the first paint and says nothing
        // about the move.
        if (c.paints) {
            EXPECT_EQ(w->lastUpdate, w->clientRect()) << c.what;
        }
        // The next pass makes its window at the old place, which overlaps this one.
        w->destroyWindow();
    }
}

TEST_F(WindowTest, TheSizeHandlerHearsOfSizeChangesOnly)
{
    auto* w = new TestWindow(top, "sized", 7, { 0, 0, 100, 50 });
    // Drops whatever creation reported. The first move keeps 100 by 50 and must stay silent; the
    // second keeps the corner and gives 130 - 10 = 120 by 90 - 10 = 80, the one entry expected.
    w->sizes.clear();
    w->moveWindow({ 10, 10, 110, 60 }, false);
    w->moveWindow({ 10, 10, 130, 90 }, false);
    EXPECT_EQ(w->sizes, (std::vector<std::pair<int, int>> { { 120, 80 } }));
}

TEST_F(WindowTest, UpdateNowPaintsWhatIsPendingOnceBeforeItReturns)
{
    auto* w = new TestWindow(top, "painted", 7, { 0, 0, 100, 100 });
    ASSERT_TRUE(processUntil([&] { return w->paints > 0; }));
    EXPECT_EQ(w->erases, 1) << "a window shown for the first time is erased";

    struct Case {
        const char* what;
        bool eraseFirst;
        bool eraseSecond;
        int erases;
    };
    const Case cases[] = {
        { "neither invalidation asks for an erase", false, false, 0 },
        { "the first asks", true, false, 1 },
        { "the second asks", false, true, 1 },
    };
    // Two separate invalidations must merge into one paint whose update rectangle bounds both: {
    // 0, 0, 10, 10 } and { 50, 50, 60, 60 } give { 0, 0, 60, 60 }. A request to erase from either
    // one is remembered, and the other does not cancel it.
    for (const Case& c : cases) {
        w->paints = w->erases = 0;
        w->invalidate({ 0, 0, 10, 10 }, c.eraseFirst);
        w->invalidate({ 50, 50, 60, 60 }, c.eraseSecond);
        // No events are processed between the invalidations and this line, so a count above 0
        // would mean that invalidate paints by itself.
        EXPECT_EQ(w->paints, 0) << c.what;
        w->updateNow();
        EXPECT_EQ(w->paints, 1) << c.what;
        EXPECT_EQ(w->lastUpdate, (base::Rect { 0, 0, 60, 60 })) << c.what;
        EXPECT_EQ(w->erases, c.erases) << c.what;
        w->updateNow();
        EXPECT_EQ(w->paints, 1) << c.what << ": nothing pending, nothing painted";
    }
}

// Gives a document position its own colour. The mask keeps negative positions valid: scrolled down
// by 32, row 0 shows position -32, which becomes 224. The page is under 256 pixels each way, so no
// two of its pixels share a colour, and the fixed blue of 0x40 never equals the child's pure blue.
QColor content(int x, int y)
{
    return QColor(x & 0xFF, y & 0xFF, 0x40);
}

TEST_F(WindowTest, PixelScrollMovesWhatIsShownAndLeavesChildWindowsInPlace)
{
    // A page of 200 x 120 pixels whose every pixel tells its place in the document.
    auto* page = new TestWindow(top, "page", 198, { 10, 10, 210, 130 });
    int scrollX = 0;
    int scrollY = 0;
    page->draw = [&](QPainter& painter, const base::Rect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                painter.setPen(content(x + scrollX, y + scrollY));
                painter.drawPoint(x, y);
            }
        }
    };
    const base::Rect childRect { 30, 40, 60, 70 };
    auto* child = new TestWindow(page, "field", 1000, childRect);
    child->draw
        = [](QPainter& painter, const base::Rect&) { painter.fillRect(0, 0, 30, 30, Qt::blue); };

    struct Case {
        int dx;
        int dy;
        base::Rect uncovered;
    };
    const Case cases[] = {
        { 0, -10, { 0, 110, 200, 120 } }, // one line down the document: the bottom strip is new
        { 0, 32, { 0, 0, 200, 32 } }, { -10, 0, { 190, 0, 200, 120 } }, { 7, 0, { 0, 0, 7, 120 } },
        { 0, -120, { 0, 0, 200, 120 } }, // a whole page: nothing to keep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll by " << c.dx << ", " << c.dy);
        // Each case starts from a fully painted, unscrolled page; clearing the painted region
        // afterwards leaves just what the scroll itself causes to be painted.
        scrollX = scrollY = 0;
        page->invalidate();
        child->invalidate();
        page->updateNow();
        page->painted = QRegion();

        // The offsets change before the scroll so that the uncovered strip is drawn from the new
        // position. Moving the pixels by dy = -10 puts document row 10 at the top, hence the
        // opposite sign.
        scrollX = -c.dx;
        scrollY = -c.dy;
        EXPECT_EQ(page->scrollPixels(c.dx, c.dy, page->clientRect()), c.uncovered);
        page->updateNow();

        // Repainted: the uncovered strip, and where the copy of the child landed; the rest moved.
        QRegion childCopy = base::toQRect(childRect).translated(c.dx, c.dy);
        // This is an upper limit: it fails when too much is painted, and the pixel comparison
        // below fails when too little is. For dy = -10 the child's copy lands on { 30, 30, 60, 60
        // }.
        EXPECT_TRUE(
            page->painted.subtracted(base::toQRect(c.uncovered)).subtracted(childCopy).isEmpty());
        EXPECT_EQ(child->rectInParent(), childRect);

        // Reads the screen rather than the paint record, because the pixels that were moved and
        // not repainted can be checked in no other way.
        const QImage image = shown();
        int wrong = 0;
        int wrongInChild = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                // The image covers top, in which the page's corner lies at (10, 10).
                const QColor pixel = image.pixelColor(10 + x, 10 + y);
                if (childRect.contains(x, y))
                    wrongInChild += pixel != QColor(Qt::blue);
                else
                    wrong += pixel != content(x + scrollX, y + scrollY);
            }
        }
        // Mismatches are counted so that a failure reports one number instead of up to 24000
        // lines.
        EXPECT_EQ(wrong, 0) << "page pixels that do not show the scrolled document";
        EXPECT_EQ(wrongInChild, 0) << "child pixels that are not the child's";
    }
    EXPECT_EQ(page->scrollPixels(0, 0, page->clientRect()), base::Rect {}) << "no distance";
    EXPECT_EQ(page->scrollPixels(0, 5, { 300, 0, 400, 50 }), base::Rect {}) << "outside the window";
}

TEST_F(WindowTest, APaintDrawsThroughAContextWhoseClipIsTheRegionToPaint)
{
    auto* view = new TestWindow(top, "view", 198, { 10, 10, 110, 90 });
    ASSERT_TRUE(processUntil([&] { return view->paints > 0; }));
    EXPECT_EQ(view->lastClipBox, view->clientRect()) << "shown: all of it";

    view->invalidate({ 20, 30, 50, 40 }, false);
    view->invalidate({ 60, 5, 70, 15 }, false);
    view->updateNow();
    // The clip box bounds both pieces: left 20 and bottom 40 come from the first, top 5 and right
    // 70 from the second.
    EXPECT_EQ(view->lastClipBox, (base::Rect { 20, 5, 70, 40 }));
    EXPECT_EQ(view->lastUpdate, view->lastClipBox);

    const std::unique_ptr<Dc> measuring = view->measuringDc();
    EXPECT_EQ(measuring->textMetrics().tmHeight, 16) << "with the system font";
    EXPECT_EQ(measuring->deviceCaps(DeviceCap::LogPixelsX), 96);
    EXPECT_FALSE(measuring->fillRect({ 0, 0, 10, 10 }, Brush::solid(0))) << "it draws nothing";
}

TEST_F(WindowTest, PointsMapBetweenClientAreasAndTheScreen)
{
    auto* frame = new TestWindow(top, "frame", 1, { 10, 20, 110, 120 });
    auto* view = new TestWindow(frame, "view", 198, { 5, 7, 55, 57 });
    auto* other = new TestWindow(top, "other", 2, { 100, 30, 150, 80 });

    // A null widget stands for the screen. The corners of top, frame and view add up, so (3, 4)
    // becomes (118, 111).
    const QPoint onScreen = mapPoint(view, nullptr, { 3, 4 });
    EXPECT_EQ(onScreen, QPoint(100 + 10 + 5 + 3, 80 + 20 + 7 + 4));
    EXPECT_EQ(mapPoint(nullptr, view, onScreen), QPoint(3, 4));
    // Both windows sit under top, so its place cancels out: (18, 31) within top, less other's
    // corner (100, 30), gives (-82, 1). The next line maps that negative point back.
    EXPECT_EQ(mapPoint(view, other, { 3, 4 }), QPoint(10 + 5 + 3 - 100, 20 + 7 + 4 - 30));
    EXPECT_EQ(mapPoint(other, view, { -82, 1 }), QPoint(3, 4));
}

TEST_F(WindowTest, APopupShowsWithoutTakingTheFocusAndGoesWithItsOwner)
{
    auto* field = new QLineEdit(top);
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    QPointer<TestWindow> tip = new TestWindow(top, "tip", nullptr, WindowKind::Popup);
    tip->moveWindow({ 300, 200, 360, 218 }, false);
    tip->show();
    ASSERT_TRUE(processUntil([&] { return tip->paints > 0; }));
    // Activation can arrive after the first paint, so the focus is checked a little later.
    processFor(20);
    EXPECT_TRUE(tip->isWindow());
    EXPECT_EQ(tip->rectInParent(), (base::Rect { 300, 200, 360, 218 })) << "placed on the screen";
    EXPECT_TRUE(tip->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(tip->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), top);

    const OLE_HANDLE handle = tip->handle();
    top->destroyWindow();
    // No events are pumped before this check, so the popup must be deleted within its owner's
    // destroyWindow call.
    EXPECT_TRUE(tip.isNull());
    EXPECT_EQ(com::widgetFromHandle(handle), nullptr);
}

// The focus sits two levels below top, so a check of direct children alone would fail for top, and
// a check of the active window alone would wrongly accept the sibling.
TEST_F(WindowTest, FocusInsideAWindowCountsItsWholeSubtree)
{
    auto* a = new TestWindow(top, "a", 1, { 0, 0, 100, 100 });
    auto* a1 = new TestWindow(a, "a1", 2, { 10, 10, 50, 50 });
    auto* b = new TestWindow(top, "b", 3, { 150, 0, 250, 100 });
    a1->setFocus();
    ASSERT_TRUE(a1->hasFocus());

    struct Case {
        const char* what;
        Window* window;
        bool inside;
    };
    const Case cases[] = {
        { "the focused window", a1, true },
        { "its parent", a, true },
        { "the top-level window", top, true },
        { "a sibling", b, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.window->containsFocus(), c.inside) << c.what;
}

} // namespace
} // namespace platform::win::test

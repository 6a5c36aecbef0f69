/*
 * Checks the route of a simulated click: pixels are scaled to the 0 to 65535 range of the screen,
 * the pointer is moved to a window's centre, and the click goes to what lies under it. The move
 * takes a window handle and reports whether the centre could be reached, while the click takes a
 * button number and uses the pointer position left by the move. A widget that writes its mouse
 * events to a shared list shows who received the click and where.
 */
#include "app/core/modMouse.h"
#include "platform/com/WindowHandles.h"
#include "testsupport/FormsTest.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace velmora;
using platform::com::windowHandle;

namespace {

using Lines = std::vector<std::string>;

// A window that records the buttons pressed and released on it.
class RecordingWidget : public QWidget {
public:
    // The list is held by reference and must outlive the widget. Several widgets write to one
    // list, so it also shows which of them got an event.
    RecordingWidget(const char* name, Lines& log, QWidget* parent = nullptr)
        : QWidget(parent)
        , name_(name)
        , log_(log)
    {
    }

protected:
    // The base class is not called, as it would ignore the event and Qt would pass it on to the
    // parent. A click on the button is thus not logged for the page too.
    void mousePressEvent(QMouseEvent* event) override { record("press", event); }
    void mouseReleaseEvent(QMouseEvent* event) override { record("release", event); }

private:
    void record(const char* what, QMouseEvent* event)
    {
        const char* button = event->button() == Qt::LeftButton ? "left"
            : event->button() == Qt::RightButton               ? "right"
            : event->button() == Qt::MiddleButton              ? "middle"
                                                               : "other";
        // The position is in the widget's own coordinates, so one point on the screen reads
        // differently for parent and child.
        log_.push_back(name_ + " " + what + " " + button + " at "
            + std::to_string(event->position().toPoint().x()) + ","
            + std::to_string(event->position().toPoint().y()));
    }

    std::string name_;
    Lines& log_;
};

// The screen is 1024 x 768 pixels.
class MouseTest : public testsupport::FormsTest { };

TEST_F(MouseTest, PixelsBecomeAbsoluteUnitsWithHalvesToEven)
{
    int width = 0, height = 0;
    GetScreenSize(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    struct Case {
        int pixel, x, y;
    };
    // Pixel 1 is 65535 / 1024 = 63.999 across, so 64, and 65535 / 768 = 85.33 down, so 85. An
    // exact half goes to the even neighbour: 32767.5 becomes 32768 but 98302.5 becomes 98302.
    // Pixels outside the screen are scaled too, not clamped.
    const Case cases[] = {
        { 0, 0, 0 },
        { 1, 64, 85 },
        { 384, 24576, 32768 }, // 65535 / 768 * 384 = 32767.5
        { 512, 32768, 43690 }, // 65535 / 1024 * 512 = 32767.5
        { 768, 49151, 65535 },
        { 1024, 65535, 87380 },
        { 1536, 98302, 131070 }, // 98302.5
        { -1, -64, -85 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelToMouseX(c.pixel), c.x) << c.pixel;
        EXPECT_EQ(PixelToMouseY(c.pixel), c.y) << c.pixel;
    }
}

TEST_F(MouseTest, AWindowIsReachedWhenItsCentreIsOnTheScreen)
{
    struct Case {
        QRect rect; // in screen pixels
        bool reached;
    };
    // The centre is the left or top edge plus half the size, and both screen edges count as
    // inside: 1014 + 10 = 1024 is reached, 1015 + 10 = 1025 is not; -10 + 10 = 0 is, -11 + 10 = -1
    // is not.
    const Case cases[] = {
        { QRect(1014, 100, 20, 20), true }, // centre on the right edge
        { QRect(1015, 100, 20, 20), false },
        { QRect(1014, 100, 21, 20), true }, // 1024.5 rounds to the even 1024
        { QRect(100, 758, 20, 20), true }, // centre on the bottom edge
        { QRect(100, 759, 20, 20), false },
        { QRect(-10, 100, 20, 20), true }, // centre on the left edge
        { QRect(-11, 100, 20, 20), false },
        { QRect(100, -11, 20, 20), false },
    };
    for (const Case& c : cases) {
        // The window is not shown; its geometry is enough.
        QWidget window;
        window.setGeometry(c.rect);
        EXPECT_EQ(MoveMouseToWindow(windowHandle(&window)), c.reached)
            << c.rect.x() << "," << c.rect.y();
    }
}

TEST_F(MouseTest, TheHandleOfADestroyedWindowReachesNothing)
{
    auto window = std::make_unique<QWidget>();
    window->setGeometry(100, 100, 20, 20);
    const auto handle = windowHandle(window.get());
    // The first move succeeds, so the failure after the reset can come only from the window being
    // destroyed.
    ASSERT_TRUE(MoveMouseToWindow(handle));
    window.reset();
    EXPECT_FALSE(MoveMouseToWindow(handle));
}

// A hidden button over a page: the pointer goes to the button's centre, and a click there lands on
// what is visible under it.
TEST_F(MouseTest, AClickGoesToTheVisibleWidgetUnderThePointer)
{
    Lines log;
    RecordingWidget page("page", log);
    page.setGeometry(200, 150, 300, 200);
    // Declared after the page, so it is destroyed first and the page does not try to delete a
    // child that lives on the stack.
    RecordingWidget button("button", log, &page);
    button.setGeometry(260, 160, 40, 40);
    page.show();
    button.hide();
    ASSERT_TRUE(MoveMouseToWindow(windowHandle(&button)));
    // The button's centre is 260 + 20, 160 + 20 inside the page; the page's own corner is added
    // for the screen.
    EXPECT_EQ(QCursor::pos(), QPoint(200 + 280, 150 + 180));

    struct Case {
        int button;
        bool visible;
        bool sent;
        Lines log;
    };
    // 0 is left, 1 right and 2 middle; other numbers send nothing and return false. Without a new
    // move, the same point is 280,180 on the page and 20,20 on the button once that is visible.
    const Case cases[] = {
        { 0, false, true, { "page press left at 280,180", "page release left at 280,180" } },
        { 1, false, true, { "page press right at 280,180", "page release right at 280,180" } },
        { 2, false, true, { "page press middle at 280,180", "page release middle at 280,180" } },
        { 0, true, true, { "button press left at 20,20", "button release left at 20,20" } },
        { 3, true, false, {} },
        { -1, true, false, {} },
    };
    for (const Case& c : cases) {
        button.setVisible(c.visible);
        log.clear();
        EXPECT_EQ(MouseClick(c.button), c.sent) << c.button;
        // Lets queued events arrive before the list is read, including any that would be wrong in
        // the rows that expect none.
        QCoreApplication::processEvents();
        EXPECT_EQ(log, c.log) << c.button << " " << c.visible;
    }
}

} // namespace

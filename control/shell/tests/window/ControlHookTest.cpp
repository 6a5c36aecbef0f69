// The mouse hook's walk of the page views: a view that tracks hover hears of moves it does not see
// itself, told whether the pointer is outside it or over a window inside it, for as long as one
// control window lives.
#include "control/load/page/CHtmlPage.h"
#include "control/render/CPageView.h"
#include "control/render/tests/PageViewTesting.h"
#include "control/shell/ControlMouseHook.h"
#include "control/shell/tests/window/WindowTestFixture.h"
#include "platform/win/Messages.h"
#include "platform/win/MouseHook.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace marvik::testing {
namespace {

using testsupport::ControlContainer;

class ControlHookTest : public ShownPageTest {
protected:
    void SetUp() override
    {
        ShownPageTest::SetUp();
        auto owned = std::make_unique<ScriptedSelection>();
        selection = owned.get();
        View()->SetSelection(std::move(owned));
        Track();
    }

    // The view sees the pointer over its page: it tracks hover until the pointer leaves.
    void Track()
    {
        View()->OnMouseMove(0, 10, 10);
        RunPosted();
        log.clear();
        selection->calls.clear();
    }

    // Where the control reports a point on the screen.
    std::string MoveAt(QPoint screen) const
    {
        const QPoint at = Window()->mapFromGlobal(screen);
        return "MouseMove 0 0 " + std::to_string(at.x()) + " " + std::to_string(at.y());
    }

    bool DragsSeen() const
    {
        for (const std::string& call : selection->calls) {
            if (call.rfind("DragTo", 0) == 0)
                return true;
        }
        return false;
    }

    ScriptedSelection* selection = nullptr;
};

TEST_F(ControlHookTest, AViewTrackingHoverHearsOfMovesOutsideItAndOverItsChildWindows)
{
    ASSERT_TRUE(View()->IsHoverOwner());

    // A second control, and a window of the program away from both.
    WindowControl* other = nullptr;
    ControlContainer second;
    ControlContainer::Setup setup;
    setup.creator = InProcessControl(other);
    ASSERT_EQ(second.create(setup), platform::com::S_OK) << second.failure();
    QWidget elsewhere;
    elsewhere.setGeometry(700, 500, 100, 100);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));

    QTest::mouseMove(&elsewhere, QPoint(20, 30));
    RunPosted();
    const QPoint first = elsewhere.mapToGlobal(QPoint(20, 30));
    EXPECT_EQ(log.texts("MouseMove"), std::vector<std::string> { MoveAt(first) });
    EXPECT_FALSE(DragsSeen()) << "outside: no selection follows the pointer";

    // Over a field window inside the view: the view is told so, and its selection follows.
    auto* field = new QLineEdit(View());
    field->setGeometry(40, 40, 80, 20);
    field->show();
    Track();
    const QPoint over = field->mapToGlobal(QPoint(5, 5));
    ControlMouseHook({ platform::win::WM_MOUSEMOVE, over, field });
    RunPosted();
    EXPECT_EQ(log.texts("MouseMove"), std::vector<std::string> { MoveAt(over) });
    EXPECT_TRUE(DragsSeen());

    // Over the view itself it sees the pointer on its own.
    Track();
    ControlMouseHook({ platform::win::WM_MOUSEMOVE, View()->mapToGlobal(QPoint(12, 12)), View() });
    RunPosted();
    EXPECT_TRUE(log.texts("MouseMove").empty());

    // One control gone, the other's view still hears of moves.
    second.destroy();
    RunPosted();
    Track();
    QTest::mouseMove(&elsewhere, QPoint(60, 70));
    RunPosted();
    EXPECT_EQ(log.texts("MouseMove"),
        std::vector<std::string> { MoveAt(elsewhere.mapToGlobal(QPoint(60, 70))) });
}

TEST_F(ControlHookTest, AViewNotTrackingHoverHearsNothing)
{
    // The pointer left the view's page: it ends its hover tracking.
    View()->OnMouseMove(CPageView::HookOutside, -50, -50);
    ASSERT_FALSE(View()->IsHoverOwner());
    RunPosted();
    log.clear();
    ControlMouseHook({ platform::win::WM_MOUSEMOVE, QPoint(900, 900), nullptr });
    RunPosted();
    EXPECT_TRUE(log.texts("MouseMove").empty());
}

} // namespace
} // namespace marvik::testing

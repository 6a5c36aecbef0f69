// The buttons' tool tips: when the tip shows and hides, its font and size, where it goes, and how
// it looks.
#include "control/shell/chrome/CTitleButton.h"
#include "control/shell/chrome/CToolTipWindow.h"
#include "control/shell/chrome/CToolTipWnd.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "control/shell/tests/window/TitleBarFixture.h"
#include "platform/win/LogFont.h"
#include "platform/win/QtDc.h"
#include "testsupport/Pixels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace marvik::testing {
namespace {

using namespace platform::com;
using platform::win::QtDc;

// The tests wait for no real delay: they send the mouse moves themselves and call the tip's
// OnTimer with the timer that is to have run out.
class ToolTipTest : public TitleBarTest {
protected:
    // Dereferences the control's tip unchecked, so it needs a live control.
    CToolTipWnd& Tip() const { return *control->GetToolTip(); }

    // The mouse on the button at a point it has not seen yet; its status message is run.
    void Hover(int command)
    {
        CTitleButton* button = Button(command);
        // A failed ASSERT returns from Hover alone; the calling test goes on.
        ASSERT_TRUE(button && button->isEnabled()) << command;
        // x runs through 2 to 16: the first hover is at 3, the 14th at 16, the 15th at 2. Two
        // hovers in a row therefore never share a point, even on the same button.
        const QPointF at(2 + (++m_moves % 15), 5);
        QMouseEvent move(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        RunPosted();
    }

    // "shown" or "hidden", the text in quotes and the running timer.
    std::string State() const
    {
        // Gives for example "shown 'Open File' 2". The cases expect 1 while the show delay runs, 2
        // while the hide delay runs and 0 when no timer does.
        return std::string(Tip().IsShown() ? "shown" : "hidden") + " '" + Tip().GetText() + "' "
            + std::to_string(Tip().GetRunningTimer());
    }

    // The tip's text width in its font, as the screen measures it.
    int TextWidth(const std::string& text) const
    {
        const auto screen = QtDc::forScreen();
        screen->selectFont(Tip().GetFont());
        return screen->textExtent(text).cx;
    }

private:
    // Counts the hovers over all buttons together; each test starts again at 0, since gtest builds
    // a new fixture for it.
    int m_moves = 0;
};

TEST_F(ToolTipTest, TheTipShowsAfterItsDelayAndHidesAsItsEventsSay)
{
    using Step = std::function<void()>;
    const Step openFile = [&] { Hover(OpenFileCommand); };
    const Step history = [&] { Hover(HistoryListCommand); };
    // Stands for the end of the delay: the handler is called directly with the timer's id.
    const Step showDelay = [&] { Tip().OnTimer(CToolTipWnd::ShowTimer); };
    const Step hideDelay = [&] { Tip().OnTimer(CToolTipWnd::HideTimer); };
    const Step noTips = [&] { ASSERT_EQ(container.put(u"ToolTipStyle", Variant::i4(0)), S_OK); };
    const Step moveOverWindow = [&] {
        const QPoint at(container.controlWindow()->width() / 2, 200);
        QMouseEvent move(QEvent::MouseMove, at, container.controlWindow()->mapToGlobal(at),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(container.controlWindow(), &move);
    };
    const Step clickInChild = [&] {
        // childAt gives null where no child covers the point, and the click needs a widget.
        QWidget* view = container.controlWindow()->childAt(20, 200);
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string state;
    };
    // Each state follows from the steps before it. In the fourth case the first hover starts timer
    // 1, its end shows the tip and starts timer 2, and the hover over the second button then swaps
    // the text without going back to timer 1.
    const std::vector<Case> cases {
        { "a hover waits for the show delay", { openFile }, "hidden 'Open File' 1" },
        { "the show delay ends", { openFile, showDelay }, "shown 'Open File' 2" },
        { "the hide delay ends", { openFile, showDelay, hideDelay }, "hidden '' 0" },
        { "the next button while the tip shows: its text at once", { openFile, showDelay, history },
            "shown 'History List' 2" },
        { "the next button before the tip shows: the delay again", { openFile, history },
            "hidden 'History List' 1" },
        { "the same text again keeps the tip up", { openFile, showDelay, openFile },
            "shown 'Open File' 2" },
        { "the hide delay of the text that came at once",
            { openFile, showDelay, history, hideDelay }, "hidden '' 0" },
        { "a timer that does not run changes nothing", { openFile, hideDelay },
            "hidden 'Open File' 1" },
        { "a move over the control window hides the tip", { openFile, showDelay, moveOverWindow },
            "hidden '' 0" },
        { "a move over the window before the tip shows", { openFile, moveOverWindow },
            "hidden '' 0" },
        { "a left click in a child window hides the tip", { openFile, showDelay, clickInChild },
            "hidden '' 0" },
        { "ToolTipStyle 0: no tip", { noTips, openFile, showDelay }, "hidden '' 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case with style 0 would otherwise leave tips switched off for whatever case comes
        // after it.
        ASSERT_EQ(container.put(u"ToolTipStyle", Variant::i4(32767)), S_OK);
        // Every case starts without a tip; one left up by the case before would make the first
        // hover show its text at once.
        Tip().Hide();
        RunPosted();
        for (const Step& step : c.steps)
            step();
        RunPosted();
        EXPECT_EQ(State(), c.state);
    }
}

TEST_F(ToolTipTest, TheFontIsANinePointSansAndTheSizeComesFromItsMetrics)
{
    const platform::win::LogFont& font = Tip().GetFont()->description();
    const int dpi = QtDc::forScreen()->deviceCaps(platform::win::DeviceCap::LogPixelsY);
    // Nine points in pixels, rounded to the nearest by adding half of 72: at 96 dpi (864 + 36) /
    // 72 gives 12, at 100 dpi (900 + 36) / 72 gives 13.
    EXPECT_EQ(font.lfHeight, (9 * dpi + 36) / 72);
    EXPECT_EQ(font.lfCharSet, platform::win::ANSI_CHARSET);
    EXPECT_EQ(font.lfClipPrecision, 18);
    EXPECT_EQ(font.lfQuality, 0);
    EXPECT_EQ(font.lfPitchAndFamily, platform::win::FF_SWISS);
    EXPECT_EQ(font.lfFaceName, "");
    EXPECT_EQ(font.lfWeight, 0);

    const auto screen = QtDc::forScreen();
    screen->selectFont(Tip().GetFont());
    const platform::win::TextMetric metrics = screen->textMetrics();
    EXPECT_GE(metrics.tmHeight, 10);
    EXPECT_LE(metrics.tmHeight, 16);

    for (const int command : { OpenFileCommand, PrintPageCommand, HistoryListCommand }) {
        SCOPED_TRACE(command);
        Hover(command);
        Tip().OnTimer(CToolTipWnd::ShowTimer);
        ASSERT_TRUE(Tip().IsShown());
        const platform::base::Rect rect = Tip().GetWindow()->rectInParent();
        EXPECT_EQ(rect.height(), metrics.tmHeight + metrics.tmExternalLeading + 6);
        EXPECT_EQ(rect.width(), TextWidth(Tip().GetText()) + 6);
        // With the tip still up, the next hover would change the text at once and no show delay
        // would be running for OnTimer to end.
        Tip().Hide();
    }
}

// The button fills the row from its top to its bottom, so the tip's corner is the button's
// bottom left.
TEST_F(ToolTipTest, AButtonsTipSitsBelowItsLeftEdgeAndAFollowingTipBelowTheCursor)
{
    // The tip is not hidden between the buttons. From the second one on, the hover itself changes
    // the text, the show timer is not running, and the checks prove that the visible tip has moved
    // along.
    for (const int command : { OpenFileCommand, PrintPageCommand, HistoryListCommand }) {
        SCOPED_TRACE(command);
        CTitleButton* button = Button(command);
        ASSERT_NE(button, nullptr);
        Hover(command);
        Tip().OnTimer(CToolTipWnd::ShowTimer);
        ASSERT_TRUE(Tip().IsShown());
        // height() is one past the button's last row, so the tip begins directly beneath it. The
        // comparison is in screen coordinates.
        const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
        const platform::base::Rect rect = Tip().GetWindow()->rectInParent();
        EXPECT_EQ(rect.left, corner.x());
        EXPECT_EQ(rect.top, corner.y());
    }

    QCursor::setPos(QPoint(300, 200));
    // Some platforms ignore setPos, so the position is read back. Only the cursor part is skipped;
    // the button checks have run by then.
    if (QCursor::pos() != QPoint(300, 200))
        GTEST_SKIP() << "the platform does not move the cursor";
    // The last button's tip is still up and has to go, so that the next text waits for the show
    // delay.
    Tip().Hide();
    // No anchor point is given, so the tip takes its place from the cursor.
    Tip().Show("Follows the cursor", std::nullopt);
    Tip().OnTimer(CToolTipWnd::ShowTimer);
    // From the cursor at (300, 200) that is 300 - 16 = 284 and 200 + 32 = 232.
    const platform::base::Rect rect = Tip().GetWindow()->rectInParent();
    // Left by half the cursor's 32 pixels, down by all of them.
    EXPECT_EQ(rect.left, 284);
    EXPECT_EQ(rect.top, 232);
}

TEST_F(ToolTipTest, TheTipTakesNoFocusAndShowsBlackTextCentredOnTheInfoBackground)
{
    container.controlWindow()->setFocus();
    ASSERT_TRUE(ControlHasFocus());
    // Noted before the hover, to be compared once the tip is up.
    QWidget* active = QApplication::activeWindow();
    Hover(HistoryListCommand);
    Tip().OnTimer(CToolTipWnd::ShowTimer);
    ASSERT_TRUE(Tip().IsShown());
    // Lets posted events run first, so that a late change of focus would be seen too.
    RunPosted();
    EXPECT_TRUE(ControlHasFocus());
    EXPECT_EQ(QApplication::activeWindow(), active);
    EXPECT_TRUE(Tip().GetWindow()->testAttribute(Qt::WA_ShowWithoutActivating));

    // grab renders the widget itself, so windows lying over it on the screen do not matter.
    const QImage image = Tip().GetWindow()->grab().toImage();
    const QColor info(255, 255, 225);
    const int width = image.width();
    const int height = image.height();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0)) << "the thin border";
    EXPECT_EQ(image.pixelColor(width - 1, height - 1), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 1), info);
    EXPECT_EQ(image.pixelColor(width - 2, height / 2), info);
    // The ink of the text, inside the border: dark, and as far from the left as from the right.
    const QRect inside(1, 1, width - 2, height - 2);
    const auto dark = testsupport::pixels::isDark;
    // Also guards the centring check below: with no ink at all, left stays at width and right at
    // 0, the two gaps differ by 1, and that check would pass.
    EXPECT_GT(testsupport::pixels::countPixels(image, inside, dark), 20);
    int left = width;
    int right = 0;
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            if (dark(image.pixelColor(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Compares the free columns on both sides inside the border. In a tip 66 wide with ink from 4
    // to 61, both gaps are 3.
    EXPECT_LE(std::abs((left - 1) - (width - 2 - right)), 3) << left << " " << right;
    EXPECT_GT(left, 1);
    // Smoothed black ink on this background keeps red equal to green, with blue at most 30 lower:
    // halfway it is about (128, 128, 113). Anything else counts as a foreign colour.
    const int others = testsupport::pixels::countPixels(image, inside, [&](const QColor& c) {
        return c != info && !(c.red() == c.green() && c.green() <= c.blue() + 40) && !dark(c);
    });
    EXPECT_EQ(others, 0) << "only the background and grey or black ink";
}

} // namespace
} // namespace marvik::testing

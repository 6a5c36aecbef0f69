#include "platform/forms/Timer.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TextBuffer.h"
#include "testsupport/FormsTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace formstest {
namespace {

using namespace platform::forms;

// A pop-up with an idle timer and a hidden text buffer, as the term pop-up and study aids have.
class frmTimed : public Form {
public:
    frmTimed()
        : Form("frmTimed")
    {
        Timer1.Tick = [this] { Timer1_Timer(); };
        rtfStudyAids.setVisible(false);
    }

    Timer Timer1 { *this, "Timer1" };
    TextBuffer rtfStudyAids { *this, "rtfStudyAids" };

    static inline int ticks = 0;
    static inline int depth = 0;
    static inline int deepest = 0;
    // Runs inside each tick.
    static inline std::function<void(frmTimed&)> onTick;

private:
    void Timer1_Timer()
    {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        if (onTick)
            onTick(*this);
        --depth;
    }
};

// Lets events run until the condition holds, for ten seconds at most (a loaded machine may hold a
// timer of 1 ms back for long); false when it never held.
bool runEventsUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() >= milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Lets events run for a while, in which a running timer of 1 ms fires many times.
void runEventsFor(int milliseconds)
{
    runEventsUntil([] { return false; }, milliseconds);
}

class TimerTest : public testsupport::FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        frmTimed::ticks = frmTimed::depth = frmTimed::deepest = 0;
        frmTimed::onTick = nullptr;
    }
    void TearDown() override
    {
        frmTimed::onTick = nullptr;
        FormsTest::TearDown();
    }
};

TEST_F(TimerTest, AnIntervalOfOneFiresUntilItsHandlerSetsItToZero)
{
    frmTimed::onTick = [](frmTimed& form) { form.Timer1.setInterval(0); };
    ShowForm<frmTimed>(); // the interval is still 0: nothing fires
    runEventsFor(30);
    EXPECT_EQ(frmTimed::ticks, 0);

    LoadedForm<frmTimed>()->Timer1.setInterval(1);
    ASSERT_TRUE(runEventsUntil([] { return frmTimed::ticks > 0; }));
    runEventsFor(60);
    EXPECT_EQ(frmTimed::ticks, 1) << "the handler stopped it at its first tick";
    EXPECT_EQ(LoadedForm<frmTimed>()->Timer1.Interval(), 0);

    frmTimed::onTick = nullptr;
    LoadedForm<frmTimed>()->Timer1.setInterval(1);
    EXPECT_TRUE(runEventsUntil([] { return frmTimed::ticks > 3; }))
        << "a positive interval starts it again";
}

TEST_F(TimerTest, UnloadingTheFormStopsItsTimer)
{
    ShowForm<frmTimed>();
    LoadedForm<frmTimed>()->Timer1.setInterval(1);
    ASSERT_TRUE(runEventsUntil([] { return frmTimed::ticks > 0; }));
    UnloadForm<frmTimed>();
    const int atUnload = frmTimed::ticks;
    runEventsFor(60);
    EXPECT_EQ(frmTimed::ticks, atUnload);
}

// The term pop-up's handler lets events run a thousand times before it stops its timer of 1 ms.
TEST_F(TimerTest, AHandlerThatLetsEventsRunIsNotEnteredAgain)
{
    frmTimed::onTick = [](frmTimed& form) {
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            DoEvents();
        }
        form.Timer1.setInterval(0);
    };
    ShowForm<frmTimed>();
    LoadedForm<frmTimed>()->Timer1.setInterval(1);
    ASSERT_TRUE(runEventsUntil([] { return frmTimed::ticks > 0 && frmTimed::depth == 0; }));
    runEventsFor(60);
    EXPECT_EQ(frmTimed::ticks, 1);
    EXPECT_EQ(frmTimed::deepest, 1);
}

TEST_F(TimerTest, TheTextBufferKeepsItsTextExactly)
{
    LoadForm<frmTimed>();
    TextBuffer& buffer = LoadedForm<frmTimed>()->rtfStudyAids;
    buffer.setFontName("Times New Roman");
    buffer.setFontSize(10);
    for (const QString& text :
        { QString("a\r\n\r\nb"), QString("<b>Client Needs</b>\r\n\r\n x\r"), QString() }) {
        buffer.setText(text);
        EXPECT_EQ(buffer.Text(), text);
    }
    buffer.setText(buffer.Text() + "<b>Heading</b>" + "\r\n\r\n" + "entry");
    EXPECT_EQ(buffer.Text(), "<b>Heading</b>\r\n\r\nentry");
    EXPECT_FALSE(buffer.Visible());
    EXPECT_EQ(buffer.FontName(), "Times New Roman");
    EXPECT_EQ(buffer.FontSize(), 10);
}

} // namespace
} // namespace formstest

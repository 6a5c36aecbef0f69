// An endless body without a length, sent by the scripted server to the built module made by ProgID
// (this binary holds none of the control's code and no sanitizer, so memory and time are the
// product's own): the load ends failed past the page's bounds, the process's peak resident size
// stays within a bound, and the container's event loop never stands still for long.
#include "control/tests/ModuleFixture.h"
#include "platform/com/LateBound.h"
#include "platform/com/Variant.h"
#include "testsupport/ControlContainer.h"
#include "testsupport/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <string>

namespace marvik3test {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::HttpStep;

constexpr LONG PageLoadFailed = 5;

// The peak resident size of the process, in kB, since the last ResetPeakRss.
long PeakRssKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

void ResetPeakRss()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The longest time the thread's event loop went without delivering an event while this lives: the
// longest piece of work the window thread did in one go. A timer of its own keeps events coming,
// so that an idle loop shows no gap.
class LoopGaps : public QObject {
public:
    LoopGaps()
    {
        m_clock.start();
        QCoreApplication::instance()->installEventFilter(this);
        m_beat.start(5);
    }
    ~LoopGaps() override { QCoreApplication::instance()->removeEventFilter(this); }
    qint64 Longest() const { return m_longest; }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        return false;
    }

private:
    QElapsedTimer m_clock;
    QTimer m_beat;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

class EndlessBodyTest : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ASSERT_EQ(module().registerServer(), S_OK);
    }

    testsupport::ScriptedHttpServer server;
};

TEST_F(EndlessBodyTest, EndsFailedWithinBoundedMemoryAndWithoutStallingTheLoop)
{
    // A page at its bounds holds about 10 MB; without them the process grew by gigabytes. Without a
    // bound on the window thread's work per tick the loop stood still for seconds; the bound on a
    // gap is loose, so that a busy machine's scheduling alone never reaches it.
    constexpr long PeakGrowthKb = 64 * 1024;
    constexpr qint64 LongestGapMs = 1000;
    struct Case {
        const char* type;
        std::string piece; // sent again and again
    };
    const Case cases[] = {
        { "text/html", "<BR>x" },
        { "text/plain", std::string(1023, 'x') + "\n" },
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string target = "/endless" + std::to_string(++row);
        server.setScript(target,
            { HttpStep::send(
                  std::string("HTTP/1.0 200 OK\r\nContent-Type: ") + c.type + "\r\n\r\n"),
                HttpStep::sendForever(c.piece) });
        ControlContainer container;
        ControlContainer::Setup setup;
        setup.progId = u"Tessaly.QuillonPro";
        setup.savedProperties = { { u"CookiesDir", Variant::textCp1252(dir().string()) } };
        ASSERT_EQ(container.create(setup), S_OK) << container.failure();
        const int connections = server.connectionCount();
        ResetPeakRss();
        const long before = PeakRssKb();

        const LoopGaps gaps;
        Variant result;
        ASSERT_EQ(
            invokeMethodByName(container.dispatch(), u"Navigate",
                { Variant::textCp1252(server.origin() + target), Variant::i4(0), Variant::i4(0),
                    Variant::textCp1252(""), Variant::textCp1252(""), Variant::textCp1252("") },
                &result),
            S_OK);
        // The control's own timer drives the load; its end closes the connection. A process past
        // the bound stops the wait, rather than the machine.
        const bool ended = ControlContainer::pumpUntil(
            [&] {
                const bool failed = container.getNumber(u"LoadStatus") == PageLoadFailed
                    && server.connectionCount() > connections && server.openConnections() == 0;
                return failed || PeakRssKb() - before >= PeakGrowthKb;
            },
            std::chrono::seconds(60));
        EXPECT_TRUE(ended);
        EXPECT_EQ(container.getNumber(u"LoadStatus"), PageLoadFailed);
        EXPECT_LT(PeakRssKb() - before, PeakGrowthKb);
        EXPECT_LT(gaps.Longest(), LongestGapMs);
        container.destroy();
    }
}

} // namespace
} // namespace marvik3test

// A stream saved by one running control and loaded into another whose window stands: the loaded
// PageURL is navigated to, and the first control goes on working.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "platform/com/MemoryStream.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;

// Two in-process controls run in separate containers, and a memory stream carries state from one
// to the other. The first navigates to a page and gets a changed margin before it is saved; the
// second loads those bytes and is then polled until its own navigation ends. The waits tick the
// containers by hand while pumping.
bool Shows(WindowControl& control, const std::string& path)
{
    // The null check lets polling start before there is a page, and the state check keeps a page
    // with the right path from counting while it still loads.
    CHtmlPage* shown = control.navigation().currentPage();
    return shown && shown->GetUrl().path == path && shown->GetState() == StateDone;
}

class ControlPersistWindowTest : public testsupport::TempDirTest { };

TEST_F(ControlPersistWindowTest, AStreamFromARunningControlNavigatesAnotherToItsPage)
{
    const std::string page = writeFile("page.htm", "<html><body>Page</body></html>").string();
    WindowControl* first = nullptr;
    WindowControl* second = nullptr;
    ControlContainer one;
    ControlContainer two;
    ControlContainer::Setup setup;
    setup.creator = InProcessControl(first);
    ASSERT_EQ(one.create(setup), S_OK) << one.failure();
    setup.creator = InProcessControl(second);
    ASSERT_EQ(two.create(setup), S_OK) << two.failure();

    first->navigation().Navigate(FileUrl(page), 0, 0, {}, {}, {});
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        one.tick();
        return Shows(*first, page);
    }));
    // The second control is never given 12 directly, so finding it there later shows that Load
    // brought it.
    ASSERT_EQ(one.put(u"MarginHorizontal", Variant::i4(12)), S_OK);

    auto stream = makeObject<MemoryStream>();
    ASSERT_EQ(static_cast<IPersistStreamInit*>(first)->Save(stream.get(), TRUE), S_OK);
    // Saving leaves the position behind the written bytes, so Load needs the stream rewound to
    // read them.
    ASSERT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(static_cast<IPersistStreamInit*>(second)->Load(stream.get()), S_OK);
    EXPECT_EQ(two.getNumber(u"MarginHorizontal"), 12);

    // Taken after Load, so the later comparison counts only ticks run while the second control
    // navigates.
    const int ticksBefore = first->GetTicksRun();
    EXPECT_TRUE(ControlContainer::pumpUntil([&] {
        one.tick();
        two.tick();
        return Shows(*second, page);
    }));
    EXPECT_TRUE(Shows(*first, page));
    EXPECT_GT(first->GetTicksRun(), ticksBefore);
    EXPECT_EQ(two.getText(u"PageURL"), one.getText(u"PageURL"));
}

} // namespace
} // namespace marvik::testing

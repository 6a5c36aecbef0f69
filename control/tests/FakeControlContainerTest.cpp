#include "platform/com/EventArgs.h"
#include "testsupport/ControlContainer.h"
#include "testsupport/FakeControl.h"

#include <gtest/gtest.h>

namespace marvik3test {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using Lines = std::vector<std::string>;

// The test container meets the control's fake, registered under the control's ProgIDs, as it meets
// the control: by ProgID, through the same creation and teardown as a form's site.
TEST(FakeControlContainerTest, CreatesAndTearsTheControlDownInOrderAndLetsGoOfIt)
{
    testsupport::FakeControlRegistration registration(FAKE_CONTROL_MODULE);
    ASSERT_EQ(registration.result(), S_OK);
    ASSERT_EQ(registration.canUnloadNow(), S_OK);

    ControlContainer container;
    ControlContainer::Setup setup;
    setup.progId = u"Tessaly.QuillonPro";
    setup.savedProperties = { { u"PageURL", Variant::text(u"Quillon://Internal/315") },
        { u"EventEnableMask", Variant::i4(16383) } };
    setup.width = 200;
    setup.height = 100;
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    EXPECT_EQ(testsupport::takeFakeLog(container.dispatch()),
        (Lines { "create", "SetClientSite UserMode=True Font=- BackColor=- ForeColor=-", "InitNew",
            "put PageURL Quillon://Internal/315", "put EventEnableMask 16383", "Advise",
            "SetExtent 5292 2646", "CreateInPlaceWindow 0 0 200 100",
            "page Quillon://Internal/315" }));
    EXPECT_EQ(registration.canUnloadNow(), S_FALSE);

    // The test's own reference keeps the fake alive, so its record of the teardown can be read.
    ComPtr<testsupport::fake::IFakeControlScript> script
        = testsupport::fakeScript(container.dispatch());
    container.destroy();
    EXPECT_EQ(testsupport::takeFakeLog(script.get()),
        (Lines { "Unadvise", "DestroyInPlaceWindow", "SetClientSite null", "Close 1" }));
    script.reset();
    EXPECT_EQ(registration.canUnloadNow(), S_OK) << "the container let go of every reference";
}

} // namespace
} // namespace marvik3test

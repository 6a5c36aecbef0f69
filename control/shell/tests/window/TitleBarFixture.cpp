/*
 * Sets up the window that the title bar tests run against: a 640 by 300 control whose start page
 * has loaded, and a line edit in the container that can hold the focus. SetUp hooks the control's
 * navigation callback to record each request, and TearDown unhooks it first. The helpers look
 * buttons up by command at each call, so they follow buttons that come and go.
 */
#include "control/shell/tests/window/TitleBarFixture.h"

#include "control/load/host/NavigateRequest.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/chrome/ButtonFaces.h"
#include "control/shell/chrome/CTitleButton.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "platform/win/ControlIds.h"

#include <QApplication>
#include <QLineEdit>

namespace marvik::testing {

using namespace platform::com;

void TitleBarTest::SetUp()
{
    PageQueryTest::SetUp();
    registerButtonFaces();
    setup.savedProperties.push_back(Saved(u"TitleWindowStyle", Variant::i2(1)));
    setup.width = 640;
    setup.height = 300;
    create();
    ASSERT_NE(control, nullptr);
    control->onBeforeNavigate = [this](const NavigateRequest& request) {
        requested.push_back(request.url + " " + std::to_string(request.flags));
    };
    ASSERT_TRUE(tickUntil([&] { return current() && current()->GetState() == StateDone; }));
    beside = new QLineEdit(&container.widget());
    beside->setGeometry(0, 0, 10, 10);
    beside->show();
    QApplication::setActiveWindow(&container.widget());
}

void TitleBarTest::TearDown()
{
    // The callback captures this fixture, so it goes before the base class takes the rest down.
    // The control is null when create() failed.
    if (control)
        control->onBeforeNavigate = nullptr;
    PageQueryTest::TearDown();
}

CTitleButton* TitleBarTest::Button(int command) const
{
    return dynamic_cast<CTitleButton*>(
        platform::win::childById(container.controlWindow(), command));
}

std::vector<int> TitleBarTest::ExistingButtons() const
{
    std::vector<int> commands;
    for (const TitleButtonInfo& info : TitleButtons()) {
        if (Button(info.command))
            commands.push_back(info.command);
    }
    return commands;
}

std::uint32_t TitleBarTest::EnabledMask() const
{
    return static_cast<std::uint32_t>(container.getNumber(u"ButtonEnabledMask"));
}

void TitleBarTest::FocusBeside()
{
    QApplication::setActiveWindow(&container.widget());
    beside->setFocus();
}

bool TitleBarTest::ControlHasFocus() const
{
    return container.controlWindow()->hasFocus();
}

void TitleBarTest::RunPosted()
{
    // processEvents() alone does not carry out deferred deletions, so they are sent by name. Three
    // rounds also reach events that were posted while an earlier round ran.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace marvik::testing

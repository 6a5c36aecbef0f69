#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/modLibrary.h"
#include "app/review/frmGlossary.h"
#include "app/tests/ControlFixture.h"
#include "platform/com/Registry.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <QCoreApplication>

#include <cstdlib>
#include <fstream>

using namespace velmora;
using platform::forms::LoadedForm;
namespace driver = testsupport::driver;

namespace {

// The program started on the copy in debug mode (no wait at the splash).
class ProgramRunTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        testState() = TestState {};
        std::ofstream(folder() / "debug.txt") << "debug\n";
    }

    void TearDown() override
    {
        ControlTest::TearDown();
        std::filesystem::remove(folder() / "debug.txt");
    }
};

// A registry that does not name the viewer: the forms that show pages put the panel in its place
// and work on without it.
TEST_F(ProgramRunTest, WithoutTheViewerTheProgramRunsToTheMainMenu)
{
    const std::filesystem::path empty = folder().parent_path() / "no-viewer.json";
    setenv(platform::com::Registry::kEnvironmentVariable, empty.c_str(), 1);
    ASSERT_TRUE(Main());
    frmMM* menu = LoadedForm<frmMM>();
    ASSERT_NE(menu, nullptr);
    driver::click(menu->optTestOptions(4));
    menu->cmdNext.Click();
    frmGlossary* glossary = LoadedForm<frmGlossary>();
    ASSERT_NE(glossary, nullptr);
    HtmlControl& viewer = glossary->QuillonPro1;
    EXPECT_FALSE(viewer.Live());
    EXPECT_TRUE(viewer.PanelText().startsWith(QString::fromLatin1(HtmlControl::kNotAvailable)))
        << viewer.PanelText().toStdString();
    EXPECT_EQ(viewer.LoadStatus(), PageIsNotInCache);
    EXPECT_EQ(viewer.Navigate(QStringLiteral("file:///x.htm"), 0, 0, {}, {}, {}), 1);

    presenter.answer(platform::forms::vbYes);
    glossary->cmdMainMenu.Click();
    QCoreApplication::processEvents();
    destroyUnloaded();
    EXPECT_EQ(LoadedForm<frmGlossary>(), nullptr);
    ASSERT_NE(LoadedForm<frmMM>(), nullptr);
    EXPECT_TRUE(LoadedForm<frmMM>()->Visible());
    EXPECT_EQ(presenter.boxes().size(), 1u) << "only the question before the main menu";
}

} // namespace

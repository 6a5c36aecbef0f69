/*
 * Exercises the services that forms code calls outside its own controls: the mouse pointer of the
 * screen and of a form, help, starting another program, running pending events and the program
 * folder. Each test calls the service and then looks at an effect outside it, such as Qt's
 * override cursor, the calls recorded by the help launcher or a file written by the started
 * program.
 */
#include "platform/base/Error.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HelpLauncher.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Shell.h"
#include "platform/forms/tests/TestForms.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace formstest {
namespace {

class ServicesTest : public FormsRuntimeTest { };

TEST_F(ServicesTest, ScreenMousePointerSetsAndClearsTheApplicationsCursor)
{
    struct Case {
        int pointer;
        bool overridden;
        Qt::CursorShape shape;
    };
    // The default pointer must remove the override altogether, while the custom pointer keeps one
    // that has the arrow shape, so the shape alone can't tell them apart. Qt stacks override
    // cursors: going from custom to hourglass to default must leave none behind, or the last row
    // finds a cursor that isn't null.
    for (const Case& c : std::vector<Case> { { vbHourglass, true, Qt::WaitCursor },
             { vbDefault, false, Qt::ArrowCursor }, { vbCustom, true, Qt::ArrowCursor },
             { vbHourglass, true, Qt::WaitCursor }, { vbDefault, false, Qt::ArrowCursor } }) {
        Screen.setMousePointer(c.pointer);
        EXPECT_EQ(Screen.MousePointer(), c.pointer);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        ASSERT_EQ(cursor != nullptr, c.overridden) << c.pointer;
        if (cursor) {
            EXPECT_EQ(cursor->shape(), c.shape) << c.pointer;
        }
    }
}

TEST_F(ServicesTest, TheFormsPointerIsItsOwn)
{
    LoadForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    form.setMousePointer(vbHourglass);
    EXPECT_EQ(form.MousePointer(), vbHourglass);
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
    // The form's hourglass must not leak into the screen's pointer.
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
    form.setMousePointer(vbDefault);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ServicesTest, HelpGoesThroughTheInstalledLauncher)
{
    ShowForm<frmA>();
    HtmlHelp(LoadedForm<frmA>(), "/program/PRAVORN5281.chm", 15, 1);
    // An assertion that ends the test here keeps the lines below from indexing an empty list.
    ASSERT_EQ(help.calls().size(), 1u);
    EXPECT_EQ(help.calls()[0].form, LoadedForm<frmA>());
    EXPECT_EQ(help.calls()[0].file, "/program/PRAVORN5281.chm");
    EXPECT_EQ(help.calls()[0].command, 15);
    EXPECT_EQ(help.calls()[0].context, 1);
}

TEST_F(ServicesTest, ShellStartsAnotherProgramWithoutWaitingForIt)
{
    const QString marker = QDir::temp().filePath("shell-started");
    // The double quotes make the script a single argument of sh -c, and the single quotes inside
    // hold the path together if it contains spaces.
    const long pid = Shell(QString("/bin/sh -c \"echo started > '%1'\"").arg(marker));
    EXPECT_GT(pid, 0);
    // Shell may return before the child has written the file, so this polls up to 500 times 20 ms,
    // ten seconds in all.
    for (int tries = 0; tries < 500 && !QFile::exists(marker); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(QFile::exists(marker));

    try {
        Shell("/nonexistent/CALC.EXE");
        ADD_FAILURE() << "a missing program started";
    } catch (const platform::base::Error& error) {
        EXPECT_EQ(error.number(), 53);
    }
}

TEST_F(ServicesTest, DoEventsRunsPendingEventsAndCountsTheLoadedForms)
{
    LoadForm<frmA>();
    bool ran = false;
    // A timer of zero delay fires only when events are processed, so the flag shows that DoEvents
    // really ran them. The form counts as loaded although it was never shown.
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_EQ(DoEvents(), 1);
    EXPECT_TRUE(ran);
}

TEST_F(ServicesTest, AppPathIsTheProgramFolder)
{
    EXPECT_FALSE(App.Path().isEmpty());
    EXPECT_TRUE(QDir(App.Path()).exists());
}

} // namespace
} // namespace formstest

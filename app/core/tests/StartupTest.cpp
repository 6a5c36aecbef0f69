/*
 * Runs the program's start from the entry routine through the splash to the main menu, and the two
 * confirmations that leave a test. Every test has a bank written beforehand, since the entry
 * routine opens the databases before it shows a form. Results are read from the loaded forms, the
 * shared test state and the message boxes that the scripted presenter recorded. Tests that open
 * the menu without the entry routine open the databases themselves.
 */
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/frmSplash.h"
#include "app/core/modLibrary.h"
#include "app/core/tests/ProgramFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;

namespace {

class StartupTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeBank(pretestBank(2));
    }

    // The form rendered offscreen, saved as a PNG file and read back.
    QImage renderedPng(Form& form)
    {
        // Named after the form, so that two forms rendered in one test do not overwrite each
        // other's picture.
        const QString png
            = QString::fromStdString((folder() / (form.Name() + ".png").toStdString()).string());
        // A failed save is only an EXPECT, because gtest's ASSERT macros need a function that
        // returns void.
        EXPECT_TRUE(testsupport::driver::render(form).save(png, "PNG"));
        return QImage(png);
    }

    // The temporary stream closes at the end of the statement, so the marker is complete on disk
    // before the program looks for it.
    void writeDebugMarker() { std::ofstream(folder() / "debug.txt") << "anything"; }
};

// Counts the pixels of a colour in an image.
int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}

} // namespace

TEST_F(StartupTest, DebugMarkerSkipsTheSplashDelay)
{
    for (bool debug : { true, false }) {
        SCOPED_TRACE(debug);
        // Both the state and the marker are reset, or the debug pass that runs first would carry
        // over into the second.
        testState() = TestState {};
        std::filesystem::remove(folder() / "debug.txt");
        if (debug)
            writeDebugMarker();
        bool menuLoadedDuringSplash = false;
        bool splashSurvivedClose = false;
        if (!debug) {
            // Half-way through the wait: no menu yet, and the close box changes nothing.
            QTimer::singleShot(500, [&] {
                // Runs from the event loop while the entry routine is still waiting on the splash.
                // The flags are captured by reference and checked only after that routine has
                // returned.
                menuLoadedDuringSplash = LoadedForm<frmMM>() != nullptr;
                if (auto* splash = LoadedForm<frmSplash>()) {
                    static_cast<QWidget*>(splash)->close();
                    // Asks for the form again after closing, since the pointer would be stale if
                    // the close had unloaded it.
                    splashSurvivedClose = LoadedForm<frmSplash>() != nullptr;
                }
            });
        }
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(Main());
        const qint64 startTime = clock.elapsed();

        EXPECT_EQ(testState().gbDebug, debug);
        EXPECT_EQ(LoadedForm<frmSplash>(), nullptr);
        ASSERT_NE(LoadedForm<frmMM>(), nullptr);
        EXPECT_TRUE(LoadedForm<frmMM>()->Visible());
        if (debug) {
            // Opening the databases takes its time too; the splash alone must not wait.
            UnloadForm<frmMM>();
            clock.restart();
            // A modal show returns only when the splash is gone, so the clock measures the splash
            // alone. The limit of 1500 ms stays clearly below the 2000 ms expected without the
            // marker.
            ShowForm<frmSplash>(vbModal);
            EXPECT_LT(clock.elapsed(), 1500);
            EXPECT_NE(LoadedForm<frmMM>(), nullptr);
        } else {
            EXPECT_GE(startTime, 2000) << "the menu came before the splash's time was up";
            EXPECT_FALSE(menuLoadedDuringSplash);
            EXPECT_TRUE(splashSurvivedClose);
        }
        EXPECT_TRUE(presenter.boxes().empty());
        UnloadForm<frmMM>();
    }
}

TEST_F(StartupTest, MissingDatabaseEndsBeforeAnyForm)
{
    // Removes one file at a time, so each database is shown to be required by itself.
    for (const char* missing : { "pravo5281.mdb", "prvoTest.mdb" }) {
        SCOPED_TRACE(missing);
        presenter.clear();
        presenter.answer(vbOK);
        std::filesystem::remove(folder() / missing);
        EXPECT_FALSE(Main());
        // An ASSERT, because the next line reads the first box and must not run on an empty list.
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].title, "Connecting to database");
        EXPECT_EQ(Forms.Count(), 0) << "no form was shown";
        // Closes whatever was opened before the failure, then both files are written anew so that
        // the next pass lacks only its own.
        CloseDatabases();
        writeBank(pretestBank(2));
    }
}

TEST_F(StartupTest, SplashAndMenuPaintTheLogo)
{
    writeDebugMarker();
    testState().gbDebug = false;
    auto& splash = LoadForm<frmSplash>();
    const QImage splashImage = renderedPng(splash);
    // The threshold is 8640 of the logo's 9600 pixels. The splash is only loaded, not shown, so no
    // wait is involved.
    EXPECT_GT(pixelsOf(splashImage, kLogoColour), kLogoWidth * kLogoHeight * 9 / 10);
    // A splash window: no title bar (nor the form's name in one), no buttons.
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(splash.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(splash.Caption(), "");
    UnloadForm<frmSplash>();

    ASSERT_TRUE(OpenDatabases());
    ShowForm<frmMM>();
    const QImage menuImage = renderedPng(*LoadedForm<frmMM>());
    EXPECT_GT(pixelsOf(menuImage, kLogoColour), kLogoWidth * kLogoHeight * 9 / 10);
    EXPECT_EQ(LoadedForm<frmMM>()->Caption(), "PRAVO-RN 5281 - Individual Version");
}

TEST_F(StartupTest, PleaseWaitCarriesTheTitle)
{
    ShowForm<frmPleaseWait>();
    auto* form = LoadedForm<frmPleaseWait>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "PRAVO-RN 5281 - Individual Version");
    EXPECT_EQ(form->lblPleaseWait.Caption(), "Please Wait...");
}

TEST_F(StartupTest, ConfirmExit)
{
    // No comes first, because Yes ends the program and unloads the forms.
    for (int answer : { vbNo, vbYes }) {
        SCOPED_TRACE(answer);
        testState() = TestState {};
        testState().giNumQuestions = 12;
        presenter.clear();
        presenter.answer(answer);
        ConfirmExit();
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, "           Are you sure you want to exit?");
        EXPECT_EQ(presenter.boxes()[0].title, "PRAVO-RN 5281 - Individual Version");
        EXPECT_EQ(presenter.boxes()[0].style, vbYesNo);
        // Set with either answer. The state was reset at the start of the pass, so the flag must
        // come from this call.
        EXPECT_TRUE(testState().gbSkipHighlight);
        EXPECT_EQ(testState().gbExiting, answer == vbYes);
        EXPECT_EQ(testState().giNumQuestions, 12) << "the test is neither saved nor cleared";
    }
    // Yes showed the main menu, whose activation ended the program.
    EXPECT_EQ(quitRequests, 1);
    EXPECT_EQ(Forms.Count(), 0);
}

TEST_F(StartupTest, ConfirmMainMenu)
{
    ASSERT_TRUE(OpenDatabases());
    // No has to run first: the menu that Yes opens stays loaded and would break the check that No
    // opens none.
    for (int answer : { vbNo, vbYes }) {
        SCOPED_TRACE(answer);
        testState().giTestMode = kTest;
        testState().giNumQuestions = 12;
        // Gives the list an upper bound of 12 to match the question count, so that clearing it
        // shows as a bound of 0.
        ReDim(testState().gsQuestionKeys, 12);
        presenter.clear();
        presenter.answer(answer);
        EXPECT_EQ(ConfirmMainMenu(), answer == vbYes);
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, "Are you sure you want to return to the Main Menu?");
        // After Yes the mode is 0 and the test is gone, while No leaves the mode, the count and
        // the keys as they were.
        EXPECT_EQ(testState().giTestMode, answer == vbYes ? 0 : kTest);
        EXPECT_EQ(testState().giNumQuestions, answer == vbYes ? 0 : 12);
        EXPECT_EQ(UBound(testState().gsQuestionKeys), answer == vbYes ? 0 : 12);
        EXPECT_EQ(LoadedForm<frmMM>() != nullptr, answer == vbYes);
    }
    ASSERT_NE(LoadedForm<frmMM>(), nullptr);
    EXPECT_TRUE(LoadedForm<frmMM>()->optTestOptions(0).Value()) << "Pretest is ticked on return";
}

/*
 * Runs the test forms through loading, showing, hiding, unloading and the end of the program, and
 * compares the log of their events with the exact order expected. ShowForm, UnloadForm and the
 * like make the forms add to that log; takeEvents() hands it over and empties it, so an
 * expectation covers just what happened since the previous call. Behaviour is injected through
 * static hooks on the form classes, such as frmB::onLoad, which can be set before a form of that
 * class exists. Message boxes take their answers from a script queued beforehand.
 */
#include "platform/base/Error.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/tests/TestForms.h"
#include "testsupport/FormDriver.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace formstest {
namespace {

using Events = std::vector<std::string>;

// One action and the complete list of events it may log. An empty list is a real expectation:
// showing the active form again must log nothing.
struct Step {
    const char* what;
    std::function<void(testsupport::ScriptedPresenter&)> action;
    Events expected;
};

class LifecycleTest : public FormsRuntimeTest {
protected:
    // Steps build on the state left by the ones before, so their order matters. A mismatch is
    // reported with the step's label and the run goes on; the log was emptied by the comparison,
    // so stray events do not spill into the next step.
    void runSteps(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            step.action(presenter);
            EXPECT_EQ(takeEvents(), step.expected) << step.what;
        }
    }
};

// A form shown for the first time is loaded before the active one is deactivated.
TEST_F(LifecycleTest, ActivationMovesBetweenFormsAndNotWithMessageBoxes)
{
    runSteps({
        { "show A", [](auto&) { ShowForm<frmA>(); },
            { "frmA.Load", "frmA.Activate", "frmA.cmdOne_GotFocus" } },
        { "show A again", [](auto&) { ShowForm<frmA>(); }, {} },
        { "show B", [](auto&) { ShowForm<frmB>(); },
            { "frmB.Load", "frmA.Deactivate", "frmB.Activate", "frmB.cmdOne_GotFocus" } },
        { "focus B's second button", [](auto&) { LoadedForm<frmB>()->cmdTwo.SetFocus(); },
            { "frmB.cmdTwo_GotFocus" } },
        { "message box over B",
            [](auto& presenter) {
                // The answer has to be queued before the box opens, because the presenter fails
                // the test for a box without one. The box costs B neither a Deactivate nor an
                // Activate, but the button that had the focus gets its GotFocus again.
                presenter.answer(vbOK);
                MsgBox("Notice", vbInformation);
            },
            { "frmB.cmdTwo_GotFocus" } },
        { "input box over B",
            [](auto& presenter) {
                presenter.answerInput("typed");
                EXPECT_EQ(InputBox("Password?"), "typed");
            },
            { "frmB.cmdTwo_GotFocus" } },
        { "show A, already loaded", [](auto&) { ShowForm<frmA>(); },
            { "frmB.Deactivate", "frmA.Activate", "frmA.cmdOne_GotFocus" } },
        { "unload the active form", [](auto&) { UnloadForm<frmA>(); },
            { "frmA.QueryUnload 1", "frmA.Unload", "frmB.Activate", "frmB.cmdTwo_GotFocus" } },
        { "unload an inactive form",
            [](auto&) {
                // Showing C first takes the activation from B. B's unloading then logs just
                // QueryUnload and Unload, and C, already active, gets no second Activate.
                ShowForm<frmC>();
                UnloadForm<frmB>();
            },
            { "frmC.Load", "frmB.Deactivate", "frmC.Activate", "frmC.cmdOne_GotFocus",
                "frmB.QueryUnload 1", "frmB.Unload" } },
    });
    EXPECT_EQ(Screen.ActiveForm(), LoadedForm<frmC>());
}

// Loading and showing are separate: LoadForm logs Load and leaves A active, and the later ShowForm
// logs no second Load. Hide passes the activation back to A but keeps B loaded, so showing B again
// reuses it.
TEST_F(LifecycleTest, LoadWithoutShowAndShowOfAHiddenForm)
{
    runSteps({
        { "show A", [](auto&) { ShowForm<frmA>(); },
            { "frmA.Load", "frmA.Activate", "frmA.cmdOne_GotFocus" } },
        { "load B", [](auto&) { LoadForm<frmB>(); }, { "frmB.Load" } },
        { "show the loaded B", [](auto&) { ShowForm<frmB>(); },
            { "frmA.Deactivate", "frmB.Activate", "frmB.cmdOne_GotFocus" } },
        { "hide B", [](auto&) { LoadedForm<frmB>()->Hide(); },
            { "frmB.Deactivate", "frmA.Activate", "frmA.cmdOne_GotFocus" } },
        { "show the hidden B", [](auto&) { ShowForm<frmB>(); },
            { "frmA.Deactivate", "frmB.Activate", "frmB.cmdOne_GotFocus" } },
    });
    // Stops the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(LoadedForm<frmB>(), nullptr);
    EXPECT_TRUE(LoadedForm<frmB>()->isVisible());
    EXPECT_EQ(Forms.Count(), 2);
}

// A form that unloads itself as it loses the activation passes it on once.
TEST_F(LifecycleTest, AFormUnloadingItselfInDeactivateLeavesOneActivate)
{
    ShowForm<frmA>();
    ShowForm<frmB>();
    // Set after both forms are shown, so it first runs inside the ShowForm<frmA> below. Two causes
    // then activate A, the unloading of the active form and the call to show A, and just one
    // Activate may result.
    frmB::onDeactivate = [](frmB& self) { self.Unload(); };
    takeEvents();
    ShowForm<frmA>();
    EXPECT_EQ(takeEvents(),
        (Events { "frmB.Deactivate", "frmB.QueryUnload 1", "frmB.Unload", "frmA.Activate",
            "frmA.cmdOne_GotFocus" }));
    EXPECT_EQ(Screen.ActiveForm(), LoadedForm<frmA>());
}

// A last had its focus on cmdOne. The expected list has no cmdOne_GotFocus between A's Activate
// and cmdTwo's GotFocus, so the old focus must not be restored on the way to the clicked button.
TEST_F(LifecycleTest, AClickIntoAnotherFormActivatesItAndFocusesWhatWasClicked)
{
    ShowForm<frmA>();
    ShowForm<frmB>();
    takeEvents();
    testsupport::driver::pressMouse(LoadedForm<frmA>()->cmdTwo, Qt::LeftButton);
    EXPECT_EQ(
        takeEvents(), (Events { "frmB.Deactivate", "frmA.Activate", "frmA.cmdTwo_GotFocus" }));
    EXPECT_EQ(Screen.ActiveForm(), LoadedForm<frmA>());
    testsupport::driver::pressMouse(LoadedForm<frmA>()->cmdOne, Qt::LeftButton);
    EXPECT_EQ(takeEvents(), (Events { "frmA.cmdOne_GotFocus", "frmA.cmdOne_Click" }));
}

// Lookups by type and by name give nullptr for a form that is not loaded, and the count stays at 1
// afterwards. Forms is indexed from 0.
TEST_F(LifecycleTest, AskingForAnUnloadedFormDoesNotLoadIt)
{
    ShowForm<frmA>();
    EXPECT_EQ(LoadedForm<frmB>(), nullptr);
    EXPECT_EQ(Forms.Find("frmB"), nullptr);
    EXPECT_EQ(Forms.Count(), 1);
    EXPECT_EQ(Forms[0], LoadedForm<frmA>());
    EXPECT_EQ(Forms.Find("frmA"), LoadedForm<frmA>());
}

TEST_F(LifecycleTest, EveryShowingAfterAnUnloadStartsFromAFreshForm)
{
    ShowForm<frmA>();
    // A QPointer turns null when its object is destroyed, which tells an unloaded form from a
    // destroyed one.
    QPointer<frmA> first = LoadedForm<frmA>();
    // Leaves a mark on the first form: had the second showing reused it, the caption would still
    // be "changed" instead of "&One".
    first->cmdOne.setCaption("changed");
    first->Unload();
    ShowForm<frmA>();
    frmA* second = LoadedForm<frmA>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cmdOne.Caption(), "&One");
    EXPECT_EQ(takeEvents(),
        (Events { "frmA.Load", "frmA.Activate", "frmA.cmdOne_GotFocus", "frmA.QueryUnload 1",
            "frmA.Unload", "frmA.Load", "frmA.Activate", "frmA.cmdOne_GotFocus" }));
    // Destroys the form that was unloaded earlier; the second one, still loaded, must survive
    // this.
    destroyUnloaded();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(LoadedForm<frmA>(), second);
}

TEST_F(LifecycleTest, UnloadInsideAHandlerTakesTheFormAwayAtOnceAndDestroysItAfterwards)
{
    ShowForm<frmA>();
    QPointer<frmA> form = LoadedForm<frmA>();
    // These start with the opposite of what is expected, so the test also fails if the handler
    // never runs.
    bool loadedAfterUnload = true;
    Form* foundAfterUnload = form;
    QString captionAfterUnload;
    frmA::onClick = [&](frmA& self) {
        self.Unload();
        loadedAfterUnload = self.IsLoaded();
        foundAfterUnload = Forms.Find("frmA");
        // Runs pending events while the handler is still on the stack, which would give a deferred
        // deletion the chance to come too early. The form must outlive this call, as the handler
        // still reads its button.
        DoEvents();
        // The handler goes on running with its form's members intact.
        captionAfterUnload = self.cmdOne.Caption();
    };
    // Raises Click before it returns, so the results can be checked straight afterwards.
    form->cmdOne.setValue(true);
    EXPECT_FALSE(loadedAfterUnload);
    EXPECT_EQ(foundAfterUnload, nullptr);
    EXPECT_EQ(captionAfterUnload, "&One");
    EXPECT_EQ(LoadedForm<frmA>(), nullptr);
    ASSERT_FALSE(form.isNull()) << "destroyed while its handler ran";
    EXPECT_FALSE(form->isVisible());
    destroyUnloaded();
    EXPECT_TRUE(form.isNull());
}

// Closing the window passes 0 to QueryUnload, whereas Unload() and UnloadForm pass 1 in the other
// tests. A cancelled query ends there: no Unload event follows and the form stays loaded and
// visible.
TEST_F(LifecycleTest, QueryUnloadCancelKeepsTheFormAndTheCloseBoxPassesMode0)
{
    ShowForm<frmA>();
    takeEvents();
    frmA::queryUnloadCancel = 1;
    LoadedForm<frmA>()->close();
    EXPECT_EQ(takeEvents(), (Events { "frmA.QueryUnload 0" }));
    ASSERT_NE(LoadedForm<frmA>(), nullptr);
    EXPECT_TRUE(LoadedForm<frmA>()->isVisible());

    frmA::queryUnloadCancel = 0;
    LoadedForm<frmA>()->close();
    EXPECT_EQ(takeEvents(), (Events { "frmA.QueryUnload 0", "frmA.Unload" }));
    EXPECT_EQ(LoadedForm<frmA>(), nullptr);
}

TEST_F(LifecycleTest, ModalShowReturnsWhenTheFormUnloadsItselfDuringActivate)
{
    // The splash pattern: Activate loads the next form and unloads the modal one.
    frmA::onActivate = [](frmA& self) {
        // Loading B before A goes keeps the number of loaded forms from reaching zero, which would
        // request the end of the program.
        LoadForm<frmB>();
        self.Unload();
    };
    // That this call returns is part of the test: A is gone before any waiting starts, so a wait
    // for its unloading would never end. A's button gets no GotFocus, because the form was
    // unloaded inside Activate.
    ShowForm<frmA>(vbModal);
    EXPECT_EQ(takeEvents(),
        (Events {
            "frmA.Load", "frmA.Activate", "frmB.Load", "frmA.QueryUnload 1", "frmA.Unload" }));
    EXPECT_EQ(LoadedForm<frmA>(), nullptr);
    EXPECT_EQ(Forms.Count(), 1);
    EXPECT_EQ(quitRequests, 0) << "the hidden but loaded form keeps the program running";
}

// B is gone before it could be activated, so A keeps the activation and neither Deactivate nor a
// second Activate is logged. The modal show must notice this after Load and return without
// waiting.
TEST_F(LifecycleTest, ModalShowReturnsWhenTheFormUnloadsItselfDuringLoad)
{
    ShowForm<frmA>();
    frmB::onLoad = [](frmB& self) { self.Unload(); };
    ShowForm<frmB>(vbModal);
    EXPECT_EQ(takeEvents(),
        (Events { "frmA.Load", "frmA.Activate", "frmA.cmdOne_GotFocus", "frmB.Load",
            "frmB.QueryUnload 1", "frmB.Unload" }));
    EXPECT_EQ(LoadedForm<frmB>(), nullptr);
}

TEST_F(LifecycleTest, ModalShowWaitsUntilTheFormIsUnloadedAndTheOwnerIsActivatedAgain)
{
    ShowForm<frmA>();
    frmB::onClick = [](frmB& self) { self.Unload(); };
    // Queued before the modal show, because that call does not return until B is unloaded. The
    // timer fires from the event processing inside it, and the click then runs the hook that
    // unloads B.
    QTimer::singleShot(0, [] {
        // In a lambda this leaves just the lambda, not the test.
        ASSERT_NE(LoadedForm<frmB>(), nullptr);
        LoadedForm<frmB>()->cmdOne.setValue(true);
    });
    ShowForm<frmB>(vbModal);
    EXPECT_EQ(LoadedForm<frmB>(), nullptr);
    EXPECT_EQ(takeEvents(),
        (Events { "frmA.Load", "frmA.Activate", "frmA.cmdOne_GotFocus", "frmB.Load",
            "frmA.Deactivate", "frmB.Activate", "frmB.cmdOne_GotFocus", "frmB.cmdOne_Click",
            "frmB.QueryUnload 1", "frmB.Unload", "frmA.Activate", "frmA.cmdOne_GotFocus" }));
}

// The end is requested when the number of loaded forms reaches zero, not when no form is visible:
// after A goes, hidden B still holds the program.
TEST_F(LifecycleTest, TheProgramEndsWhenTheLastLoadedFormIsUnloaded)
{
    ShowForm<frmA>();
    LoadForm<frmB>(); // hidden but loaded
    UnloadForm<frmA>();
    EXPECT_EQ(quitRequests, 0);
    UnloadForm<frmB>();
    EXPECT_EQ(quitRequests, 1);
    EXPECT_EQ(Forms.Count(), 0);
}

TEST_F(LifecycleTest, EndTakesEveryFormAwayWithoutItsHandlersAndReleasesResources)
{
    int released = 0;
    App.OnEnd([&] { ++released; });
    ShowForm<frmA>();
    LoadForm<frmB>();
    // Taken before the end, because LoadedForm no longer finds the forms afterwards.
    QPointer<frmA> a = LoadedForm<frmA>();
    QPointer<frmB> b = LoadedForm<frmB>();
    takeEvents();
    // The main menu pattern: its Activate ends the program.
    frmC::onActivate = [](frmC&) { End(); };
    ShowForm<frmC>();
    // End() runs inside C's Activate, so nothing follows it: no GotFocus for C's button and no
    // QueryUnload or Unload for the three forms, though they are all taken away.
    EXPECT_EQ(takeEvents(), (Events { "frmC.Load", "frmA.Deactivate", "frmC.Activate" }));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(quitRequests, 1);
    EXPECT_TRUE(App.Ended());
    EXPECT_EQ(Forms.Count(), 0);
    // After the end MsgBox returns vbCancel without reaching the presenter, so no answer is queued
    // and no box is recorded.
    EXPECT_EQ(MsgBox("after the end"), vbCancel) << "no box after the end";
    EXPECT_TRUE(presenter.boxes().empty());
    destroyUnloaded();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

TEST_F(LifecycleTest, RunLeavesTheEventLoopWhenTheLastFormIsUnloaded)
{
    // With the quit action cleared, the last unloading has to end the real event loop, or Run
    // would not return.
    App.setQuitAction(nullptr);
    const int code = App.Run([] {
        ShowForm<frmA>();
        // The timer fires once the loop is running, so the unloading happens inside the loop and
        // not in the start routine.
        QTimer::singleShot(0, [] { UnloadForm<frmA>(); });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Forms.Count(), 0);
    // A start routine that shows nothing does not enter the loop at all.
    EXPECT_EQ(App.Run([] {}), 0);
}

// Closing the last visible window (here a plain Qt window while the form is hidden) must not end
// the program: the hidden form is still loaded.
TEST_F(LifecycleTest, RunIgnoresTheLastVisibleWindowClosing)
{
    App.setQuitAction(nullptr);
    // Makes Qt itself ask to quit when the last visible window closes, the very request that Run
    // has to withstand. The setting is application-wide, so it is turned off again after the run.
    QApplication::setQuitOnLastWindowClosed(true);
    bool unloadedByTimer = false;
    App.Run([&unloadedByTimer] {
        ShowForm<frmA>();
        QTimer::singleShot(0, [&unloadedByTimer] {
            QWidget other;
            // Shown before the form is hidden, so that this window is the last visible one when it
            // closes.
            other.show();
            LoadedForm<frmA>()->Hide();
            other.close();
            // Whatever the close asked of the event loop happens before the form is unloaded.
            QCoreApplication::processEvents();
            // A second timer needs a loop that is still running. Had the close ended it, the flag
            // would stay false.
            QTimer::singleShot(0, [&unloadedByTimer] {
                unloadedByTimer = true;
                UnloadForm<frmA>();
            });
        });
    });
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_TRUE(unloadedByTimer) << "the event loop ended while a form was loaded";
}

TEST_F(LifecycleTest, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    App.setTitle("Test Program");
    ShowForm<frmA>();
    frmA::onClick = [](frmA&) { throw platform::base::Error(13, "Type mismatch"); };
    // The error is reported through a message box, so it needs a queued answer like any other. Its
    // text joins the number and the description, and its title is the application's.
    presenter.answer(vbOK);
    LoadedForm<frmA>()->cmdOne.setValue(true);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "Error: 13, Type mismatch");
    EXPECT_EQ(presenter.boxes()[0].style, vbInformation);
    EXPECT_EQ(presenter.boxes()[0].title, "Test Program");
    EXPECT_NE(LoadedForm<frmA>(), nullptr);
    // App outlives the test, so the title is reset for the tests that follow.
    App.setTitle(QString());
}

} // namespace
} // namespace formstest

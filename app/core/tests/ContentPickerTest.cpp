// The pickers' common behaviour, on the nursing-process picker.
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmNumQuest.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/frmSelectContent.h"
#include "app/core/frmSelectProcess.h"
#include "app/core/tests/ProgramFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <QPoint>
#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// Drives the real picker form through clicks and key presses over a bank written for the test. The
// saved selection in the test state is what passes between one opening of the picker and the next,
// so the tests set it or read it around those openings.
class ContentPickerTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        openWith(pretestBank(5));
    }

    // Replaces the bank and opens it in review mode. SetUp has already opened one, so a test that
    // calls this again needs the databases closed before their files are rewritten.
    void openWith(const std::vector<FixtureQuestion>& bank)
    {
        CloseDatabases();
        // Kept so that matching can count the expected questions from the list itself, without
        // asking the database.
        bank_ = bank;
        writeBank(bank);
        ASSERT_TRUE(OpenDatabases());
        testState().giTestMode = kReview;
        testState().giContentCategory = 1;
    }

    // The reference holds only until the picker is unloaded, which Next and Previous do; after
    // that a test must fetch the form again.
    frmSelectProcess& open()
    {
        ShowForm<frmSelectProcess>();
        return *LoadedForm<frmSelectProcess>();
    }

    // The two arrays run in parallel and their entry 0 is a filler: box 3 alone is saved as { 0, 3
    // } with { "", "Imp" }.
    void saveSelection(const IntArray& values, const TextArray& codes)
    {
        testState().giSelProcess = values;
        testState().gsSelProcessCodes = codes;
    }

    // The boxes ticked, in ascending order.
    static IntArray ticked(const frmSelectProcess& form)
    {
        // Unlike the saved selection, this list has no filler entry, so the two differ by their
        // first element.
        IntArray boxes;
        for (int i = 0; i < form.chkNursingProcess.Count(); ++i) {
            if (form.chkNursingProcess(i).Value() == vbChecked)
                boxes.push_back(i);
        }
        return boxes;
    }

    // How many questions of the fixture bank carry one of the codes.
    int matching(const TextArray& codes) const
    {
        int count = 0;
        // The search starts after the filler, whose empty text would otherwise match questions
        // that have no process code. The codes must therefore hold at least the filler.
        for (const auto& q : bank_)
            count += std::find(codes.begin() + 1, codes.end(), q.process) != codes.end();
        return count;
    }

    static bool highlighted(const CommandButton& button)
    {
        return button.Selected() && button.ForeColor() == 255;
    }

    // The one highlighted button's name, or "" when none is.
    static QString highlightedButton(const frmSelectProcess& form)
    {
        // Names are appended, so two buttons highlighted at once give a joined name that equals no
        // expected one and fails the comparison.
        QString name;
        for (const CommandButton* button : { &form.cmdSelectAll, &form.cmdClearAll, &form.cmdHelp,
                 &form.cmdPrevious, &form.cmdNext, &form.cmdMainMenu }) {
            if (highlighted(*button))
                name += button->Name();
        }
        return name;
    }

    std::vector<FixtureQuestion> bank_;
};

} // namespace

TEST_F(ContentPickerTest, NextFollowsTheTicks)
{
    frmSelectProcess& form = open();
    EXPECT_EQ(form.Caption(), "PRAVO-RN 5281 - Individual Version");
    EXPECT_EQ(form.lblTestMode.Caption(), "Review");
    EXPECT_TRUE(ticked(form).empty());
    EXPECT_FALSE(form.cmdNext.Enabled());

    // A click on a box, or on Select All / Clear All, and the state of Next after it.
    const struct {
        int box; // -1 Select All, -2 Clear All
        IntArray ticked;
        bool next;
    } steps[] = {
        { 2, { 2 }, true },
        { 4, { 2, 4 }, true },
        { 2, { 4 }, true },
        { 4, {}, false },
        { 0, { 0 }, true },
        { -1, { 0, 1, 2, 3, 4 }, true },
        { -2, {}, false },
        { -1, { 0, 1, 2, 3, 4 }, true },
        { 3, { 0, 1, 2, 4 }, true },
        { -2, {}, false },
    };
    // The steps build on each other: each starts from the ticks the one before left. The second
    // click on box 2 therefore unticks it and leaves { 4 }, and Next stays enabled until the last
    // tick goes.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.box);
        if (step.box == -1)
            driver::click(form.cmdSelectAll);
        else if (step.box == -2)
            driver::click(form.cmdClearAll);
        else
            driver::click(form.chkNursingProcess(step.box));
        EXPECT_EQ(ticked(form), step.ticked);
        EXPECT_EQ(form.cmdNext.Enabled(), step.next);
        EXPECT_FALSE(form.cmdNext.Default()) << "the process picker never sets it";
    }
}

TEST_F(ContentPickerTest, SavedSelectionComesBackOnReopening)
{
    const TextArray codes = { "Ass", "Ana", "Pla", "Imp", "Eva" };
    const struct {
        const char* name;
        IntArray boxes; // clicked; empty: Select All
        bool previous;
        // The saved arrays expected, filler included. In "clicked twice" the second click on box 3
        // takes its tick away, so box 0 alone remains and the values are { 0, 0 }: the filler,
        // then the box.
        IntArray values;
        TextArray codes;
    } cases[] = {
        { "planning and evaluation", { 2, 4 }, false, { 0, 2, 4 }, { "", "Pla", "Eva" } },
        { "select all", {}, false, { 0, 0, 1, 2, 3, 4 },
            { "", "Ass", "Ana", "Pla", "Imp", "Eva" } },
        { "previous with analysis", { 1 }, true, { 0, 1 }, { "", "Ana" } },
        { "clicked twice", { 3, 0, 3 }, true, { 0, 0 }, { "", "Ass" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the selection saved by the previous case would come back ticked, and the
        // clicks would untick boxes instead.
        ClearSelections(testState());
        // A count the bank of 50 questions cannot give, so it shows afterwards whether leaving the
        // picker counted anything.
        testState().giNumAvailable = 99;
        frmSelectProcess& form = open();
        if (c.boxes.empty())
            driver::click(form.cmdSelectAll);
        for (int box : c.boxes)
            driver::click(form.chkNursingProcess(box));
        driver::click(c.previous ? form.cmdPrevious : form.cmdNext);

        EXPECT_EQ(LoadedForm<frmSelectProcess>(), nullptr);
        EXPECT_EQ(testState().giSelProcess, c.values);
        EXPECT_EQ(testState().gsSelProcessCodes, c.codes);
        if (c.previous) {
            EXPECT_NE(LoadedForm<frmSelectContent>(), nullptr);
            EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
            EXPECT_EQ(testState().giNumAvailable, 99) << "Previous counts nothing";
            // Choosing the process steps again.
            driver::click(LoadedForm<frmSelectContent>()->cmdNext);
        } else {
            EXPECT_NE(LoadedForm<frmNumQuest>(), nullptr);
            // Each step has ten questions in this bank, so planning and evaluation give 20 and
            // Select All gives 50.
            EXPECT_EQ(testState().giNumAvailable, matching(c.codes));
            EXPECT_EQ(testState().giTestContentType, 1);
            // After Next the picker is opened again directly; after Previous it is reached through
            // the content form, so both ways back are covered.
            UnloadForm<frmNumQuest>();
            open();
        }
        ASSERT_NE(LoadedForm<frmSelectProcess>(), nullptr);
        // Drops the filler, which leaves the box numbers in the form ticked returns them.
        IntArray expected(c.values.begin() + 1, c.values.end());
        EXPECT_EQ(ticked(*LoadedForm<frmSelectProcess>()), expected);
        EXPECT_TRUE(LoadedForm<frmSelectProcess>()->cmdNext.Enabled());
        UnloadForm<frmSelectProcess>();
        UnloadForm<frmSelectContent>();
    }
}

TEST_F(ContentPickerTest, SelectionWithoutQuestionsStillReachesTheCount)
{
    // Neither question carries Pla, the code of box 2, so the selection made below matches
    // nothing. The count form must still open, with 0 available and no message box.
    openWith({ { "001001", false, "Man", "Ass" }, { "002001", true, "Saf", "Ana" } });
    frmSelectProcess& form = open();
    driver::click(form.chkNursingProcess(2));
    driver::click(form.cmdNext);
    EXPECT_NE(LoadedForm<frmNumQuest>(), nullptr);
    EXPECT_EQ(testState().giNumAvailable, 0);
    EXPECT_EQ(testState().giTestContentType, 1);
    EXPECT_TRUE(presenter.boxes().empty());
}

// Leaving by Previous saves the ticks even when there are none: the old { 0, 3 } is overwritten by
// the filler alone, and the next opening shows no ticks.
TEST_F(ContentPickerTest, PreviousWithNothingTickedEmptiesTheSelection)
{
    saveSelection({ 0, 3 }, { "", "Imp" });
    frmSelectProcess& form = open();
    EXPECT_EQ(ticked(form), (IntArray { 3 }));
    driver::click(form.chkNursingProcess(3));
    driver::click(form.cmdPrevious);
    EXPECT_EQ(testState().giSelProcess, (IntArray { 0 }));
    EXPECT_EQ(testState().gsSelProcessCodes, (TextArray { "" }));
    UnloadForm<frmSelectContent>();
    EXPECT_TRUE(ticked(open()).empty());
    EXPECT_FALSE(LoadedForm<frmSelectProcess>()->cmdNext.Enabled());
}

TEST_F(ContentPickerTest, MainMenuHelpAndCloseBox)
{
    // The two clicks below make the screen differ from what is saved: box 1 is unticked and box 3
    // ticked. A reload from the saved selection would show as box 1 ticked again.
    saveSelection({ 0, 1 }, { "", "Ana" });
    frmSelectProcess& form = open();
    driver::click(form.chkNursingProcess(1));
    driver::click(form.chkNursingProcess(3));

    // Answered No: nothing changes (the saved box is not ticked again), and the button keeps its
    // look.
    presenter.answer(vbNo);
    driver::click(form.cmdMainMenu);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "Are you sure you want to return to the Main Menu?");
    EXPECT_EQ(ticked(form), (IntArray { 3 }));
    EXPECT_TRUE(form.cmdNext.Enabled());
    EXPECT_EQ(highlightedButton(form), "cmdMainMenu");
    EXPECT_FALSE(testState().gbSkipHighlight);
    EXPECT_EQ(testState().giSelProcess, (IntArray { 0, 1 })) << "nothing saved";

    // The close box asks the exit question and the form stays.
    presenter.answer(vbNo);
    // QWidget::close sends the close event that the window's close box would send, so the form's
    // own handling of it runs.
    static_cast<QWidget&>(form).close();
    ASSERT_EQ(presenter.boxes().size(), 2u);
    EXPECT_EQ(presenter.boxes()[1].text, "           Are you sure you want to exit?");
    EXPECT_EQ(LoadedForm<frmSelectProcess>(), &form);

    driver::click(form.cmdHelp);
    ASSERT_EQ(help.calls().size(), 1u);
    EXPECT_EQ(help.calls()[0].form, &form);

    // Yes discards the ticks and the saved selection alike, and the mode goes from the review mode
    // set by openWith to the pretest.
    presenter.answer(vbYes);
    driver::click(form.cmdMainMenu);
    EXPECT_EQ(LoadedForm<frmSelectProcess>(), nullptr);
    EXPECT_NE(LoadedForm<frmMM>(), nullptr);
    EXPECT_EQ(Screen.ActiveForm(), LoadedForm<frmMM>());
    EXPECT_EQ(testState().giTestMode, kPretest);
    EXPECT_EQ(testState().giSelProcess, (IntArray { 0 }));
}

TEST_F(ContentPickerTest, LosingTheActivationRecentresAndComingBackRestores)
{
    frmSelectProcess& form = open();
    // Starts in the corner, so that a form which was not moved back to the centre fails the checks
    // below.
    form.Move(0, 0);
    ShowForm<frmPleaseWait>();
    // The middle of the 1024 x 768 screen, by the form's own size.
    EXPECT_NEAR(form.Left(), (15360 - 12090) / 2.0f, 15);
    // The screen is 15360 units for 1024 pixels, 15 to the pixel, so the tolerance is one pixel.
    // The expected top is (11520 - 8700) / 2 = 1410.
    EXPECT_NEAR(form.Top(), (11520 - 8700) / 2.0f, 15);
    EXPECT_FALSE(form.cmdNext.Enabled());

    // Saved elsewhere while the picker was not active: coming back ticks it.
    saveSelection({ 0, 3 }, { "", "Imp" });
    // Clicking a label activates the form without changing a tick, so the tick found afterwards
    // can come only from the saved selection.
    driver::click(form.Label3);
    EXPECT_EQ(Screen.ActiveForm(), &form);
    EXPECT_EQ(ticked(form), (IntArray { 3 }));
    EXPECT_TRUE(form.cmdNext.Enabled());
}

TEST_F(ContentPickerTest, FocusBookkeeping)
{
    frmSelectProcess& form = open();
    // This click is also where the 4 in the first row below comes from: that row moves the focus
    // to Help, which leaves the last box index alone.
    driver::click(form.chkNursingProcess(4)); // Next can take the focus from here on
    // Each row gives one control the focus; the bookkeeping and the highlight after it.
    const struct {
        Control* control;
        const char* lastFocus;
        int lastCheckIndex;
        const char* highlighted;
    } rows[] = {
        { &form.cmdHelp, "help", 4, "cmdHelp" },
        { &form.chkNursingProcess(2), "", 2, "" },
        { &form.cmdNext, "next", 2, "cmdNext" },
        { &form.cmdSelectAll, "next", 2, "cmdSelectAll" },
        { &form.cmdPrevious, "previous", 2, "cmdPrevious" },
        { &form.cmdMainMenu, "previous", 2, "cmdMainMenu" },
        { &form.cmdClearAll, "clearall", 2, "cmdClearAll" },
        { &form.chkNursingProcess(1), "", 1, "" },
        { &form.cmdNext, "next", 1, "cmdNext" },
    };
    // The rows run in order and carry over what a control does not record. Select All and Main
    // Menu take the highlight but leave lastFocus as it was, hence "next" and "previous" in their
    // rows; a box empties lastFocus and sets the index.
    for (const auto& row : rows) {
        SCOPED_TRACE(
            row.control->Name().toStdString() + " " + std::to_string(row.control->Index()));
        row.control->SetFocus();
        EXPECT_EQ(form.ActiveControl(), row.control);
        EXPECT_EQ(form.lastFocus(), row.lastFocus);
        EXPECT_EQ(form.lastCheckIndex(), row.lastCheckIndex);
        EXPECT_EQ(highlightedButton(form), row.highlighted);
    }

    // Tab order: the boxes first, then the six buttons.
    form.chkNursingProcess(1).SetFocus();
    // Tab goes from box to box, from the last box to Select All, and Shift+Tab from the first box
    // wraps round to Main Menu.
    driver::pressKey(form, &form.chkNursingProcess(1), Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), &form.chkNursingProcess(2));
    form.chkNursingProcess(4).SetFocus();
    driver::pressKey(form, &form.chkNursingProcess(4), Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), &form.cmdSelectAll);
    form.chkNursingProcess(0).SetFocus();
    driver::pressKey(form, &form.chkNursingProcess(0), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form.ActiveControl(), &form.cmdMainMenu);
    form.chkNursingProcess(1).SetFocus();
    form.cmdNext.SetFocus();

    // Both are kept while the form is closed and loaded again.
    UnloadForm<frmSelectProcess>();
    // Loaded but not yet shown: an activation would set lastFocus to "load" and hide whether
    // "next" was kept.
    auto& reloaded = LoadForm<frmSelectProcess>();
    EXPECT_EQ(reloaded.lastFocus(), "next");
    EXPECT_EQ(reloaded.lastCheckIndex(), 1);

    // Each activation starts from "load"; here the focus comes back to Select All, which records
    // nothing.
    reloaded.Show();
    reloaded.cmdSelectAll.SetFocus();
    // Takes the activation away, so that the click on the label below activates the picker a
    // second time.
    ShowForm<frmPleaseWait>();
    driver::click(reloaded.Label3);
    EXPECT_EQ(reloaded.ActiveControl(), &reloaded.cmdSelectAll);
    EXPECT_EQ(reloaded.lastFocus(), "load");
}

TEST_F(ContentPickerTest, PointerOverTheBackgroundIsTheDefault)
{
    frmSelectProcess& form = open();
    const struct {
        Control* over; // null: the form
        QPoint at;
    } cases[] = { { &form.lblLightYellow, { 4, 4 } }, { &form.lblLowerMenu, { 4, 4 } },
        { nullptr, { 20, 200 } } };
    for (const auto& c : cases) {
        // Set anew for each case, so the default pointer found afterwards must come from this move
        // and not from the one before.
        Screen.setMousePointer(vbHourglass);
        if (c.over)
            driver::moveMouse(*c.over, c.at);
        else
            driver::moveMouse(form, c.at);
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
    }
}

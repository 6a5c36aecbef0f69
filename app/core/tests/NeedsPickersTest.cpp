// The client-needs pickers: the major categories with the sub-categories of two of them, and the
// four major categories alone with their focus rules.
#include "app/core/FormHelpers.h"
#include "app/core/SelectionQuery.h"
#include "app/core/frmSelectNeeds.h"
#include "app/core/frmSelectNeedsInn.h"
#include "app/core/tests/PickerTest.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// Every client-needs entry's code by entry value, major categories blank.
const QString kAllNeeds = " ,Man,Saf, ,Gro,Pre, ,Cop,Psy, ,Bas,Pha,Red,Phy";

// The category is set after the base class has prepared the state, and before a test shows one of
// the forms.
class NeedsPickersTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        testState().giContentCategory = kNeeds;
    }
};

} // namespace

TEST_F(NeedsPickersTest, FormsLookAsDesigned)
{
    ShowForm<frmSelectNeeds>();
    const frmSelectNeeds& full = *LoadedForm<frmSelectNeeds>();
    EXPECT_EQ(full.Label3.Caption(), "Client Needs Categories");
    EXPECT_EQ(full.lblInstructions1.Caption(),
        "Please select the Client Needs Categories to be included in your test.  Selecting the "
        "major heading will include all subordinate topics.  Click Next to continue.");
    const char* const captions[] = { "Safe, Effective Care Environment", "Management of Care",
        "Safety and Infection Control", "Health Promotion and Maintenance",
        "Psychosocial Integrity", "Physiological Integrity", "Basic Care and Comfort",
        "Pharmacological and Parenteral Therapies", "Reduction of Risk Potential",
        "Physiological Adaptation" };
    // The captions are in box order, so the position in the list is also the index of the box.
    for (int i = 0; i < full.chkClientNeeds.Count(); ++i) {
        EXPECT_EQ(full.chkClientNeeds(i).Caption(), captions[i]);
        // The boxes are kept out of Qt's own Tab order; the form's focus rules bring them in, as
        // FocusRulesTakeTheBoxesIntoTheTabCycle checks.
        EXPECT_FALSE(full.chkClientNeeds(i).TabStop());
    }
    // The sub-categories sit indented under their heading.
    EXPECT_GT(full.chkClientNeeds(1).Left(), full.chkClientNeeds(0).Left());
    // Box 4 is a major category too, so it lines up with box 0 and not with the indented boxes.
    EXPECT_EQ(full.chkClientNeeds(4).Left(), full.chkClientNeeds(0).Left());
    EXPECT_GT(full.chkClientNeeds(9).Left(), full.chkClientNeeds(5).Left());
    UnloadForm<frmSelectNeeds>();

    ShowForm<frmSelectNeedsInn>();
    const frmSelectNeedsInn& inn = *LoadedForm<frmSelectNeedsInn>();
    EXPECT_EQ(inn.Label3.Caption(), "Client Needs Categories");
    EXPECT_EQ(inn.lblInstructions1.Caption(),
        "Please select the Client Needs Categories to be included in your test.  Click Next to "
        "continue.");
    for (int i = 0; i < inn.chkClientNeeds.Count(); ++i) {
        // The short form has the major categories alone, so its boxes 0, 1, 2 and 3 carry the
        // captions 0, 3, 4 and 5 of the full list.
        EXPECT_EQ(inn.chkClientNeeds(i).Caption(), captions[i == 0 ? 0 : i + 2]);
        EXPECT_FALSE(inn.chkClientNeeds(i).TabStop());
    }
}

TEST_F(NeedsPickersTest, HeadingsSetTheirGroupAndSubCategoriesUntickTheirHeading)
{
    // Slot 0 alone means that nothing is saved, so the form opens without ticks and with Next
    // disabled.
    testState().giSelNeeds = { 0 };
    ShowForm<frmSelectNeeds>();
    frmSelectNeeds& form = *LoadedForm<frmSelectNeeds>();
    EXPECT_FALSE(form.cmdNext.Enabled());
    // A step gives the box to click, the boxes ticked afterwards and whether Next is enabled, and
    // it starts from the state the step before left. Clicking 5 ticks 5 to 9; clicking 8 then
    // unticks 8 and its heading 5, which leaves 6, 7 and 9. After Select All, clicking 9 takes out
    // 9 and 5, and clicking 0 takes out 0, 1 and 2.
    runSteps(form, form.chkClientNeeds,
        {
            { 5, range(5, 9), true },
            { 8, { 6, 7, 9 }, true },
            { 8, range(6, 9), true }, // every sub-category ticked again: the heading stays unticked
            { 5, range(5, 9), true },
            { 5, {}, false },
            { 1, { 1 }, true },
            { 2, { 1, 2 }, true },
            { 0, { 0, 1, 2 }, true },
            { 2, { 1 }, true },
            { 3, { 1, 3 }, true }, // boxes 3 and 4 stand alone
            { 4, { 1, 3, 4 }, true },
            { 6, { 1, 3, 4, 6 }, true },
            { 3, { 1, 4, 6 }, true },
            { kSelectAll, range(0, 9), true },
            { 9, joined(range(0, 4), range(6, 8)), true },
            { 0, joined(range(3, 4), range(6, 8)), true },
            { kClearAll, {}, false },
        });
}

// A heading saves its whole group once, whether or not its sub-categories are ticked too.
TEST_F(NeedsPickersTest, FullListSavesEachValueOnce)
{
    // A row gives the clicks, whether the form is left by Previous, the saved entries with their
    // codes, and the ticked boxes. Entries are numbered apart from boxes: box 3 stands for entries
    // 3 to 5, box 4 for 6 to 8, and boxes 5 to 9 for 9 to 13. Clicking 5 and then 8 leaves boxes
    // 6, 7 and 9, saved as 10, 11 and 13 without the heading's 9. The last row ticks box 6 and
    // unticks it again, so Previous saves an empty selection.
    runSaveCases(&frmSelectNeeds::chkClientNeeds, kNeeds,
        {
            { "Physiological Integrity", { 5 }, false, entries(range(9, 13)),
                codes(" ,Bas,Pha,Red,Phy"), range(5, 9) },
            { "Management of Care, then Safety and Infection Control", { 1, 2 }, false,
                entries({ 1, 2 }), codes("Man,Saf"), { 1, 2 } },
            { "Health Promotion and Maintenance", { 3 }, false, entries({ 3, 4, 5 }),
                codes(" ,Gro,Pre"), { 3 } },
            { "Select All", { kSelectAll }, false, entries(range(0, 13)), codes(kAllNeeds),
                range(0, 9) },
            { "Physiological Integrity without Reduction of Risk Potential", { 5, 8 }, false,
                entries({ 10, 11, 13 }), codes("Bas,Pha,Phy"), { 6, 7, 9 } },
            { "Previous with Safe Care and Psychosocial Integrity", { 0, 4 }, true,
                entries({ 0, 1, 2, 6, 7, 8 }), codes(" ,Man,Saf, ,Cop,Psy"), { 0, 1, 2, 4 } },
            { "Previous with nothing ticked", { 6, 6 }, true, entries({}), codes(""), {} },
        });
}

TEST_F(NeedsPickersTest, MajorCategoriesSaveTheirWholeGroup)
{
    testState().gbAlternateOnly = true;
    // Here a box stands for its category and the sub-categories that have no box: box 2 saves 6, 7
    // and 8. The last row clicks 3 before 0, yet the entries are saved in numeric order and not in
    // the order of the clicks.
    runSaveCases(&frmSelectNeedsInn::chkClientNeeds, kNeeds,
        {
            { "Psychosocial Integrity", { 2 }, false, entries({ 6, 7, 8 }), codes(" ,Cop,Psy"),
                { 2 } },
            { "Select All", { kSelectAll }, false, entries(range(0, 13)), codes(kAllNeeds),
                range(0, 3) },
            { "Previous with Safe Care and Physiological Integrity", { 3, 0 }, true,
                entries({ 0, 1, 2, 9, 10, 11, 12, 13 }), codes(" ,Man,Saf, ,Bas,Pha,Red,Phy"),
                { 0, 3 } },
        });
}

// Both forms read the one client-needs numbering, whichever of them saved it; every entry enables
// Next, also one that ticks no box.
TEST_F(NeedsPickersTest, EitherFormShowsWhatTheOtherSaved)
{
    // A row gives the saved entries, the boxes they tick and whether Next is enabled. Box 3 needs
    // the heading's entry 3, so 4 and 5 without it tick nothing, though Next is still enabled.
    // Entry 12 has a box of its own and ticks box 8.
    runRestoreCases(&frmSelectNeeds::chkClientNeeds, kNeeds,
        {
            { {}, {}, false },
            { { 0, 1, 2 }, { 0, 1, 2 }, true },
            { { 1 }, { 1 }, true },
            { { 3, 4, 5 }, { 3 }, true },
            { { 4, 5 }, {}, true },
            { { 6, 7, 8 }, { 4 }, true },
            { { 7 }, {}, true },
            { { 9 }, range(5, 9), true }, // a saved heading ticks its group
            { { 12 }, { 8 }, true },
            { range(0, 13), range(0, 9), true },
        });
    // On this form a heading's entry alone ticks nothing, as entry 0 shows, while a sub-category
    // can stand for its category: entry 4 ticks box 1. Not every sub-category does, since 2 and 12
    // tick none. So the full list's 10, 11 and 13 show as box 3 although 9 and 12 are absent.
    runRestoreCases(&frmSelectNeedsInn::chkClientNeeds, kNeeds,
        {
            { {}, {}, false },
            { { 0, 1, 2 }, { 0 }, true },
            { { 0 }, {}, true }, // a major category alone
            { { 2 }, {}, true },
            { { 4 }, { 1 }, true },
            { { 6, 7, 8 }, { 2 }, true },
            { { 10, 11, 13 }, { 3 }, true }, // the full list without Reduction of Risk Potential
            { { 12 }, {}, true },
            { range(0, 13), range(0, 3), true },
        });
}

// The focus rules, driven by real key presses. Each row gives the focus to a control (or leaves it
// where the last row put it), presses a key there and names where the focus ends; what the
// focus handlers recorded carries over from row to row.
TEST_F(NeedsPickersTest, FocusRulesTakeTheBoxesIntoTheTabCycle)
{
    ShowForm<frmSelectNeedsInn>();
    frmSelectNeedsInn& form = *LoadedForm<frmSelectNeedsInn>();
    // The box is ticked into no state here; showing the form is enough to move the focus to box 0
    // and to record it as the last box.
    EXPECT_EQ(form.ActiveControl(), &form.chkClientNeeds(0)) << "the first focus goes on to box 0";
    EXPECT_EQ(form.lastCheckIndex(), 0);
    auto box = [&](int i) -> Control* { return &form.chkClientNeeds(i); };

    // Rows with a null start go on from the focus and the recorded box of the row before, so they
    // cannot be moved or removed singly. Tab from Main Menu returns to the box that last had the
    // focus, for example box 2, whereas Down from Main Menu goes to box 0 and Up from Select All
    // to box 3.
    const struct {
        const char* what;
        Control* start; // null: where the focus is
        Qt::Key key;
        Control* lands;
    } rows[] = {
        { "Tab on Main Menu, box 0 had the focus", &form.cmdMainMenu, Qt::Key_Tab, box(0) },
        { "Shift+Tab on Select All", &form.cmdSelectAll, Qt::Key_Backtab, box(0) },
        { "Down on box 3, through Select All", box(3), Qt::Key_Down, box(0) },
        { "then Up on box 0, through Main Menu", nullptr, Qt::Key_Up, box(3) },
        { "Right on box 3", nullptr, Qt::Key_Right, box(0) },
        { "Left on box 0", nullptr, Qt::Key_Left, box(3) },
        { "Up inside the group", nullptr, Qt::Key_Up, box(2) },
        { "Tab on Main Menu, box 2 had the focus", &form.cmdMainMenu, Qt::Key_Tab, box(2) },
        { "Shift+Tab on the box Tab brought in", nullptr, Qt::Key_Backtab, &form.cmdMainMenu },
        { "Tab on Main Menu again", nullptr, Qt::Key_Tab, box(2) },
        { "Tab on a box", nullptr, Qt::Key_Tab, &form.cmdSelectAll },
        { "Tab on Select All", nullptr, Qt::Key_Tab, &form.cmdClearAll },
        { "Shift+Tab on Clear All", nullptr, Qt::Key_Backtab, &form.cmdSelectAll },
        { "Shift+Tab on Select All, box 2 had the focus", nullptr, Qt::Key_Backtab, box(2) },
        { "Shift+Tab on a box", nullptr, Qt::Key_Backtab, &form.cmdMainMenu },
        { "Down on Main Menu", nullptr, Qt::Key_Down, box(0) },
        { "Up on Select All", &form.cmdSelectAll, Qt::Key_Up, box(3) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.start)
            row.start->SetFocus();
        // Read back after SetFocus, so the key goes to the control that really has the focus even
        // if a focus handler has moved it on.
        Control* at = form.ActiveControl();
        ASSERT_NE(at, nullptr);
        // Shift+Tab reaches a form as Backtab. Shift itself is pressed before it and released
        // after it, as on a keyboard, so it is down while the focus moves.
        const bool back = row.key == Qt::Key_Backtab;
        if (back)
            driver::keyDown(at->widget(), Qt::Key_Shift, Qt::ShiftModifier);
        driver::pressKey(form, at, row.key, back ? Qt::ShiftModifier : Qt::NoModifier);
        // The release goes to the control where the key was pressed, although the focus has moved
        // on by now.
        if (back)
            driver::keyUp(at->widget(), Qt::Key_Shift);
        EXPECT_EQ(form.ActiveControl(), row.lands);
        // A button the focus stays on is highlighted; a box clears every highlight.
        const bool onButton = row.lands == &form.cmdSelectAll || row.lands == &form.cmdMainMenu
            || row.lands == &form.cmdClearAll;
        EXPECT_EQ(form.cmdSelectAll.Selected(), row.lands == &form.cmdSelectAll);
        EXPECT_EQ(form.cmdMainMenu.Selected(), row.lands == &form.cmdMainMenu);
        if (!onButton) {
            // The record must follow a move made by the arrow keys or by a redirect, because the
            // next Tab from Main Menu depends on it.
            EXPECT_EQ(form.lastCheckIndex(), row.lands->Index());
        }
    }
}

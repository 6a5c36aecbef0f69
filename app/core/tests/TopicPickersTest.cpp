// The nursing-topic pickers: the chapters under their group headings, and the five groups alone.
#include "app/core/SelectionQuery.h"
#include "app/core/frmNursingTopics.h"
#include "app/core/frmNursingTopicsInn.h"
#include "app/core/tests/PickerTest.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// Every topic entry's code, heading blanks included, by entry value.
const QString kAllTopics = " ,001,002,003,004,005, ,006,007,008,009,010, ,011,012,013,014,015, "
                           ",016,017,018,019, ,020,021,022,023,024,025,026,027,028,029";

// Topic entries are numbered 0 to 33, with the headings at 0, 6, 12, 18 and 23 and each group's
// chapters right after its heading. A chapter's entry is its code plus the number of headings
// before it, less one: code 007 has two headings before it and is entry 7 + 2 - 1 = 8.
class TopicPickersTest : public PickerTest { };

} // namespace

TEST_F(TopicPickersTest, FullListLooksAsDesigned)
{
    ShowForm<frmNursingTopics>();
    // The reference is taken after ShowForm, because LoadedForm looks up the form which that call
    // has loaded.
    const frmNursingTopics& form = *LoadedForm<frmNursingTopics>();
    EXPECT_EQ(form.Label3.Caption(), "Nursing Topics");
    EXPECT_EQ(form.lblInstructions1.Caption(),
        "Please select the Nursing Topics to be included in your test.  Selecting the major "
        "heading will include all subordinate topics.  Click Next to continue.");
    EXPECT_EQ(form.lblTestMode.Caption(), "Review");
    EXPECT_FALSE(form.imgLogo.Visible());
    // The sample holds all five headings and some chapters, among them the last box. A heading's
    // tag is empty, while a saved selection holds a blank in its place.
    const struct {
        int box;
        const char* caption;
        const char* tag;
    } boxes[] = { { 0, "Fundamentals of Nursing", "" }, { 5, "The Nursing Process", "005" },
        { 6, "Pediatric Nursing", "" }, { 8, "Toddler", "007" },
        { 12, "Psychiatric and Mental Health Nursing", "" },
        { 17, "Substance Abuse, Eating Disorders, Impulse Control Disorders", "015" },
        { 18, "Maternal-Neonatal Nursing", "" }, { 22, "The Neonate", "019" },
        { 23, "Medical-Surgical Nursing", "" }, { 33, "Genitourinary Disorders", "029" } };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        EXPECT_EQ(form.chkTopic(b.box).Caption(), b.caption);
        EXPECT_EQ(form.chkTopic(b.box).Tag(), b.tag);
    }
    // The headings start the two columns; their chapters sit indented under them.
    EXPECT_EQ(form.chkTopic(18).Top(), form.chkTopic(0).Top());
    // Box 18 heads the second column, so it has to lie to the right even of the indented chapter
    // 17, the last one of the first column.
    EXPECT_GT(form.chkTopic(18).Left(), form.chkTopic(17).Left());
    EXPECT_GT(form.chkTopic(1).Left(), form.chkTopic(0).Left());
    EXPECT_GT(form.chkTopic(33).Top(), form.chkTopic(23).Top());
    // The tab order follows the box numbers, so the keyboard moves through the list in topic
    // order.
    for (int i = 0; i < form.chkTopic.Count(); ++i) {
        EXPECT_EQ(form.chkTopic(i).TabIndex(), i);
        EXPECT_TRUE(form.chkTopic(i).TabStop());
    }
}

TEST_F(TopicPickersTest, HeadingsSetTheirGroupAndChaptersUntickTheirHeading)
{
    ClearSelections(testState());
    ShowForm<frmNursingTopics>();
    frmNursingTopics& form = *LoadedForm<frmNursingTopics>();
    // Nothing is selected yet, so there is no selection to go on with.
    EXPECT_FALSE(form.cmdNext.Enabled());
    // A step gives the box clicked, the boxes ticked afterwards and whether Next is enabled. Steps
    // build on each other: 6 ticks its whole group, then 8 unticks itself and the heading, leaving
    // 7, 9, 10 and 11. Heading 23 adds 23 to 33 and leaves the other group alone; 33 then takes
    // itself and 23 away. Next stays enabled as long as a box is ticked.
    runSteps(form, form.chkTopic,
        {
            { 6, range(6, 11), true },
            { 6, {}, false },
            { 6, range(6, 11), true },
            { 8, { 7, 9, 10, 11 }, true },
            { 8, range(7, 11), true }, // every chapter ticked again: the heading stays unticked
            { 23, joined(range(7, 11), range(23, 33)), true },
            { 33, joined(range(7, 11), range(24, 32)), true },
            { kClearAll, {}, false },
            { 1, { 1 }, true },
            { 2, { 1, 2 }, true },
            { 3, { 1, 2, 3 }, true },
            { 4, { 1, 2, 3, 4 }, true },
            { 5, range(1, 5), true },
            { 1, range(2, 5), true },
            { 2, range(3, 5), true },
            { 3, { 4, 5 }, true },
            { 4, { 5 }, true },
            { 5, {}, false },
            { kSelectAll, range(0, 33), true },
            { 0, range(6, 33), true },
            { 18, joined(range(6, 17), range(23, 33)), true },
            { kClearAll, {}, false },
        });
}

TEST_F(TopicPickersTest, FullListSavesBoxesAndComesBackWithThem)
{
    const TextArray all = codes(kAllTopics);
    // A row gives the boxes clicked, whether the form is left by Previous, the entries and codes
    // saved, and the boxes ticked on return. Previous saves as well, even an empty selection:
    // clicking 3 twice leaves nothing ticked. In the Toddler row heading 6 has lost its tick, so
    // its blank is missing from the codes, whereas Fundamentals alone saves a blank before 001.
    runSaveCases(&frmNursingTopics::chkTopic, kTopics,
        {
            { "Toddler unticked from the whole Pediatric group", { 6, 8 }, false,
                entries({ 7, 9, 10, 11 }), codes("006,008,009,010"), { 7, 9, 10, 11 } },
            { "Fundamentals alone", { 0 }, false, entries(range(0, 5)),
                codes(" ,001,002,003,004,005"), range(0, 5) },
            { "the chapters of a group one by one", { 1, 2, 3, 4, 5 }, false, entries(range(1, 5)),
                codes("001,002,003,004,005"), range(1, 5) },
            { "Select All", { kSelectAll }, false, entries(range(0, 33)), all, range(0, 33) },
            { "Previous with Medical-Surgical", { 23 }, true, entries(range(23, 33)),
                codes(" ,020,021,022,023,024,025,026,027,028,029"), range(23, 33) },
            { "Previous with nothing ticked", { 3, 3 }, true, entries({}), codes(""), {} },
        });
}

TEST_F(TopicPickersTest, GroupsSaveTheirWholeGroup)
{
    testState().gbAlternateOnly = true;
    // A group box saves the entry of its heading and all its chapters, so box 3 gives entries 18
    // to 22 with a blank and codes 016 to 019. The entries are saved in topic order whatever the
    // order of clicks: 1 and then 0 give 0 to 11. Select All saves the same arrays as on the full
    // list, although this form has only five boxes.
    runSaveCases(&frmNursingTopicsInn::chkTopic, kTopics,
        {
            { "Maternal-Neonatal", { 3 }, false, entries(range(18, 22)), codes(" ,016,017,018,019"),
                { 3 } },
            { "Medical-Surgical", { 4 }, false, entries(range(23, 33)),
                codes(" ,020,021,022,023,024,025,026,027,028,029"), { 4 } },
            { "Fundamentals and Pediatric", { 1, 0 }, false, entries(range(0, 11)),
                codes(" ,001,002,003,004,005, ,006,007,008,009,010"), { 0, 1 } },
            { "Select All", { kSelectAll }, false, entries(range(0, 33)), codes(kAllTopics),
                range(0, 4) },
            { "Previous with Psychiatric", { 2 }, true, entries(range(12, 17)),
                codes(" ,011,012,013,014,015"), { 2 } },
        });
}

TEST_F(TopicPickersTest, GroupsLookAsDesigned)
{
    ShowForm<frmNursingTopicsInn>();
    const frmNursingTopicsInn& form = *LoadedForm<frmNursingTopicsInn>();
    EXPECT_EQ(form.Label3.Caption(), "Nursing Topics");
    EXPECT_EQ(form.lblInstructions1.Caption(),
        "Please select the Nursing Topics to be included in your test. Click Next to continue.");
    // The logo is shown here, while the full list hides it.
    EXPECT_TRUE(form.imgLogo.Visible());
    const char* const captions[]
        = { "Fundamentals of Nursing", "Pediatric Nursing", "Psychiatric and Mental Health Nursing",
              "Maternal-Neonatal Nursing", "Medical-Surgical Nursing" };
    // Box i stands for the i-th heading of the full list, so the captions keep the order of
    // entries 0, 6, 12, 18 and 23.
    for (int i = 0; i < form.chkTopic.Count(); ++i) {
        EXPECT_EQ(form.chkTopic(i).Caption(), captions[i]);
        EXPECT_EQ(form.chkTopic(i).TabIndex(), i);
    }
}

// Both forms read the one topic numbering, whichever of them saved it; every entry enables Next,
// also one that ticks no box.
TEST_F(TopicPickersTest, EitherFormShowsWhatTheOtherSaved)
{
    // A row gives the saved entries, the boxes ticked on opening and whether Next is enabled. For
    // entries 6 and 8 the heading ticks 6 to 11, and 8 then stays ticked; restoring it as a click
    // would untick both 8 and the heading.
    runRestoreCases(&frmNursingTopics::chkTopic, kTopics,
        {
            { {}, {}, false },
            { range(0, 5), range(0, 5), true }, // the groups' Fundamentals
            { { 6, 8 }, range(6, 11), true }, // a saved heading ticks its group first
            { { 8 }, { 8 }, true },
            { range(18, 22), range(18, 22), true },
            { { 33 }, { 33 }, true },
        });
    // In these rows a group box is ticked when the first chapter of its group was saved: 7 does it
    // for Pediatric, while 8 alone or heading 0 alone does not. A ticked group stands for all its
    // chapters when this form saves, so entries 24 and 25 come back as box 4, which saves as 23 to
    // 33.
    runRestoreCases(&frmNursingTopicsInn::chkTopic, kTopics,
        {
            { {}, {}, false },
            { range(0, 5), { 0 }, true },
            { { 7, 9, 10, 11 }, { 1 }, true }, // the full list without Toddler
            { { 8 }, {}, true }, // Toddler alone: no group, but Next
            { { 0 }, {}, true }, // a heading alone
            { { 24, 25 }, { 4 }, true },
            { { 1, 7, 13, 19, 24 }, range(0, 4), true },
        });
}

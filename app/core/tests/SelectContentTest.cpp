/*
 * Drives the form on which the user picks a content category, and checks it against the shared
 * test state in both directions. Tests fill the state first, then open the form, click, and
 * compare the lists and the built test with the copy that fillState took. Six options cover three
 * categories twice, first for all questions and then for alternate items only, so an option's
 * index carries both the category and the flag. Other tests follow Next, Previous and Main Menu to
 * the forms they open, and the last one looks at the painted pixels.
 */
#include "app/core/FormHelpers.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/frmSelectContent.h"
#include "app/core/frmSelectProcess.h"
#include "app/core/tests/ProgramFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// Indexed by content category, which is also the option index modulo 3.
const char* const kNextOpens[] = { "Click Next for the Nursing Topics.",
    "Click Next for the Nursing Process Steps.", "Click Next for the Client Needs Categories." };

// Holds a copy of the state as fillState left it. A test must call fillState before kept(), or the
// comparison is with an empty default state.
class SelectContentTest : public ProgramTest {
protected:
    // A choice, a selection in every list and a built test.
    void fillState(int mode, bool alternateOnly, int category)
    {
        TestState& s = testState();
        s.giTestMode = mode;
        s.gbAlternateOnly = alternateOnly;
        s.giContentCategory = category;
        s.giSelTopics = { 0, 7 };
        s.gsSelTopicCodes = { "", "006" };
        s.giSelProcess = { 0, 2 };
        s.gsSelProcessCodes = { "", "Pla" };
        s.giSelNeeds = { 0, 1 };
        s.gsSelNeedsCodes = { "", "Man" };
        s.giNumQuestions = 1;
        s.gsQuestionKeys = { "", "001001" };
        // Taken after the last assignment, so that the copy includes every value set above.
        filled_ = s;
    }

    // Whether the lists and the test are as fillState left them, or all cleared.
    bool kept() const
    {
        const TestState& s = testState();
        // The mode, category and alternate-only flag are left out on purpose: clicking an option
        // may change the last two while the lists stay as they were.
        return s.giSelTopics == filled_.giSelTopics && s.gsSelTopicCodes == filled_.gsSelTopicCodes
            && s.giSelProcess == filled_.giSelProcess
            && s.gsSelProcessCodes == filled_.gsSelProcessCodes
            && s.giSelNeeds == filled_.giSelNeeds && s.gsSelNeedsCodes == filled_.gsSelNeedsCodes
            && s.giNumQuestions == filled_.giNumQuestions
            && s.gsQuestionKeys == filled_.gsQuestionKeys;
    }
    static bool cleared()
    {
        const TestState& s = testState();
        for (const IntArray* list : { &s.giSelTopics, &s.giSelProcess, &s.giSelNeeds }) {
            // A cleared list still has its unused element 0, so it is compared with a list of one
            // zero and not with an empty one.
            if (*list != IntArray { 0 })
                return false;
        }
        for (const TextArray* list :
            { &s.gsSelTopicCodes, &s.gsSelProcessCodes, &s.gsSelNeedsCodes, &s.gsQuestionKeys }) {
            if (*list != TextArray { "" })
                return false;
        }
        return s.giNumQuestions == 0;
    }

    frmSelectContent& open()
    {
        ShowForm<frmSelectContent>();
        return *LoadedForm<frmSelectContent>();
    }

    // The option that is selected, or -1.
    static int selected(const frmSelectContent& form)
    {
        int option = -1;
        for (int i = 0; i < form.optTestContent.Count(); ++i) {
            // A second selected option turns the result into -2, and it stays there. Options 1 and
            // 4 together give -2, so a broken option group cannot pass for a valid choice.
            if (form.optTestContent(i).Value())
                option = option == -1 ? i : -2;
        }
        return option;
    }

private:
    TestState filled_;
};

// Dark pixels (text) in a rectangle of an image.
int inkIn(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 96;
    }
    return count;
}

} // namespace

TEST_F(SelectContentTest, OptionRecordsTheChoiceAndClearsTheSelectionBetweenGroups)
{
    for (bool startAlternateOnly : { false, true }) {
        for (int index = 0; index < 6; ++index) {
            SCOPED_TRACE(testing::Message() << startAlternateOnly << " " << index);
            fillState(kTest, startAlternateOnly, 1);
            frmSelectContent& form = open();
            driver::click(form.optTestContent(index));
            const TestState& s = testState();
            // Index 4 stands for category 1 with alternate items only: 4 % 3 is 1, and 4 >= 3 sets
            // the flag.
            EXPECT_EQ(s.giContentCategory, index % 3);
            EXPECT_EQ(s.gbAlternateOnly, index >= 3);
            EXPECT_EQ(form.lblInstructions2.Caption(), kNextOpens[index % 3]);
            EXPECT_EQ(s.giTestMode, kTest);
            // Only crossing between the two groups drops the selection. Starting from all
            // questions, option 2 keeps the lists although the category changes, while option 4
            // clears them although the category stays 1.
            if ((index >= 3) == startAlternateOnly)
                EXPECT_TRUE(kept());
            else
                EXPECT_TRUE(cleared());
            // Unloaded so that the next pass opens a new form from freshly filled state.
            UnloadForm<frmSelectContent>();
        }
    }
}

TEST_F(SelectContentTest, NextOpensThePickerOfTheChoice)
{
    // The process steps use the same picker for both groups, while topics and client needs each
    // have a separate one for alternate items.
    const struct {
        int category;
        bool alternateOnly;
        const char* picker;
    } cases[] = {
        { 0, false, "frmNursingTopics" },
        { 0, true, "frmNursingTopicsInn" },
        { 1, false, "frmSelectProcess" },
        { 1, true, "frmSelectProcess" },
        { 2, false, "frmSelectNeeds" },
        { 2, true, "frmSelectNeedsInn" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        fillState(kReview, c.alternateOnly, c.category);
        driver::click(open().cmdNext);
        EXPECT_EQ(LoadedForm<frmSelectContent>(), nullptr);
        ASSERT_NE(Screen.ActiveForm(), nullptr);
        EXPECT_EQ(Screen.ActiveForm()->Name(), c.picker);
        EXPECT_TRUE(IsFormLoaded(c.picker));
        // Exactly one loaded form means that the picker replaced the content form and nothing else
        // was left behind it.
        EXPECT_EQ(Forms.Count(), 1);
        EXPECT_TRUE(kept());
        // Unloaded through the active form, because the concrete type differs from row to row.
        Screen.ActiveForm()->Unload();
    }
}

TEST_F(SelectContentTest, ActivationShowsTheChoiceOfTheTestState)
{
    for (bool alternateOnly : { false, true }) {
        for (int category = 0; category < 3; ++category) {
            SCOPED_TRACE(testing::Message() << alternateOnly << " " << category);
            fillState(kReview, alternateOnly, category);
            // Loaded without being shown, so that the Click handler can be wrapped before the
            // first activation fires it.
            auto& form = LoadForm<frmSelectContent>();
            std::vector<int> clicks;
            const auto click = form.optTestContent.Click;
            // The wrapper records the index and then calls the form's own handler, without which
            // the caption and state would not follow. It refers to locals of this pass, so the
            // form has to be unloaded before the pass ends.
            form.optTestContent.Click = [&](int Index) {
                clicks.push_back(Index);
                click(Index);
            };
            form.Show();
            // Category 2 with alternate items only gives option 3 + 2 = 5.
            const int option = (alternateOnly ? 3 : 0) + category;
            EXPECT_EQ(selected(form), option);
            EXPECT_EQ(form.ActiveControl(), &form.optTestContent(option));
            // Nobody clicked here: selecting the option during activation raises Click, and it
            // must do so just once.
            EXPECT_EQ(clicks, std::vector<int> { option });
            EXPECT_EQ(form.lblInstructions2.Caption(), kNextOpens[category]);
            EXPECT_EQ(form.Caption(), "PRAVO-RN 5281 - Individual Version");
            EXPECT_TRUE(kept());

            // Activated again with its option already selected: no further Click.
            ShowForm<frmPleaseWait>();
            // The other form took the activation, and a click on a plain label hands it back
            // without touching any option.
            driver::click(form.Label2);
            EXPECT_EQ(Screen.ActiveForm(), &form);
            EXPECT_EQ(clicks.size(), 1u);
            UnloadForm<frmPleaseWait>();
            UnloadForm<frmSelectContent>();
        }
    }

    const struct {
        // In Pretest mode the label is not written, so the marker text set before Show must still
        // be there.
        int mode;
        const char* shown;
    } modes[] = { { kReview, "Review" }, { kTest, "Test" }, { kPretest, "before" } };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        fillState(m.mode, false, 0);
        auto& form = LoadForm<frmSelectContent>();
        form.lblTestMode.setCaption("before");
        form.Show();
        EXPECT_EQ(form.lblTestMode.Caption(), m.shown);
        UnloadForm<frmSelectContent>();
    }
}

TEST_F(SelectContentTest, PreviousFromThePickerShowsTheSameChoice)
{
    fillState(kTest, true, 1);
    driver::click(open().cmdNext);
    auto* picker = LoadedForm<frmSelectProcess>();
    ASSERT_NE(picker, nullptr);
    // fillState saved process value 2, so the picker must open with box 2 ticked.
    EXPECT_EQ(picker->chkNursingProcess(2).Value(), vbChecked);
    driver::click(picker->cmdPrevious);
    EXPECT_EQ(LoadedForm<frmSelectProcess>(), nullptr);
    ASSERT_NE(LoadedForm<frmSelectContent>(), nullptr);
    // Category 1 with alternate items only is option 3 + 1 = 4.
    EXPECT_EQ(selected(*LoadedForm<frmSelectContent>()), 4);
    EXPECT_TRUE(kept());
    EXPECT_EQ(testState().giTestMode, kTest);
}

TEST_F(SelectContentTest, MainMenuAndCloseBox)
{
    fillState(kReview, false, 2);
    frmSelectContent& form = open();
    // Answers are queued just before the action that asks. Both questions get No first, so the
    // form and its state must survive both ways of leaving.
    presenter.answer(vbNo);
    driver::click(form.cmdMainMenu);
    presenter.answer(vbNo);
    // Goes through QWidget's close, which sends the close event that the window's close box would
    // cause.
    static_cast<QWidget&>(form).close();
    ASSERT_EQ(presenter.boxes().size(), 2u);
    EXPECT_EQ(presenter.boxes()[0].text, "Are you sure you want to return to the Main Menu?");
    EXPECT_EQ(presenter.boxes()[1].text, "           Are you sure you want to exit?");
    EXPECT_EQ(LoadedForm<frmSelectContent>(), &form);
    EXPECT_TRUE(form.cmdMainMenu.Selected()) << "the button keeps its look";
    EXPECT_TRUE(kept());

    presenter.answer(vbYes);
    driver::click(form.cmdMainMenu);
    EXPECT_EQ(LoadedForm<frmSelectContent>(), nullptr);
    EXPECT_NE(LoadedForm<frmMM>(), nullptr);
    // Yes takes the selection and the built test with it, unlike No, after which kept() still
    // held.
    EXPECT_TRUE(cleared());
}

TEST_F(SelectContentTest, PaintsHeadingsOptionsAndLogo)
{
    fillState(kReview, false, 0);
    frmSelectContent& form = open();
    const QString png = QString::fromStdString((folder() / "frmSelectContent.png").string());
    // PNG is lossless, so the exact colour comparison for the logo below still works on the image
    // read back.
    ASSERT_TRUE(driver::render(form).save(png, "PNG"));
    const QImage image(png);

    // The option's own box stays out of the area searched for its caption.
    constexpr int kIndicator = 20;
    std::vector<std::pair<Control*, int>> texts = { { &form.Label4, 0 }, { &form.Label8, 0 } };
    for (int i = 0; i < form.optTestContent.Count(); ++i)
        texts.push_back({ &form.optTestContent(i), kIndicator });
    for (const auto& [control, skip] : texts) {
        SCOPED_TRACE(control->Name().toStdString() + " " + std::to_string(control->Index()));
        // Only the left edge moves, by 20 pixels for an option and by none for a label.
        const QRect area = control->widget()->geometry().adjusted(skip, 0, 0, 0);
        EXPECT_GT(inkIn(image, area), 40);
    }

    const QRect logo = form.imgLogo.widget()->geometry();
    int logoPixels = 0;
    for (int y = logo.top(); y <= logo.bottom(); ++y) {
        for (int x = logo.left(); x <= logo.right(); ++x)
            logoPixels += image.pixel(x, y) == kLogoColour;
    }
    // Nine tenths of the 120 by 80 logo is 8640 of 9600 pixels, which leaves a little room at the
    // edges while still requiring the logo at nearly full size.
    EXPECT_GT(logoPixels, kLogoWidth * kLogoHeight * 9 / 10);
}

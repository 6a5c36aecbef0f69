// The question-count form: options by the count of matching questions, the own number, building
// the test, going back, and the debug aids.
#include "app/core/Databases.h"
#include "app/core/SelectionQuery.h"
#include "app/core/TestBuilder.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmNumQuest.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/tests/ProgramFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "app/core/tests/SeededRandom.h"
#include "app/testing/frmQuestions.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <QPoint>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

const QString kAppTitle = QStringLiteral("PRAVO-RN 5281 - Individual Version");
const QString kGreaterThanZero
    = QStringLiteral("The number of questions must be greater than zero.");

// Each test starts in review mode with content chosen by client needs and all ten categories
// selected. With twenty questions per category, 200 questions match, whatever available count a
// test gives the form. Several refusal cases depend on that difference.
class NumQuestTest : public ProgramTest {
protected:
    // The bank must be written before the databases are opened. A failed open leaves SetUp at
    // once, and the test body is then not run.
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Twenty questions of each client-needs category, category c in chapter c.
        writeBank(pretestBank(20));
        ASSERT_TRUE(OpenDatabases());
        // A fixed seed makes the drawn questions the same in each run. Some tests put their own
        // source in its place to look into the build while it runs.
        SetBuilderRandomSource(seededRandom(7));
        TestState& s = testState();
        s.giTestMode = kReview;
        s.giContentCategory = kNeeds;
        s.giTestContentType = kNeeds;
        selectNeeds({ "Man", "Saf", "Gro", "Pre", "Cop", "Psy", "Bas", "Pha", "Red", "Phy" });
    }

    void TearDown() override
    {
        // Some tests install a source that captures their local variables by reference. It has to
        // be dropped here, because those variables are gone once the test body has returned.
        SetBuilderRandomSource({});
        ProgramTest::TearDown();
    }

    // Replaces the selection rather than adding to it. The two arrays run in parallel and index 0
    // is a filler, as in the { "", "001" } a later test writes out, so the first code stands at
    // index 1.
    static void selectNeeds(const TextArray& codes)
    {
        TestState& s = testState();
        ReDim(s.giSelNeeds, 0);
        ReDim(s.gsSelNeedsCodes, 0);
        for (const QString& code : codes) {
            // The number is the same for each code, so only the codes tell one selection from
            // another.
            s.giSelNeeds.push_back(10);
            s.gsSelNeedsCodes.push_back(code);
        }
    }

    static frmNumQuest& open(int available)
    {
        // The count has to be in the state before the form is shown, because the form sets its
        // options, box and question count from it while opening.
        testState().giNumAvailable = available;
        ShowForm<frmNumQuest>();
        return *LoadedForm<frmNumQuest>();
    }

    // Gives the index of the first option that is on, or -1 when none is.
    static int selected(const frmNumQuest& form)
    {
        for (int i = 0; i < form.optQuesNum.Count(); ++i) {
            if (form.optQuesNum(i).Value())
                return i;
        }
        return -1;
    }

    // The buttons highlighted, by name.
    static QString highlighted(const frmNumQuest& form)
    {
        // The names are joined without a separator, so two lit buttons would give cmdHelpcmdNext.
        // Comparing with a single name therefore also shows that no other button is lit.
        QString names;
        for (const CommandButton* button :
            { &form.cmdHelp, &form.cmdPrevious, &form.cmdNext, &form.cmdMainMenu }) {
            if (button->Selected() && button->ForeColor() == 255)
                names += button->Name();
        }
        return names;
    }

    // Where a key stands in the built test (0: nowhere).
    static int positionOf(const QString& key)
    {
        const TextArray& keys = testState().gsQuestionKeys;
        // Positions count from 1 up to and including UBound, which leaves 0 free to mean that the
        // key is absent.
        for (int i = 1; i <= UBound(keys); ++i) {
            if (keys[static_cast<std::size_t>(i)] == key)
                return i;
        }
        return 0;
    }
};

} // namespace

// The rows stand on both sides of each limit: 74 and 75, 149 and 150, 264 and 265, 3999 and 4000.
// Below 75 no fixed size is possible, so the own number is preset with the whole count. From 75
// on, the 75 option is preset. At 4000 that option is still on, but the question count is left
// alone.
TEST_F(NumQuestTest, OptionsFollowTheAvailableCount)
{
    using Enabled = std::array<bool, 5>;
    const struct {
        int available;
        Enabled enabled;
        int selected;
        int questions; // 33 when the count stays as it was
        bool box;
        bool next;
    } cases[] = {
        { 0, { false, false, false, false, true }, 4, 0, true, false },
        { -1, { false, false, false, false, true }, 4, -1, true, true },
        { 1, { false, false, false, true, true }, 4, 1, true, true },
        { 74, { false, false, false, true, true }, 4, 74, true, true },
        { 75, { true, false, false, true, true }, 0, 75, false, true },
        { 149, { true, false, false, true, true }, 0, 75, false, true },
        { 150, { true, true, false, true, true }, 0, 75, false, true },
        { 264, { true, true, false, true, true }, 0, 75, false, true },
        { 265, { true, true, true, true, true }, 0, 75, false, true },
        { 3999, { true, true, true, true, true }, 0, 75, false, true },
        { 4000, { true, true, true, true, true }, 0, 33, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        // No row presets 33 by itself, so finding it after opening means the form did not touch
        // the count, and finding anything else means it did.
        testState().giNumQuestions = 33;
        frmNumQuest& form = open(c.available);
        Enabled enabled;
        for (int i = 0; i < 5; ++i)
            enabled[static_cast<std::size_t>(i)] = form.optQuesNum(i).Enabled();
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(selected(form), c.selected);
        EXPECT_EQ(testState().giNumQuestions, c.questions);
        // The box shows the available count even in the rows where it is disabled.
        EXPECT_EQ(form.txtQuesNum.Text(), QString::number(c.available));
        EXPECT_EQ(form.txtQuesNum.Enabled(), c.box);
        EXPECT_EQ(form.cmdNext.Enabled(), c.next);
        // With nothing available Next is disabled and cannot hold the focus, so one expected value
        // serves both checks.
        EXPECT_EQ(form.ActiveControl() == &form.cmdNext, c.next) << "Next takes the focus";
        UnloadForm<frmNumQuest>();
    }
}

TEST_F(NumQuestTest, LooksAsDesigned)
{
    // The glossary mode has no caption of its own and must leave the label empty.
    const struct {
        int mode;
        const char* shown;
    } modes[] = { { kPretest, "Pretest" }, { kReview, "Review" }, { kTest, "Test" },
        { kBookmark, "Bookmarked questions" }, { kGlossary, "" } };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        testState().giTestMode = m.mode;
        EXPECT_EQ(open(100).lblTestMode.Caption(), m.shown);
        UnloadForm<frmNumQuest>();
    }

    const frmNumQuest& form = open(100);
    EXPECT_EQ(form.Caption(), kAppTitle);
    EXPECT_EQ(form.Label3.Caption(), "Number of Questions");
    EXPECT_EQ(form.lblInstructions1.Caption(),
        "Click on the radio button next to the number of questions you would like in the test, or "
        "click on the last choice and enter the number of questions you would like to have in the "
        "test.");
    // The ampersand marks the access key. The comparison is exact, so the double blank in the
    // fourth caption counts too.
    const char* const captions[] = { "&75 Questions", "&150 Questions", "&265 Questions",
        "&All  Questions", "&Enter your own number of questions:" };
    for (int i = 0; i < form.optQuesNum.Count(); ++i)
        EXPECT_EQ(form.optQuesNum(i).Caption(), captions[i]);
    // Four characters limit the own number to 9999.
    EXPECT_EQ(form.txtQuesNum.MaxLength(), 4);
    EXPECT_TRUE(form.Label1.Caption().isEmpty());
    // The frame is hidden, yet its boxes already hold a position and a key. The test of the debug
    // frame therefore sets both boxes itself in each case.
    EXPECT_FALSE(form.frameDebug.Visible());
    EXPECT_EQ(form.frameDebug.Caption(), "Debug");
    EXPECT_EQ(form.lblDebugPrompt.Caption(), "Force question #:");
    EXPECT_EQ(form.txtQNum.Text(), "2");
    EXPECT_EQ(form.Label2.Caption(), "to be question ID:");
    EXPECT_EQ(form.txtQID.Text(), "004209");
    EXPECT_EQ(form.Label4.Caption(), "Ex: 1");
    EXPECT_EQ(form.Label5.Caption(), "Ex: 021202");
}

// Each key typed into the own-number box: the KeyAscii that passes the form's filter (0: dropped)
// and the box's text after it.
TEST_F(NumQuestTest, OwnNumberBoxTakesDigitsOnly)
{
    // Fifty is below the smallest fixed size, so the own-number option is preset and the box is
    // enabled and can take the focus.
    frmNumQuest& form = open(50);
    int passed = -1;
    // The form's own handler is kept and called from the wrapper. It changes KeyAscii by
    // reference, so the value may be recorded only after it has run.
    const auto filter = form.txtQuesNum.KeyPress;
    form.txtQuesNum.KeyPress = [&](int& KeyAscii) {
        filter(KeyAscii);
        passed = KeyAscii;
    };
    // Opening has put 50 into the box. It is emptied so that the expected texts hold only the
    // typed keys.
    form.txtQuesNum.setText("");
    form.txtQuesNum.SetFocus();
    const struct {
        Qt::Key key;
        int passed;
        const char* text;
    } keys[] = {
        { Qt::Key_1, '1', "1" }, { Qt::Key_A, 0, "1" }, { Qt::Key_Space, 0, "1" },
        { Qt::Key_Minus, 0, "1" }, { Qt::Key_Period, 0, "1" }, { Qt::Key_0, '0', "10" },
        { Qt::Key_Backspace, 8, "1" }, { Qt::Key_Return, 13, "1" }, { Qt::Key_9, '9', "19" },
        { Qt::Key_9, '9', "199" }, { Qt::Key_8, '8', "1998" },
        { Qt::Key_7, '7', "1998" }, // a fifth character
    };
    // The rows build on each other, since the box is not emptied between them. The last 7 passes
    // the filter as a digit, but the length limit stops it and the text stays 1998. Backspace and
    // Return pass as control codes 8 and 13.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        // -1 is neither a key code nor the 0 of a dropped key, so it would show that the handler
        // did not run at all.
        passed = -1;
        driver::pressKey(form, &form.txtQuesNum, k.key);
        EXPECT_EQ(passed, k.passed);
        EXPECT_EQ(form.txtQuesNum.Text(), k.text);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        form.txtQuesNum.setText("");
        // Qt numbers the digit keys consecutively, so adding the digit to Key_0 gives its key.
        driver::pressKey(form, &form.txtQuesNum, static_cast<Qt::Key>(Qt::Key_0 + digit));
        EXPECT_EQ(form.txtQuesNum.Text(), QString::number(digit));
    }
}

// Next with the own number chosen, by what the box holds (typed or pasted) with 20 questions
// available.
TEST_F(NumQuestTest, OwnNumberIsCheckedBeforeTheBuild)
{
    // Two categories give 40 matching questions, more than the 20 reported as available. The
    // refusal of 21 must therefore come from the form's own check and not from the builder.
    selectNeeds({ "Man", "Saf" });
    const QString tooMany = QStringLiteral("Enter your own number of questions");
    // The number is read from the start of the text, so " 7x" counts as 7 and "abc" as 0. The
    // message quotes the text as entered, which is why 0021 keeps its zeros. After a refusal the
    // count is still the 20 preset on opening.
    const struct {
        const char* text;
        QString message; // "" for none
        QString title;
        int questions;
    } cases[] = {
        { "", "", "", 20 },
        { "   ", "", "", 20 },
        { "0", kGreaterThanZero, kAppTitle, 20 },
        { "00", kGreaterThanZero, kAppTitle, 20 },
        { "abc", kGreaterThanZero, kAppTitle, 20 },
        { "21", "The number of questions must be less than or equal to 20.  You have entered 21.",
            tooMany, 20 },
        { "0021",
            "The number of questions must be less than or equal to 20.  You have entered 0021.",
            tooMany, 20 },
        { "12", "", "", 12 },
        { "20", "", "", 20 },
        { " 7x", "", "", 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        presenter.clear();
        frmNumQuest& form = open(20);
        form.txtQuesNum.setText(c.text);
        // The answer must be in place before the click, because the message box opens while the
        // click is being handled.
        if (!c.message.isEmpty())
            presenter.answer(vbOK);
        driver::click(form.cmdNext);
        // A missing message is not enough to expect a build: blank text is turned down silently,
        // leaving the form open.
        const bool built = c.message.isEmpty() && !QString(c.text).trimmed().isEmpty();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(presenter.boxes().empty());
        } else {
            ASSERT_EQ(presenter.boxes().size(), 1u);
            EXPECT_EQ(presenter.boxes()[0].text, c.message);
            EXPECT_EQ(presenter.boxes()[0].title, c.title);
            EXPECT_EQ(presenter.boxes()[0].style, 64);
        }
        EXPECT_EQ(testState().giNumQuestions, c.questions);
        EXPECT_FALSE(testState().gbSkipHighlight);
        EXPECT_EQ(LoadedForm<frmQuestions>() != nullptr, built);
        if (built) {
            EXPECT_EQ(UBound(testState().gsQuestionKeys), c.questions);
            UnloadForm<frmQuestions>();
            continue;
        }
        // After a refusal the same form is still loaded, and the focus has moved from Next back to
        // the box so the number can be corrected. That move also clears the highlight of Next.
        EXPECT_EQ(LoadedForm<frmNumQuest>(), &form);
        EXPECT_EQ(form.ActiveControl(), &form.txtQuesNum);
        EXPECT_EQ(highlighted(form), "");
        UnloadForm<frmNumQuest>();
    }
}

TEST_F(NumQuestTest, OptionsSetTheCount)
{
    // With 300 available all five options are enabled, and the count for all questions differs
    // from each fixed size.
    frmNumQuest& form = open(300);
    form.txtQuesNum.setText("12");
    // The own-number option is clicked twice, the second time after the count has been 150 and
    // 300. Getting 12 again shows that the other options leave the box's text alone and that the
    // count is read from it anew.
    const struct {
        int option;
        int questions;
        bool box;
    } clicks[] = { { 4, 12, true }, { 1, 150, false }, { 3, 300, false }, { 4, 12, true },
        { 2, 265, false }, { 0, 75, false } };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.option);
        driver::click(form.optQuesNum(c.option));
        EXPECT_EQ(testState().giNumQuestions, c.questions);
        EXPECT_EQ(form.txtQuesNum.Enabled(), c.box);
    }
}

// Next builds the count chosen, or stays where the builder refuses it.
TEST_F(NumQuestTest, NextBuildsTheChosenCount)
{
    // The available count is only what the form was told, while the builder counts the matches
    // itself. With 300 reported the form offers 265, and the builder refuses because 200 match. At
    // 4000 the form sets no count, so whatever the state held goes to the builder: 0 is refused
    // and 30 is built.
    const struct {
        const char* name;
        int available;
        int option; // clicked before Next; -1 none
        int staleCount; // the count before the form opened
        int built; // 0: refused
        const char* message;
    } cases[] = {
        { "74 available: the own number preset", 74, -1, 0, 74, "" },
        { "40 available: all of them", 40, 3, 0, 40, "" },
        { "75 preset", 100, -1, 0, 75, "" },
        { "150 of 200", 200, 1, 0, 150, "" },
        { "more than match", 300, 2, 0, 0,
            "Only 200 questions match your selection, too few for a test of 265 questions." },
        { "4000 or more and no count", 4000, -1, 0, 0, "A test needs at least one question." },
        { "4000 or more and a stale count", 4000, -1, 30, 30, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.clear();
        // Opening replaces this count in all rows but the two with 4000, where it is what Next
        // hands on.
        testState().giNumQuestions = c.staleCount;
        // Keys left by an earlier row would hide whether a refused build stored any, so the array
        // starts empty.
        testState().gsQuestionKeys.clear();
        frmNumQuest& form = open(c.available);
        if (c.option >= 0)
            driver::click(form.optQuesNum(c.option));
        if (!c.built)
            presenter.answer(vbOK);
        driver::click(form.cmdNext);
        if (c.built) {
            EXPECT_TRUE(presenter.boxes().empty());
            EXPECT_EQ(testState().giNumQuestions, c.built);
            EXPECT_EQ(UBound(testState().gsQuestionKeys), c.built);
            EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
            ASSERT_NE(LoadedForm<frmQuestions>(), nullptr);
            UnloadForm<frmQuestions>();
            continue;
        }
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, c.message);
        EXPECT_EQ(LoadedForm<frmNumQuest>(), &form);
        EXPECT_EQ(LoadedForm<frmQuestions>(), nullptr);
        EXPECT_TRUE(testState().gsQuestionKeys.empty());
        UnloadForm<frmNumQuest>();
    }
}

// The build runs on the test state's content type and selection, under the wait pointer; after it
// both pointers are the default, whether it succeeded or not.
TEST_F(NumQuestTest, BuildUsesTheStateAndRestoresThePointers)
{
    selectNeeds({ "Cop" }); // category 5: twenty questions of chapter 005
    TestState& s = testState();
    // A topic selection is filled in as well, although the content type is client needs. Keys from
    // chapter 005 alone show that the builder went by the content type and ignored the topics.
    s.giSelTopics = { 0, 1 };
    s.gsSelTopicCodes = { "", "001" };
    // Twenty is exactly what the selection holds, so the first round succeeds and the second asks
    // for one too many.
    for (int available : { 20, 21 }) {
        SCOPED_TRACE(available);
        presenter.clear();
        frmNumQuest& form = open(available);
        int pointerWhileBuilding = -1;
        auto random = seededRandom(3);
        // The builder calls the source while it draws, so the lambda sees the form's pointer in
        // the middle of the build. It passes on a seeded value so that the draw stays repeatable.
        SetBuilderRandomSource([&] {
            pointerWhileBuilding = form.MousePointer();
            return random();
        });
        // The screen's pointer is set to the hourglass first, so that finding the default
        // afterwards proves a reset and not merely that nothing changed it.
        Screen.setMousePointer(vbHourglass);
        driver::click(form.optQuesNum(3)); // all of them
        if (available == 21)
            presenter.answer(vbOK);
        driver::click(form.cmdNext);
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        if (available == 20) {
            EXPECT_EQ(pointerWhileBuilding, vbHourglass);
            EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
            EXPECT_NE(LoadedForm<frmQuestions>(), nullptr);
            ASSERT_EQ(UBound(s.gsQuestionKeys), 20);
            for (int i = 1; i <= 20; ++i)
                EXPECT_TRUE(s.gsQuestionKeys[static_cast<std::size_t>(i)].startsWith("005"));
            EXPECT_EQ(s.giCurQuestion, 1);
            UnloadForm<frmQuestions>();
        } else {
            // One more than the selection holds: the builder refuses.
            EXPECT_EQ(presenter.boxes().size(), 1u);
            EXPECT_EQ(LoadedForm<frmNumQuest>(), &form);
            // The form's own pointer can be checked only here, since a successful build has
            // unloaded the form.
            EXPECT_EQ(form.MousePointer(), vbDefault);
            UnloadForm<frmNumQuest>();
        }
    }
}

// While the test is built the form takes no other command: a click on Main Menu or Previous, or
// the close box, delivered during the build changes nothing, asks nothing, and the question form
// of the build is what shows. A build that fails leaves the form usable as it was.
TEST_F(NumQuestTest, NoOtherCommandWhileTheTestIsBuilt)
{
    const struct {
        const char* name;
        // Delivered at the first draw; none: more questions are asked for than match (265 of
        // 200), and the builder refuses before it draws.
        std::function<void(frmNumQuest&)> command;
    } cases[] = {
        { "Main Menu", [](frmNumQuest& form) { driver::click(form.cmdMainMenu); } },
        { "Previous", [](frmNumQuest& form) { driver::click(form.cmdPrevious); } },
        { "Next again", [](frmNumQuest& form) { driver::click(form.cmdNext); } },
        { "close box", [](frmNumQuest& form) { static_cast<QWidget&>(form).close(); } },
        { "refused", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.clear();
        const bool built = c.command != nullptr;
        // All 200 matches are fewer than the 300 reported, but the preset 75 can be built. Only
        // the refused case switches to 265.
        frmNumQuest& form = open(300);
        if (!built)
            driver::click(form.optQuesNum(2));
        int formsDuringBuild = -1;
        // The hook runs inside the build. It delivers the command first and counts the loaded
        // forms after it, so a form opened or closed by that command would change the count.
        SetBuilderRandomSource(seededRandom(11, [&] {
            if (c.command)
                c.command(form);
            formsDuringBuild = Forms.Count();
        }));
        if (!built)
            presenter.answer(vbOK);
        driver::click(form.cmdNext);

        // One form means that only the question-count form was loaded at that moment. In the
        // refused case -1 remains, which shows that the builder gave up before drawing.
        EXPECT_EQ(formsDuringBuild, built ? 1 : -1);
        if (!built) {
            ASSERT_EQ(presenter.boxes().size(), 1u);
            EXPECT_EQ(Forms.Count(), 1);
            EXPECT_EQ(LoadedForm<frmNumQuest>(), &form);
            EXPECT_TRUE(form.Enabled());
            EXPECT_EQ(form.ActiveControl(), &form.cmdNext);
            // The form's record of its active control and Qt's keyboard focus are separate, and
            // both have to return to Next after the refusal.
            EXPECT_EQ(static_cast<QWidget&>(form).focusWidget(), form.cmdNext.widget())
                << "the keys reach Next again";
            UnloadForm<frmNumQuest>();
            destroyUnloaded();
            continue;
        }
        // On an idle form the close box asks before exiting, so an empty list shows that the close
        // was swallowed and not just answered.
        EXPECT_TRUE(presenter.boxes().empty());
        EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
        EXPECT_EQ(Forms.Count(), 1);
        ASSERT_NE(LoadedForm<frmQuestions>(), nullptr);
        EXPECT_EQ(testState().giNumQuestions, 75);
        UnloadForm<frmQuestions>();
        destroyUnloaded();
    }
}

// Debug: the frame forces one question of the built test when it names a position of the test and
// a key of six characters.
TEST_F(NumQuestTest, DebugFrameForcesOneQuestion)
{
    testState().gbDebug = true;
    selectNeeds({ "Man" }); // twenty questions, none of them 004209
    // A position counts from 1 to the length of the test, so 0 and 11 force nothing in a test of
    // ten. A key of five characters, a position that is not a plain number and a frame that was
    // not opened have no effect either.
    const struct {
        bool frame;
        const char* position;
        const char* key;
        int forcedAt;
    } cases[] = {
        { true, "2", "004209", 2 },
        { true, "10", "004209", 10 },
        { true, "0", "004209", 0 },
        { true, "11", "004209", 0 },
        { true, "2", "04209", 0 },
        { true, "2x", "004209", 0 },
        { false, "2", "004209", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.position << " " << c.key);
        // Ten is below 75, so the own number is preset to 10 and Next builds ten questions without
        // another click.
        frmNumQuest& form = open(10);
        if (c.frame)
            driver::pressMouse(form.optQuesNum(4), Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(form.frameDebug.Visible(), c.frame);
        form.txtQNum.setText(c.position);
        form.txtQID.setText(c.key);
        driver::click(form.cmdNext);
        ASSERT_NE(LoadedForm<frmQuestions>(), nullptr);
        // The length stays at ten, so the forced key takes the place of a drawn one and is not
        // added to the test.
        EXPECT_EQ(UBound(testState().gsQuestionKeys), 10);
        // The key is not in the selected category, so it can be in the test only by being forced.
        EXPECT_EQ(positionOf("004209"), c.forcedAt);
        UnloadForm<frmQuestions>();
    }
}

TEST_F(NumQuestTest, DebugAidsOnlyInDebugMode)
{
    for (bool debug : { false, true }) {
        SCOPED_TRACE(debug);
        testState().gbDebug = debug;
        frmNumQuest& form = open(300);
        // In debug mode a click on this label, which has no text, picks the own-number option and
        // enters 5. Otherwise the preset 75 stays.
        driver::click(form.Label1);
        EXPECT_EQ(form.txtQuesNum.Text(), debug ? "5" : "300");
        EXPECT_EQ(selected(form), debug ? 4 : 0);
        EXPECT_EQ(testState().giNumQuestions, debug ? 5 : 75);
        EXPECT_EQ(form.txtQuesNum.Enabled(), debug);

        // Only Shift alone, and only on the own-number option, opens the frame.
        const struct {
            int option;
            Qt::KeyboardModifiers modifiers;
        } presses[] = { { 4, Qt::ShiftModifier | Qt::ControlModifier }, { 3, Qt::ShiftModifier },
            { 4, Qt::NoModifier }, { 4, Qt::ShiftModifier } };
        // The press that opens the frame comes last, so that the others are checked while it is
        // still closed.
        for (const auto& p : presses) {
            driver::pressMouse(form.optQuesNum(p.option), Qt::LeftButton, p.modifiers);
            // The row is recognised by its address, which works only because the loop variable is
            // a reference into the array and not a copy.
            const bool opens = debug && &p == &presses[3];
            EXPECT_EQ(form.frameDebug.Visible(), opens) << p.option << " " << p.modifiers;
        }
        UnloadForm<frmNumQuest>();
    }
}

TEST_F(NumQuestTest, PreviousGoesBackToThePickerOfTheChoice)
{
    // The alternate-only flag changes the picker for topics and needs, while the process category
    // has the same picker either way.
    const struct {
        int category;
        bool alternateOnly;
        const char* picker;
    } cases[] = {
        { kTopics, false, "frmNursingTopics" },
        { kTopics, true, "frmNursingTopicsInn" },
        { kProcess, false, "frmSelectProcess" },
        { kProcess, true, "frmSelectProcess" },
        { kNeeds, false, "frmSelectNeeds" },
        { kNeeds, true, "frmSelectNeedsInn" },
    };
    TestState& s = testState();
    s.giSelTopics = { 0, 4 };
    s.gsSelTopicCodes = { "", "004" };
    s.giSelProcess = { 0, 2 };
    s.gsSelProcessCodes = { "", "Pla" };
    // The copy is taken after all three selections are filled, so a selection emptied on the way
    // back would be noticed even if it is not the one in use.
    const TestState before = s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        s.giContentCategory = c.category;
        s.gbAlternateOnly = c.alternateOnly;
        driver::click(open(75).cmdPrevious);
        EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
        ASSERT_NE(Screen.ActiveForm(), nullptr);
        EXPECT_EQ(Screen.ActiveForm()->Name(), c.picker);
        EXPECT_EQ(Forms.Count(), 1);
        // The picker's type differs by row, so it is unloaded through the active form. The
        // selections are compared after that, which covers its closing as well as its opening.
        Screen.ActiveForm()->Unload();
        EXPECT_EQ(s.giSelTopics, before.giSelTopics);
        EXPECT_EQ(s.gsSelTopicCodes, before.gsSelTopicCodes);
        EXPECT_EQ(s.giSelProcess, before.giSelProcess);
        EXPECT_EQ(s.gsSelProcessCodes, before.gsSelProcessCodes);
        EXPECT_EQ(s.giSelNeeds, before.giSelNeeds);
        EXPECT_EQ(s.gsSelNeedsCodes, before.gsSelNeedsCodes);
    }
}

TEST_F(NumQuestTest, ConventionsOfEveryForm)
{
    // With 50 available the own-number option and the box are both enabled, so each control in the
    // rows can take the focus.
    frmNumQuest& form = open(50);
    // The highlight follows the focus over the buttons; the options and the box clear it.
    const struct {
        Control* control;
        const char* highlighted;
    } rows[] = { { &form.cmdHelp, "cmdHelp" }, { &form.optQuesNum(4), "" },
        { &form.cmdPrevious, "cmdPrevious" }, { &form.txtQuesNum, "" },
        { &form.cmdMainMenu, "cmdMainMenu" }, { &form.cmdNext, "cmdNext" } };
    // Help and Previous are each followed by a control that clears the highlight. Main Menu is
    // followed directly by Next, which shows that a button also takes the highlight from another
    // button.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->Name().toStdString());
        row.control->SetFocus();
        EXPECT_EQ(highlighted(form), row.highlighted);
    }

    // Losing the activation puts the form in the middle of the 1024 x 768 screen.
    form.Move(0, 0);
    ShowForm<frmPleaseWait>();
    // At 15 units to the pixel, 1024 x 768 is 15360 x 11520. The form is 12090 x 8700, so it
    // belongs at 1635 and 1410, with one pixel of tolerance.
    EXPECT_NEAR(form.Left(), (15360 - 12090) / 2.0f, 15);
    EXPECT_NEAR(form.Top(), (11520 - 8700) / 2.0f, 15);
    // Clicking a plain label is enough to make the form active again, which the steps after it
    // start from.
    driver::click(form.Label3);
    EXPECT_EQ(Screen.ActiveForm(), &form);
    UnloadForm<frmPleaseWait>();

    for (Label* background : { &form.lblLightYellow, &form.lblLowerMenu }) {
        Screen.setMousePointer(vbHourglass);
        driver::moveMouse(*background, QPoint(4, 4));
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
    }

    driver::click(form.cmdHelp);
    ASSERT_EQ(help.calls().size(), 1u);
    EXPECT_EQ(help.calls()[0].form, &form);

    presenter.answer(vbNo);
    // The cast reaches QWidget's own close, which sends the close event a click on the close box
    // would. The answer No has to keep the form loaded.
    static_cast<QWidget&>(form).close();
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "           Are you sure you want to exit?");
    EXPECT_EQ(LoadedForm<frmNumQuest>(), &form);

    presenter.answer(vbYes);
    driver::click(form.cmdMainMenu);
    EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
    EXPECT_NE(LoadedForm<frmMM>(), nullptr);
}

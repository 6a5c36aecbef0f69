/*
 * Drives the main menu through real clicks, from a question bank written for the test to the form
 * that Next opens. A test writes and opens the bank, queues the answers to expected message boxes
 * in the presenter, then ticks an option and clicks Next. The results are read from three places:
 * which forms are loaded, which boxes the presenter recorded, and the shared testState(). Answers
 * have to be queued before the click that raises the box, and tests that write the bank again in a
 * loop close the databases first.
 */
#include "app/core/BookmarkStore.h"
#include "app/core/Databases.h"
#include "app/core/TestBuilder.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmSelectContent.h"
#include "app/core/tests/ProgramFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "app/core/tests/SeededRandom.h"
#include "app/review/frmGlossary.h"
#include "app/testing/frmQuestions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
using platform::dao::Recordset;
namespace driver = testsupport::driver;

namespace {

// Builds draw from a fixed seed, so a pretest comes out the same on each run. The source is global
// to the builder, which is why it is set and removed around each test.
class MainMenuTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        SetBuilderRandomSource(seededRandom(5));
    }
    void TearDown() override
    {
        // Removed before the base class cleans up: a source installed by a test may hold
        // references to locals of the test body, which are gone by now.
        SetBuilderRandomSource({});
        ProgramTest::TearDown();
    }

    // The reference is good until a command unloads the menu. The bank check is an EXPECT because
    // an ASSERT cannot be used in a function that returns a value.
    frmMM& openMenu(int perCategory)
    {
        writeBank(pretestBank(perCategory));
        EXPECT_TRUE(OpenDatabases());
        ShowForm<frmMM>();
        return *LoadedForm<frmMM>();
    }

    // Ticks an option and clicks Next.
    void next(int option)
    {
        // The menu must be loaded, as the pointer is not tested. After the click on Next it may be
        // gone, so callers look it up again.
        frmMM& menu = *LoadedForm<frmMM>();
        driver::click(menu.optTestOptions(option));
        driver::click(menu.cmdNext);
    }

    // Checks that the menu is still there with its option ticked and that no question form came
    // up. The ASSERT leaves this helper alone; the calling test goes on.
    void expectMenuStays(int option)
    {
        ASSERT_NE(LoadedForm<frmMM>(), nullptr);
        EXPECT_TRUE(LoadedForm<frmMM>()->optTestOptions(option).Value());
        EXPECT_EQ(LoadedForm<frmQuestions>(), nullptr);
    }
};

} // namespace

TEST_F(MainMenuTest, PretestOpensTheQuestionForm)
{
    // 15 questions per category is above the 12 that the refusal message in
    // PretestThatCannotBeBuiltKeepsTheMenu names, so this build succeeds.
    openMenu(15);
    next(kPretest);
    EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
    ASSERT_NE(LoadedForm<frmQuestions>(), nullptr);
    EXPECT_EQ(testState().giNumQuestions, 75);
    EXPECT_EQ(testState().giTestMode, kPretest);
    EXPECT_TRUE(presenter.boxes().empty());
}

// While the pretest is built the menu takes no other command: Exit, the close box or Next
// delivered during the build ask nothing, and the question form of the build is what shows.
TEST_F(MainMenuTest, NoOtherCommandWhileThePretestIsBuilt)
{
    // The close box is imitated with QWidget::close, which sends the form a close event as the
    // window's own close box does.
    const struct {
        const char* name;
        std::function<void(frmMM&)> command;
    } cases[] = {
        { "Exit", [](frmMM& menu) { driver::click(menu.cmdExit); } },
        { "close box", [](frmMM& menu) { static_cast<QWidget&>(menu).close(); } },
        { "Next again", [](frmMM& menu) { driver::click(menu.cmdNext); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmMM& menu = openMenu(15);
        // Stays at -1 if the callback does not run, so a build that draws no random number fails
        // the check below and does not pass unnoticed.
        int formsDuringBuild = -1;
        // The random source is the way into the middle of a build: its callback runs when the
        // builder draws, sends the command to the menu and notes how many forms are loaded at that
        // moment.
        SetBuilderRandomSource(seededRandom(5, [&] {
            c.command(menu);
            formsDuringBuild = Forms.Count();
        }));
        next(kPretest);

        // The one form is the menu itself: the command has not closed it, and the question form is
        // not loaded yet.
        EXPECT_EQ(formsDuringBuild, 1);
        // No answer was queued, so an exit question raised by the command would be found here.
        EXPECT_TRUE(presenter.boxes().empty());
        EXPECT_FALSE(testState().gbExiting);
        EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
        EXPECT_EQ(Forms.Count(), 1);
        EXPECT_NE(LoadedForm<frmQuestions>(), nullptr);
        EXPECT_EQ(testState().giNumQuestions, 75);
        // The question form goes first and the databases are closed last, because openMenu writes
        // and opens the bank again in the next round.
        UnloadForm<frmQuestions>();
        destroyUnloaded();
        CloseDatabases();
    }
}

TEST_F(MainMenuTest, PretestThatCannotBeBuiltKeepsTheMenu)
{
    // 8 per category is below the 12 needed, so the build gives up with one message.
    openMenu(8);
    presenter.answer(vbOK);
    next(kPretest);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_TRUE(presenter.boxes()[0].text.contains("fewer than the 12 the pretest needs"));
    expectMenuStays(kPretest);
    // A failed build also has to put the mouse pointer back, since the menu remains in use.
    EXPECT_EQ(LoadedForm<frmMM>()->MousePointer(), vbDefault);
}

TEST_F(MainMenuTest, DebugPretestLength)
{
    writeBank(pretestBank(15));
    ASSERT_TRUE(OpenDatabases());
    // A positive whole number is taken with blanks around it ignored, so " 12 " gives 12. Empty
    // text, letters, zero, a negative number and a fraction fall back to the full 75.
    const struct {
        const char* typed;
        int expected;
    } cases[] = { { "10", 10 }, { " 12 ", 12 }, { "", 75 }, { "abc", 75 }, { "0", 75 },
        { "-3", 75 }, { "2.5", 75 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears away the question form of the round before; in the first round there is none.
        UnloadForm<frmQuestions>();
        // Set before the menu is shown, as the typed length is meant for debug mode.
        testState().gbDebug = true;
        ShowForm<frmMM>();
        LoadedForm<frmMM>()->txtNumberOfQs.setText(c.typed);
        next(kPretest);
        EXPECT_EQ(testState().giNumQuestions, c.expected);
        // One mark per question, without the blank slot 0 that the arrays of keys and answers
        // carry.
        EXPECT_EQ(testState().gsDebugMarks.size(), c.expected);
    }
}

TEST_F(MainMenuTest, ShiftClickOnPretestShowsTheDebugToolsInDebugModeOnly)
{
    for (bool debug : { false, true }) {
        SCOPED_TRACE(debug);
        testState().gbDebug = debug;
        frmMM& menu = openMenu(1);
        // The two presses that must do nothing come first: Shift on another option, and Ctrl with
        // Shift on option 0. If they came after the right press, a frame already visible would
        // hide what they did.
        driver::pressMouse(menu.optTestOptions(1), Qt::LeftButton, Qt::ShiftModifier);
        driver::pressMouse(
            menu.optTestOptions(0), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(menu.frameDebug.Visible());
        driver::pressMouse(menu.optTestOptions(0), Qt::LeftButton, Qt::ShiftModifier);
        // The right press shows the frame with debug on and leaves it hidden with debug off.
        EXPECT_EQ(menu.frameDebug.Visible(), debug);
        UnloadForm<frmMM>();
        CloseDatabases();
    }
}

TEST_F(MainMenuTest, BookmarkPasswordPrompt)
{
    // With no bookmark stored, Next gives a single message and does not ask for a password.
    openMenu(5);
    // No bookmark stored yet.
    presenter.answer(vbOK);
    next(kBookmark);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "No bookmarks currently exist.");
    expectMenuStays(kBookmark);

    // The session is filled by hand. Its arrays count from 1, so slot 0 is blank and three
    // questions need four elements; question 2 is left unanswered.
    TestState& s = testState();
    s.giNumQuestions = 3;
    s.giCurQuestion = 2;
    s.gsQuestionKeys = { "", "001001", "002003", "003002" };
    s.gsUserAnswers = { "", "4", "", "N2:7" };
    ASSERT_TRUE(SaveBookmark("Blue Moon"));
    // Empties the session, so the values checked at the end can come from nowhere but the stored
    // bookmark.
    ResetSession();

    // Letter case is ignored but a trailing blank counts: "BLUE moon" finds "Blue Moon" and "blue
    // moon " does not. Blank or cancelled input ends without a message. The matching row has to be
    // last, because it unloads the menu that next() uses.
    const struct {
        const char* typed;
        const char* message; // nullptr: no box
        bool resumed;
    } cases[] = {
        { "red sun", "No bookmarks match the password: 'red sun'.", false },
        { "   ", nullptr, false },
        { "", nullptr, false }, // cancelled
        { "blue moon ", "No bookmarks match the password: 'blue moon '.", false },
        { "BLUE moon", nullptr, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        presenter.clear();
        presenter.answerInput(c.typed);
        // A second answer is queued only where a message follows the password prompt.
        if (c.message)
            presenter.answer(vbOK);
        next(kBookmark);
        ASSERT_GE(presenter.boxes().size(), 1u);
        EXPECT_TRUE(presenter.boxes()[0].input);
        EXPECT_EQ(presenter.boxes()[0].text, "Please enter your bookmark password.");
        EXPECT_EQ(presenter.boxes()[0].title, "PRAVO-RN 5281 - Individual Version");
        if (c.message) {
            ASSERT_EQ(presenter.boxes().size(), 2u);
            EXPECT_EQ(presenter.boxes()[1].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(presenter.boxes().size(), 1u);
        }
        if (!c.resumed)
            expectMenuStays(kBookmark);
    }
    ASSERT_NE(LoadedForm<frmQuestions>(), nullptr);
    EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
    // s still refers to the shared state, which the resume has filled again.
    EXPECT_EQ(s.giTestMode, kBookmark);
    EXPECT_EQ(s.giNumQuestions, 3);
    EXPECT_EQ(s.giCurQuestion, 2);
    EXPECT_EQ(s.gsQuestionKeys, (TextArray { "", "001001", "002003", "003002" }));
    // The unanswered question 2 was saved from "" and comes back as "N".
    EXPECT_EQ(s.gsUserAnswers, (TextArray { "", "4", "N", "N2:7" }));
    // The session holds the password as typed this time, not in the spelling it was saved with.
    EXPECT_EQ(s.gsBookmarkPassword, "BLUE moon");
}

// A bookmark naming questions that left the bank resumes with the others, their answers and marks
// kept, at the saved question or the next one left, after one message saying how many were
// dropped; with none left it is deleted and its password is free again. The stored rows of a
// resumed bookmark stay as they were.
TEST_F(MainMenuTest, BookmarkResumesWithoutTheQuestionsGoneFromTheBank)
{
    // Eight questions of five categories; every fourth question of a category is an alternate
    // item, answered "N1:1" in the bank, the others "2".
    const TextArray keys
        = { "", "001001", "001004", "002001", "002002", "003002", "004004", "005001", "005003" };
    // Position 4 is unanswered here; in the array below it reads "N", the form in which the
    // bookmark returns it.
    const TextArray answers = { "", "2", "N1:1", "3", "", "N", "N1:2", "2", "4" };
    const TextArray stored = { "", "2", "N1:1", "3", "N", "N", "N1:2", "2", "4" };
    // The names follow the first three digits of the keys: 001 Man, 002 Saf, 003 Gro, 004 Pre, 005
    // Cop.
    const char* const needs[] = { "", "Man", "Man", "Saf", "Saf", "Gro", "Pre", "Cop", "Cop" };
    const struct {
        std::vector<int> gone; // positions whose question leaves the bank
        int savedAt;
        // Counted among the questions that are left. With 3 and 5 gone and 5 saved, the next one
        // left is 6, now fourth after 1, 2 and 4. With 8 gone and saved there is no later one, so
        // the last, 7, is used.
        int resumedAt; // 0: not resumed
        const char* message; // nullptr: no box
    } cases[] = {
        { {}, 5, 5, nullptr },
        { { 3, 5 }, 5, 4,
            "2 questions of this bookmarked test are no longer in the question bank and have been "
            "dropped from the test." },
        { { 8 }, 8, 7,
            "1 question of this bookmarked test is no longer in the question bank and has been "
            "dropped from the test." },
        { { 1, 2, 3, 4, 5, 6, 7, 8 }, 2, 0,
            "None of the questions of this bookmarked test is in the question bank any more. The "
            "bookmark has been deleted." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gone.size() << " gone");
        // The form of the previous case goes before the databases are closed and the bank is
        // written anew, so every case begins with the full set of questions.
        UnloadForm<frmQuestions>();
        destroyUnloaded();
        presenter.clear();
        CloseDatabases();
        writeBank(pretestBank(5));
        ASSERT_TRUE(OpenDatabases());
        TestState& s = testState();
        // Assigns into the shared object, so s stays bound to it while leftovers of the previous
        // case disappear.
        s = TestState {};
        s.giNumQuestions = 8;
        s.giCurQuestion = c.savedAt;
        s.gsQuestionKeys = keys;
        s.gsUserAnswers = answers;
        ASSERT_TRUE(SaveBookmark("Blue Moon"));
        // The questions are deleted after the bookmark is saved, as when the bank changes between
        // two sessions.
        for (int position : c.gone)
            gdbQuestions().Execute("DELETE FROM v1questions WHERE key = '"
                + keys[static_cast<std::size_t>(position)].toStdString() + "'");
        // Closing, opening and resetting make the resume begin as a new run of the program would,
        // with the reduced bank.
        CloseDatabases();
        ASSERT_TRUE(OpenDatabases());
        ResetSession();

        ShowForm<frmMM>();
        presenter.answerInput("blue moon");
        if (c.message)
            presenter.answer(vbOK);
        next(kBookmark);

        // The password prompt is the first box; a message about dropped questions makes it two.
        ASSERT_EQ(presenter.boxes().size(), c.message ? 2u : 1u);
        if (c.message) {
            EXPECT_EQ(presenter.boxes()[1].text, QString::fromUtf8(c.message));
            EXPECT_EQ(presenter.boxes()[1].style, vbInformation | vbOKOnly);
            EXPECT_EQ(presenter.boxes()[1].title, "PRAVO-RN 5281 - Individual Version");
        }
        if (c.resumedAt == 0) {
            expectMenuStays(kBookmark);
            EXPECT_FALSE(BookmarksExist());
            EXPECT_EQ(FindBookmark("Blue Moon"), 0) << "the password is free";
            continue;
        }
        ASSERT_NE(LoadedForm<frmQuestions>(), nullptr);
        EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
        // The expected arrays are built from the positions that stay, in their old order, behind
        // the blank slot 0. Dropping 3 and 5 leaves 1, 2, 4, 6, 7 and 8.
        TextArray keptKeys { "" };
        TextArray keptAnswers { "" };
        TextArray keptMarks { "" };
        TextArray keptNeeds { "" };
        for (int i = 1; i <= 8; ++i) {
            if (std::ranges::find(c.gone, i) != c.gone.end())
                continue;
            const auto at = static_cast<std::size_t>(i);
            keptKeys.push_back(keys[at]);
            keptAnswers.push_back(stored[at]);
            // Keys that end in 4 are the alternate items, so their correct answer is "N1:1".
            keptMarks.push_back(keys[at].endsWith(u'4') ? "N1:1" : "2");
            keptNeeds.push_back(QStringLiteral("Needs ") + needs[at]);
        }
        EXPECT_EQ(s.giNumQuestions, 8 - static_cast<int>(c.gone.size()));
        EXPECT_EQ(s.gsQuestionKeys, keptKeys);
        EXPECT_EQ(s.gsUserAnswers, keptAnswers);
        EXPECT_EQ(s.gsCorrectAnswers, keptMarks);
        EXPECT_EQ(s.gsQuestionNeeds, keptNeeds);
        EXPECT_EQ(s.giCurQuestion, c.resumedAt);
        EXPECT_EQ(s.giTestMode, kBookmark);
        const long id = FindBookmark("Blue Moon");
        ASSERT_NE(id, 0);
        Recordset rs;
        ASSERT_EQ(
            OpenTestRecordset(
                "SELECT BookmarkQuestion FROM BookmarkQuestions WHERE BookTestID = ?", rs, { id }),
            1);
        // The stored bookmark keeps its 8 rows even where the session resumed with 6 or 7
        // questions.
        EXPECT_EQ(rs.RecordCount(), 8);
    }
}

TEST_F(MainMenuTest, ReviewTestAndGlossaryOpenTheirForms)
{
    openMenu(1);
    next(kReview);
    EXPECT_NE(LoadedForm<frmSelectContent>(), nullptr);
    EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
    // Next has unloaded the menu, so it is shown again for the second option.
    UnloadForm<frmSelectContent>();
    ShowForm<frmMM>();
    // The glossary writes its definitions page into the program's "data" folder.
    std::filesystem::create_directories(folder() / "data");
    next(kGlossary);
    EXPECT_NE(LoadedForm<frmGlossary>(), nullptr);
    EXPECT_EQ(testState().giTestMode, kGlossary);
}

TEST_F(MainMenuTest, ExitAskedFromTheButtonAndTheCloseBox)
{
    frmMM& menu = openMenu(1);
    // Each exit question uses up one answer, so No is queued again before the close box is tried.
    presenter.answer(vbNo);
    driver::click(menu.cmdExit);
    presenter.answer(vbNo);
    static_cast<QWidget&>(menu).close();
    ASSERT_EQ(presenter.boxes().size(), 2u);
    // The second box came from the close box, which asks the same question as the button.
    EXPECT_EQ(presenter.boxes()[1].text, "           Are you sure you want to exit?");
    EXPECT_NE(LoadedForm<frmMM>(), nullptr);
    EXPECT_FALSE(testState().gbExiting);
    EXPECT_EQ(quitRequests, 0);

    presenter.answer(vbYes);
    driver::click(menu.cmdExit);
    EXPECT_TRUE(testState().gbExiting);
    EXPECT_EQ(Forms.Count(), 0);
    // Checked as at least one, so the test does not depend on how many steps of the exit ask the
    // program to quit.
    EXPECT_GE(quitRequests, 1);
}

TEST_F(MainMenuTest, CloseBoxAnsweredYesEndsTheProgram)
{
    frmMM& menu = openMenu(1);
    // Answered Yes, the close box must unload the last form and ask to quit, just as the Exit
    // button does.
    presenter.answer(vbYes);
    static_cast<QWidget&>(menu).close();
    EXPECT_EQ(Forms.Count(), 0);
    EXPECT_GE(quitRequests, 1);
}

TEST_F(MainMenuTest, ActivationRemovesTheAlternateItemPage)
{
    // The page has to exist before the menu is shown, because showing it is what activates the
    // form.
    std::ofstream(folder() / "temp.html") << "<html></html>";
    openMenu(1);
    EXPECT_FALSE(std::filesystem::exists(folder() / "temp.html"));
}

// The navigations an alternate item's page would start, fired by the fake control as the control
// fires them: a form the user submits moves on as Next does, once the control's event has
// returned; a URL carrying an answer goes nowhere; everything else goes through. Next shows itself
// by the warning it gives for the question left unanswered, answered No so that the form stays.
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/com/Bstr.h"
#include "platform/forms/Application.h"
#include "platform/forms/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velmora;
using namespace platform::forms;

namespace {

const QString kNextBox = QStringLiteral(
    "You have not answered this question. If you choose to continue, you will not be able to "
    "return to this question. Do you still wish to continue?  Click Yes to continue, No to "
    "answer this question.");
// NavUserHyperlink with NavFormSubmit: the user submitted the page's form.
constexpr int kSubmitted = 4160;

class NavigationTest : public QuestionFormTest {
protected:
    // Fires BeforeNavigate as the control does; true when a handler cancelled the navigation.
    static bool fire(frmQuestions& form, const QString& url, int flags)
    {
        const platform::com::Bstr text(url.toStdU16String());
        platform::com::VARIANT_BOOL cancel = platform::com::VARIANT_FALSE;
        EXPECT_EQ(script(form).FireBeforeNavigate(text.get(), flags, &cancel), platform::com::S_OK);
        return cancel != platform::com::VARIANT_FALSE;
    }

    // How often Next warned about the unanswered question, under the program's title.
    int nextRuns() const
    {
        return static_cast<int>(std::ranges::count_if(presenter.boxes(),
            [](const auto& box) { return box.text == kNextBox && box.title == AppTitle(); }));
    }

    frmQuestions& showFillIn()
    {
        openBank({ { "001001", kItemFillIn, "N2:40" } });
        startTest(kTest, { "001001" });
        return show();
    }
};

TEST_F(NavigationTest, ASubmittedFormMovesOnAfterTheEventAndAnAnswerInAUrlGoesNowhere)
{
    frmQuestions& form = showFillIn();
    const QString page = QStringLiteral("file:///program/temp.html");
    const struct {
        int flags;
        QString url;
        bool cancelled;
        bool next;
    } cases[] = {
        { kSubmitted, page + "?ANSWER1=5", true, true },
        { kSubmitted, page + "?1=On&3=On", true, true },
        { 8320, page, false, false },
        { 0, page + "?ANSWER=5", true, false },
        { 0, page + "?answer=5", true, false },
        { 4096, QStringLiteral("file:///program/other.html"), false, false },
        // Only exactly the flags of a submission move on: one with a cached target does not.
        { kSubmitted + 16, page + "?ANSWER=5", true, false },
        { kSubmitted + 16, page + "?ANSWER1=5", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.url.toStdString());
        presenter.clear();
        if (c.next)
            presenter.answer(vbNo);
        takeControlLog(form);

        EXPECT_EQ(fire(form, c.url, c.flags), c.cancelled);
        EXPECT_EQ(nextRuns(), 0) << "Next never runs inside the control's event";
        const std::vector<std::string> log = takeControlLog(form);
        EXPECT_EQ(std::ranges::count_if(
                      log, [](const std::string& line) { return line.starts_with("page "); }),
            c.cancelled ? 0 : 1);

        DoEvents();
        EXPECT_EQ(nextRuns(), c.next ? 1 : 0);
        EXPECT_EQ(presenter.boxes().size(), c.next ? 1u : 0u);
        EXPECT_TRUE(form.IsLoaded());
    }
}

// Submissions that come before Next has run move on once; a later one moves on again.
TEST_F(NavigationTest, SubmissionsBeforeNextHasRunMoveOnOnce)
{
    frmQuestions& form = showFillIn();
    const QString url = QStringLiteral("file:///program/temp.html?ANSWER1=5");
    presenter.answer(vbNo);
    EXPECT_TRUE(fire(form, url, kSubmitted));
    EXPECT_TRUE(fire(form, url, kSubmitted));
    DoEvents();
    DoEvents();
    EXPECT_EQ(nextRuns(), 1);

    presenter.answer(vbNo);
    EXPECT_TRUE(fire(form, url, kSubmitted));
    DoEvents();
    EXPECT_EQ(nextRuns(), 2);
}

// Enter in the fill-in input: what the page sends is judged and stored, and the next question
// shown.
TEST_F(NavigationTest, ASubmittedFillInIsStoredAndTheNextQuestionShown)
{
    const struct {
        const char* sent;
        const char* stored;
    } cases[] = { { "ANSWER1=5+ml", "N2:5 ml" }, { "ANSWER1=+0.40+", "N2:.40" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        openBank(
            { { "001001", kItemFillIn, "N2:.40" }, { "001002", "Which finding comes first?" } });
        startTest(kTest, { "001001", "001002" });
        frmQuestions& form = show();
        scriptForm(form, QString::fromLatin1(c.sent));
        EXPECT_TRUE(
            fire(form, QStringLiteral("file:///program/temp.html?") + QString::fromLatin1(c.sent),
                kSubmitted));
        DoEvents();
        EXPECT_EQ(testState().gsUserAnswers[1], QString::fromLatin1(c.stored));
        EXPECT_EQ(testState().giCurQuestion, 2);
        EXPECT_EQ(form.lblQuestCount.Caption(), "Question 2 of 2");
        EXPECT_TRUE(form.txtQuestion.Visible());
        EXPECT_FALSE(form.QuillonQuestion.Visible());
        EXPECT_TRUE(presenter.boxes().empty());
        close();
    }
}

// A form unloaded after the submission, whether or not it has been destroyed yet, runs nothing.
TEST_F(NavigationTest, NextDoesNotRunOnceTheFormHasBeenUnloaded)
{
    for (const bool destroyed : { false, true }) {
        SCOPED_TRACE(destroyed ? "destroyed" : "unloaded");
        frmQuestions& form = showFillIn();
        EXPECT_TRUE(fire(form, QStringLiteral("file:///program/temp.html?ANSWER1=5"), kSubmitted));
        form.Unload();
        ASSERT_FALSE(form.IsLoaded());
        if (destroyed)
            destroyUnloaded();
        DoEvents();
        EXPECT_EQ(nextRuns(), 0);
        EXPECT_TRUE(presenter.boxes().empty());
        destroyUnloaded();
        App.resetAfterEnd();
    }
}

} // namespace

// The question form's Bookmark button: a password no bookmark has yet (compared without regard to
// case) saves the test and leaves for the main menu; no password, one in use, or a save the
// database refuses leaves the test as it was.
#include "app/core/BookmarkStore.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// Three items let a bookmark hold an answered question, the current one and one not yet reached.
const std::vector<BankItem> kItems = { { "001001", "Which sign comes first?" },
    { "001002", "Which finding does the nurse report?" },
    { "001003", "Which action is a priority?" } };

TEST_F(QuestionFormTest, BookmarkingATest)
{
    // The condition on BookTestID lets the first bookmark, "alpha", be saved during setup and
    // refuses the next one. The abort text is looked for in the error box below.
    const std::string refusing = userSchemaWith(
        "CREATE TRIGGER refuse BEFORE INSERT ON BookmarkQuestions WHEN NEW.BookTestID > 1 "
        "BEGIN SELECT RAISE(ABORT, 'refused by rule'); END;");
    enum Outcome { Nothing, NotUnique, Saved, SaveFails };
    // Blanks alone count as no password, yet " alpha" differs from "alpha", so a leading blank is
    // significant. The rows with quotes would break a query, or match "alpha", if the password
    // were pasted into its text.
    const struct {
        const char* typed; // null: Cancel
        bool refusing;
        Outcome outcome;
    } cases[] = {
        { nullptr, false, Nothing },
        { "", false, Nothing },
        { "   ", false, Nothing },
        { "alpha", false, NotUnique },
        { "ALPHA", false, NotUnique },
        { "it's", false, Saved },
        { "' OR ''='", false, Saved },
        { " alpha", false, Saved },
        { "beta", true, SaveFails },
    };
    for (const auto& c : cases) {
        const QString typed = c.typed ? QString::fromLatin1(c.typed) : QString();
        SCOPED_TRACE(c.typed ? c.typed : "Cancel");
        openBank(kItems, {}, c.refusing ? refusing.c_str() : nullptr);
        startTest(kTest, { "001001", "001002", "001003" });
        // "alpha" must be in the bank before the form asks, or the two NotUnique rows would have
        // nothing to collide with.
        ASSERT_TRUE(SaveBookmark(QStringLiteral("alpha")));
        startTest(kTest, { "001001", "001002", "001003" });
        frmQuestions& form = show();
        // Choosing index 0 stores "1" and Next moves to question 2, the state a saved bookmark has
        // to bring back.
        form.optAnswer(0).setValue(true);
        driver::click(form.cmdNext);
        // A copy, not a reference, so later changes to the shared state cannot alter what is
        // compared.
        const TestState before = testState();
        ASSERT_TRUE(form.cmdBookmark.Visible() && form.cmdBookmark.Enabled());

        // Replies are queued before the click because the boxes open while it is handled; a second
        // one is needed only where a message follows the prompt.
        presenter.answerInput(typed);
        if (c.outcome == NotUnique || c.outcome == SaveFails)
            presenter.answer(vbOK);
        driver::click(form.cmdBookmark);
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        ASSERT_FALSE(presenter.boxes().empty());
        EXPECT_TRUE(presenter.boxes()[0].input);
        EXPECT_EQ(presenter.boxes()[0].text, "Please enter a password for this test.");
        EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        EXPECT_EQ(presenter.boxes()[0].defaultText, "");
        EXPECT_EQ(presenter.boxes().size(), c.outcome == Nothing || c.outcome == Saved ? 1u : 2u);
        if (c.outcome == NotUnique) {
            EXPECT_EQ(presenter.boxes()[1].text,
                typed + QStringLiteral(" is not unique.  Please use a different password."));
            EXPECT_EQ(presenter.boxes()[1].style, vbInformation);
        }
        if (c.outcome == SaveFails) {
            EXPECT_TRUE(presenter.boxes()[1].text.contains("refused by rule"));
        }
        // Emptied for every outcome, so that index 0 is the prompt again in the next row.
        presenter.clear();

        if (c.outcome == Saved) {
            // From here on this branch leaves the form reference alone, since its form has been
            // unloaded.
            destroyUnloaded();
            EXPECT_EQ(LoadedForm<frmQuestions>(), nullptr);
            EXPECT_NE(LoadedForm<frmMM>(), nullptr);
            EXPECT_EQ(testState().giNumQuestions, 0) << "the test state is reset";
            // LoadBookmark takes no argument and works from this id, so it is set first; 0 means
            // no bookmark was found.
            testState().glBookmarkTestID = FindBookmark(typed);
            ASSERT_NE(testState().glBookmarkTestID, 0);
            ASSERT_TRUE(LoadBookmark());
            EXPECT_EQ(testState().giCurQuestion, 2);
            // Entry 0 is unused, question 1 keeps its "1", and both unanswered questions come back
            // as "N".
            EXPECT_EQ(testState().gsUserAnswers, TextArray({ "", "1", "N", "N" }));
            UnloadForm<frmMM>();
            destroyUnloaded();
            continue;
        }
        // The same address shows that the form stayed loaded rather than being replaced.
        ASSERT_EQ(LoadedForm<frmQuestions>(), &form);
        EXPECT_EQ(testState().giCurQuestion, before.giCurQuestion);
        EXPECT_EQ(testState().gsUserAnswers, before.gsUserAnswers);
        EXPECT_EQ(testState().giTestMode, kTest);
        // Matters for the refused save: no bookmark may be found under its password afterwards.
        EXPECT_EQ(FindBookmark(QStringLiteral("beta")), 0);
        close();
    }
}

} // namespace

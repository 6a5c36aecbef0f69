#include "app/core/BookmarkStore.h"
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/tests/BankFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Constants.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
using platform::dao::Recordset;

namespace {

class BookmarkStoreTest : public BankTest {
protected:
    // A test of the first n questions of chapter 001, answers "1", blank, " ", "N1:2", ...
    void makeTest(int n, int position)
    {
        TestState& s = testState();
        s.giNumQuestions = n;
        s.giCurQuestion = position;
        ReDim(s.gsQuestionKeys, n);
        ReDim(s.gsUserAnswers, n);
        const QString answers[] = { "1", "", " ", "N1:2" };
        for (int i = 1; i <= n; ++i) {
            s.gsQuestionKeys[i] = QStringLiteral("001%1").arg(i, 3, 10, QChar(u'0'));
            s.gsUserAnswers[i] = answers[(i - 1) % 4];
        }
    }

    long rows(const char* table)
    {
        Recordset rs;
        EXPECT_EQ(OpenTestRecordset(QStringLiteral("select * from %1").arg(table), rs), 1);
        return rs.RecordCount();
    }
};

} // namespace

TEST_F(BookmarkStoreTest, RoundTrip)
{
    openBank(pretestBank(12));
    EXPECT_FALSE(BookmarksExist());
    makeTest(6, 4);
    const QString password = "O'Hara's test ";
    ASSERT_TRUE(SaveBookmark(password));
    EXPECT_TRUE(BookmarksExist());
    EXPECT_EQ(rows("BookmarkInfo"), 1);
    EXPECT_EQ(rows("BookmarkQuestions"), 6);
    const TextArray savedAnswers = { "", "1", "N", "N", "N1:2", "1", "N" };
    EXPECT_EQ(testState().gsUserAnswers, savedAnswers)
        << "unanswered questions hold N after saving";
    const TextArray keys = testState().gsQuestionKeys;

    // Found without regard to case, and only with the trailing blank as typed.
    EXPECT_EQ(FindBookmark("o'hara's TEST"), 0);
    const long id = FindBookmark("o'hara's TEST ");
    ASSERT_NE(id, 0);
    EXPECT_EQ(FindBookmark("nobody"), 0);

    ResetSession();
    testState().glBookmarkTestID = id;
    ASSERT_TRUE(LoadBookmark());
    const TestState& s = testState();
    EXPECT_EQ(s.giNumQuestions, 6);
    EXPECT_EQ(s.giCurQuestion, 4);
    EXPECT_EQ(s.gsQuestionKeys, keys);
    EXPECT_EQ(s.gsUserAnswers, savedAnswers);
    EXPECT_EQ(s.gsCorrectAnswers[1], "2");
    EXPECT_EQ(s.gsCorrectAnswers[4], "N1:1");
    EXPECT_EQ(s.gsQuestionNeeds[2], "Needs Man");
    EXPECT_EQ(s.gsQuestionProcess[2], "Step Pla");
    EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(BookmarkStoreTest, SaveFailingHalfwayLeavesNoRows)
{
    const char* const refusingSchema = R"(
CREATE TABLE BookmarkInfo (BookmarkTestID INTEGER PRIMARY KEY AUTOINCREMENT,
  BookmarkNumQuestions INTEGER NOT NULL, BookmarkCurQuestion INTEGER NOT NULL,
  BookmarkPassword TEXT NOT NULL COLLATE NOCASE);
CREATE TABLE BookmarkQuestions (BookmarkQuestionID INTEGER PRIMARY KEY AUTOINCREMENT,
  BookmarkQuestion TEXT NOT NULL COLLATE NOCASE,
  BookmarkUserAnswer TEXT NOT NULL CHECK (BookmarkUserAnswer <> 'N1:2'), BookTestID INTEGER NOT NULL);
)";
    openBank(pretestBank(12), refusingSchema);
    makeTest(6, 2);
    const TextArray before = testState().gsUserAnswers;
    presenter.answer(vbOK);
    EXPECT_FALSE(SaveBookmark("pw"));
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_TRUE(presenter.boxes()[0].text.startsWith("Error: "))
        << presenter.boxes()[0].text.toStdString();
    EXPECT_EQ(rows("BookmarkInfo"), 0);
    EXPECT_EQ(rows("BookmarkQuestions"), 0);
    EXPECT_EQ(gdbTest().TransactionLevel(), 0);
    EXPECT_EQ(testState().gsUserAnswers, before) << "the test in progress is kept as it was";
}

TEST_F(BookmarkStoreTest, BookmarkWithAQuestionGoneFailsAndStays)
{
    openBank(pretestBank(12));
    makeTest(5, 3);
    ASSERT_TRUE(SaveBookmark("pw"));
    gdbQuestions().Execute("DELETE FROM v1questions WHERE key = '001003'");
    CloseDatabases();
    ASSERT_TRUE(OpenDatabases());

    ResetSession();
    testState().glBookmarkTestID = FindBookmark("pw");
    presenter.answer(vbOK);
    EXPECT_FALSE(LoadBookmark());
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_TRUE(presenter.boxes()[0].text.contains("cannot be restored"));
    EXPECT_EQ(testState().giNumQuestions, 0);
    EXPECT_EQ(UBound(testState().gsQuestionKeys), 0);
    EXPECT_EQ(rows("BookmarkInfo"), 1) << "the bookmark stays";
}

TEST_F(BookmarkStoreTest, BookmarkWithExtraRowsFailsToLoad)
{
    openBank(pretestBank(12));
    makeTest(3, 1);
    ASSERT_TRUE(SaveBookmark("pw"));
    const long id = FindBookmark("pw");
    ExecuteOnTestDb(
        "INSERT INTO BookmarkQuestions (BookmarkQuestion,BookmarkUserAnswer,BookTestID) "
        "VALUES ('002001','N',?)",
        { id });
    testState().glBookmarkTestID = id;
    presenter.answer(vbOK);
    EXPECT_FALSE(LoadBookmark());
    EXPECT_EQ(presenter.boxes().size(), 1u);
}

TEST_F(BookmarkStoreTest, LookupsLeaveTheEntryWithoutARow)
{
    openBank(pretestBank(2, 1));
    TestState& s = testState();
    ReDim(s.gsQuestionKeys, 1);
    ReDim(s.gsQuestionNeeds, 1);
    ReDim(s.gsQuestionProcess, 1);
    s.gsQuestionKeys[1] = "029001";
    s.gsQuestionNeeds[1] = "kept";
    s.giCurQuestion = 1;
    LookupNeeds();
    LookupProcess();
    EXPECT_EQ(s.gsQuestionNeeds[1], "kept");
    EXPECT_EQ(s.gsQuestionProcess[1], "Step Ass");
}

TEST_F(BookmarkStoreTest, PasswordOfBlanksSavesNothing)
{
    openBank(pretestBank(12));
    makeTest(3, 1);
    EXPECT_FALSE(SaveBookmark("   "));
    EXPECT_FALSE(SaveBookmark(""));
    EXPECT_EQ(rows("BookmarkInfo"), 0);
    EXPECT_FALSE(BookmarksExist());
}

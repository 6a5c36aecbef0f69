#include "app/core/BookmarkStore.h"
#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/tests/BankFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Constants.h"

#include <filesystem>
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

    // A bank written afresh with that user schema, and opened.
    void openFreshBank(const std::string& userSchema)
    {
        CloseDatabases();
        std::filesystem::remove(dir() / "pravo5281.mdb");
        std::filesystem::remove(dir() / "prvoTest.mdb");
        openBank(pretestBank(12), userSchema.c_str());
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

namespace {

// Deleting a bookmark's information row while question rows of it remain is refused, so that the
// order of the deletions shows.
const std::string kQuestionsFirst = R"(
CREATE TRIGGER questions_first BEFORE DELETE ON BookmarkInfo
WHEN EXISTS (SELECT 1 FROM BookmarkQuestions WHERE BookTestID = OLD.BookmarkTestID)
BEGIN SELECT RAISE(ABORT, 'question rows remain'); END;
)";

// A rule refusing a change: ABORT fails the statement alone; ROLLBACK has the engine end the
// whole transaction itself, the callers' levels included.
std::string refusing(
    const char* resolution, const char* event, const char* table, const char* when = "1")
{
    return std::string("CREATE TRIGGER refuse BEFORE ") + event + " ON " + table + " WHEN " + when
        + " BEGIN SELECT RAISE(" + resolution + ", 'refused by rule'); END;";
}

// The stored answers of the bookmark under password, in test order.
std::vector<QString> storedAnswers(const QString& password)
{
    Recordset rs;
    EXPECT_EQ(OpenTestRecordset("SELECT BookmarkUserAnswer FROM BookmarkQuestions, BookmarkInfo "
                                "WHERE BookTestID = BookmarkTestID AND BookmarkPassword = ? "
                                "ORDER BY BookmarkQuestionID",
                  rs, { password.toStdString() }),
        1);
    std::vector<QString> answers;
    for (; !rs.Eof(); rs.MoveNext())
        answers.push_back(QString::fromStdString(rs.Fields("BookmarkUserAnswer").text()));
    return answers;
}

} // namespace

// Passwords compare without regard to case and only ever as parameters; a bookmark's question rows
// go before its information row; other bookmarks stay.
TEST_F(BookmarkStoreTest, DeleteRemovesTheBookmarkOfThePasswordOnly)
{
    openBank(pretestBank(12), userSchemaWith(kQuestionsFirst).c_str());
    makeTest(3, 1);
    ASSERT_TRUE(SaveBookmark("alpha"));
    makeTest(2, 1);
    ASSERT_TRUE(SaveBookmark("beta"));
    const struct {
        const char* password;
        long info;
        long questions;
    } cases[] = {
        { "nobody", 2, 5 },
        { "' OR ''='", 2, 5 },
        { "alpha ", 2, 5 },
        { "ALPHA", 1, 2 },
        { "alpha", 1, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_TRUE(DeleteBookmark(c.password));
        EXPECT_EQ(rows("BookmarkInfo"), c.info);
        EXPECT_EQ(rows("BookmarkQuestions"), c.questions);
        EXPECT_NE(FindBookmark("beta"), 0);
    }
    EXPECT_EQ(storedAnswers("beta").size(), 2u);
    EXPECT_TRUE(presenter.boxes().empty());
    EXPECT_EQ(gdbTest().TransactionLevel(), 0);
}

// A deletion the database refuses deletes nothing and shows the database's own error, also when
// the engine has already rolled the transaction back.
TEST_F(BookmarkStoreTest, DeleteThatFailsDeletesNothing)
{
    for (const char* resolution : { "ABORT", "ROLLBACK" }) {
        SCOPED_TRACE(resolution);
        presenter.clear();
        openFreshBank(userSchemaWith(refusing(resolution, "DELETE", "BookmarkInfo")));
        makeTest(3, 1);
        ASSERT_TRUE(SaveBookmark("alpha"));
        presenter.answer(vbOK);
        EXPECT_FALSE(DeleteBookmark("alpha"));
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_TRUE(presenter.boxes()[0].text.startsWith("Error: "));
        EXPECT_TRUE(presenter.boxes()[0].text.contains("refused by rule"))
            << presenter.boxes()[0].text.toStdString();
        EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        EXPECT_EQ(rows("BookmarkInfo"), 1);
        EXPECT_EQ(rows("BookmarkQuestions"), 3);
        EXPECT_EQ(gdbTest().TransactionLevel(), 0);
    }
}

// Replacing deletes the old bookmark and saves the test in one transaction: a save the database
// refuses (a question answered "4") brings the old bookmark back and leaves the test state as it
// was, with the database's own error shown; the level of a transaction around it is kept.
TEST_F(BookmarkStoreTest, ReplaceKeepsTheOldBookmarkWhenTheSaveFails)
{
    const struct {
        const char* resolution; // of the rule refusing the answer "4"; none: no rule
        bool replaced;
    } cases[] = { { nullptr, true }, { "ABORT", false }, { "ROLLBACK", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution ? c.resolution : "no rule");
        presenter.clear();
        const std::string rule = c.resolution
            ? refusing(c.resolution, "INSERT", "BookmarkQuestions", "NEW.BookmarkUserAnswer = '4'")
            : std::string();
        openFreshBank(userSchemaWith(rule));
        makeTest(3, 1);
        ASSERT_TRUE(SaveBookmark("other"));
        ASSERT_TRUE(SaveBookmark("alpha"));
        const std::vector<QString> old = storedAnswers("alpha");

        makeTest(5, 4);
        testState().gsUserAnswers[3] = "4";
        const TextArray before = testState().gsUserAnswers;
        if (!c.replaced)
            presenter.answer(vbOK);
        EXPECT_EQ(ReplaceBookmark("Alpha"), c.replaced);

        EXPECT_EQ(gdbTest().TransactionLevel(), 0);
        EXPECT_EQ(rows("BookmarkInfo"), 2);
        EXPECT_EQ(storedAnswers("other"), old);
        if (c.replaced) {
            EXPECT_EQ(storedAnswers("alpha"), std::vector<QString>({ "1", "N", "4", "N1:2", "1" }));
            EXPECT_TRUE(presenter.boxes().empty());
            continue;
        }
        EXPECT_EQ(storedAnswers("alpha"), old);
        EXPECT_EQ(testState().gsUserAnswers, before);
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_TRUE(presenter.boxes()[0].text.contains("refused by rule"))
            << presenter.boxes()[0].text.toStdString();

        // Inside a transaction of the caller's, a refused save ends only its own levels.
        gdbTest().BeginTrans();
        ExecuteOnTestDb("INSERT INTO BookmarkInfo (BookmarkNumQuestions,BookmarkCurQuestion,"
                        "BookmarkPassword) VALUES (1,1,'caller')");
        presenter.answer(vbOK);
        EXPECT_FALSE(SaveBookmark("beta"));
        if (std::string(c.resolution) == "ABORT") {
            EXPECT_EQ(gdbTest().TransactionLevel(), 1);
            gdbTest().CommitTrans();
            EXPECT_NE(FindBookmark("caller"), 0) << "the caller's work stays";
        }
        RollbackTo(gdbTest(), 0);
        EXPECT_EQ(gdbTest().TransactionLevel(), 0);
        EXPECT_EQ(FindBookmark("beta"), 0);
    }
}

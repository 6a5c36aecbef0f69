/*
 * Checks how two database files are opened, queried and written to, using small banks that the
 * fixture puts in a folder. Failures come out in two ways, and the tests hold them apart: opening
 * and querying report through a message box and a return value, while a failing statement throws.
 * Answers to boxes are queued on the presenter before the call that shows them, and the boxes are
 * read back from it afterwards.
 */
#include "app/core/Databases.h"
#include "app/core/tests/BankFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/base/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Constants.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
using platform::dao::Recordset;

class DatabasesTest : public BankTest { };

TEST_F(DatabasesTest, EitherMissingFileGivesOneConnectingBox)
{
    for (const char* missing : { "pravo5281.mdb", "prvoTest.mdb" }) {
        SCOPED_TRACE(missing);
        // Both files are written anew on each pass, so exactly one is missing after the removal
        // below.
        writeDatabases(pretestBank(1));
        std::filesystem::remove(dir() / missing);
        presenter.clear();
        presenter.answer(vbOK);
        EXPECT_FALSE(OpenDatabases());
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].title, "Connecting to database");
        EXPECT_TRUE(presenter.boxes()[0].text.startsWith("Error: 3024, "))
            << presenter.boxes()[0].text.toStdString();
        EXPECT_EQ(presenter.boxes()[0].style, platform::forms::vbInformation);
        // Closed although opening failed, since the file that was present could have been opened
        // before the pass removes both.
        CloseDatabases();
        std::filesystem::remove(dir() / "pravo5281.mdb");
        std::filesystem::remove(dir() / "prvoTest.mdb");
    }
}

TEST_F(DatabasesTest, PathsAndAttachment)
{
    openBank(pretestBank(1));
    EXPECT_EQ(gsQuestionDbPath(), QString::fromStdString((dir() / "pravo5281.mdb").string()));
    EXPECT_EQ(gsTestDbPath(), QString::fromStdString((dir() / "prvoTest.mdb").string()));
    Recordset rs;
    // The table is qualified with the question file's name but read through the test database, so
    // a row here proves the attachment.
    ASSERT_EQ(
        OpenTestRecordset("select key from pravo5281.v1questions where key = '001001'", rs), 1);
    EXPECT_FALSE(rs.Eof());
    EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(DatabasesTest, QueryErrorGivesOneQueryingBoxAndZero)
{
    openBank(pretestBank(1));
    Recordset rs;
    // One answer for each of the two failing queries below.
    presenter.answer(vbOK);
    presenter.answer(vbOK);
    EXPECT_EQ(OpenQuestionRecordset("select NoSuchField from v1questions", rs), 0);
    EXPECT_FALSE(rs.IsOpen()) << "the record set is unchanged";
    EXPECT_EQ(OpenTestRecordset("select * from NoSuchTable", rs), 0);
    ASSERT_EQ(presenter.boxes().size(), 2u);
    for (const auto& box : presenter.boxes()) {
        EXPECT_EQ(box.title, "Querying database");
        EXPECT_TRUE(box.text.startsWith("Error: ")) << box.text.toStdString();
    }
}

TEST_F(DatabasesTest, EmptyResultIsNoError)
{
    openBank(pretestBank(1));
    Recordset rs;
    // The result 1 says that the query ran, not that it found rows; emptiness shows only in Eof.
    EXPECT_EQ(
        OpenQuestionRecordset("select key from v1questions where key = ?", rs, { "999999" }), 1);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(DatabasesTest, FailingStatementIsRolledBackAndTheNextWorks)
{
    openBank(pretestBank(1));
    EXPECT_THROW(ExecuteOnTestDb("INSERT INTO BookmarkInfo (BookmarkNumQuestions) VALUES (1)"),
        platform::base::Error);
    // Level 0 means that the throw left no transaction open, which the next statement would
    // otherwise run inside.
    EXPECT_EQ(gdbTest().TransactionLevel(), 0);
    EXPECT_TRUE(
        ExecuteOnTestDb("INSERT INTO BookmarkInfo (BookmarkNumQuestions,BookmarkCurQuestion,"
                        "BookmarkPassword) VALUES (?,?,?)",
            { 3, 1, "pw" }));
    Recordset rs;
    ASSERT_EQ(OpenTestRecordset("select * from BookmarkInfo", rs), 1);
    // One row, not two: the failed insert left nothing behind.
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(presenter.boxes().empty());
}

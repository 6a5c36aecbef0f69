// Opening, creating, attaching, executing and transactions, on real keyed files.
#include "platform/dao/Database.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/testing/TestDatabaseBuilder.h"
#include "platform/dao/tests/ErrorNumber.h"
#include "testsupport/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace platform::dao;
using platform::dao::testing::TableRows;
using platform::dao::testing::TestDatabaseBuilder;

namespace {

// The tests lean on these constraints: the password is unique without regard to case, so "First"
// collides with "first", and BookTestID has no default, so an insert that leaves it out fails. In
// a new file the automatic ids start at 1.
const char* const UserSchema = R"sql(
CREATE TABLE BookmarkInfo (BookmarkTestID INTEGER PRIMARY KEY AUTOINCREMENT,
                           BookmarkNumQuestions INTEGER, BookmarkCurQuestion INTEGER,
                           BookmarkPassword TEXT COLLATE NOCASE UNIQUE);
CREATE TABLE BookmarkQuestions (BookmarkQuestionID INTEGER PRIMARY KEY AUTOINCREMENT,
                                BookmarkQuestion TEXT COLLATE NOCASE, BookmarkUserAnswer TEXT,
                                BookTestID INTEGER NOT NULL);
)sql";

// The attached database is read through the view, not the table, so the join test also shows that
// a view resolves inside an attached file.
const char* const QuestionSchema = R"sql(
CREATE TABLE questions (key TEXT COLLATE NOCASE PRIMARY KEY, AnswerChar TEXT);
CREATE VIEW v1questions AS SELECT key, AnswerChar FROM questions;
)sql";

// Holds the default password of TestDatabaseBuilder; the two must change together, or the files
// built with the default no longer open.
const std::string Connect = "MS Access;PWD=KORVASTEL";

class DatabaseTest : public testsupport::TempDirTest {
protected:
    std::string path(const std::string& name) const { return (dir() / name).string(); }

    // Builds the file and opens it again, so the test works on what reached the disk. Call it once
    // per test: the file name is fixed and Create refuses a file that exists.
    Database userDatabase()
    {
        TestDatabaseBuilder builder(dir().string());
        return Database::Open(builder.build("prvoTest.mdb", UserSchema), Connect);
    }

    // The table name is joined into the statement because a parameter can stand for a value but
    // not for a name. Pass only fixed names from the tests.
    static long count(Database& db, const std::string& table)
    {
        return static_cast<long>(
            db.OpenRecordset("SELECT count(*) FROM " + table).Fields(0).toInteger());
    }

    // Leaves BookmarkTestID out so that the engine numbers the row. Two calls in one database need
    // passwords that differ by more than case.
    static void insertBookmark(Database& db, const std::string& password)
    {
        db.Execute(
            "INSERT INTO BookmarkInfo (BookmarkNumQuestions,BookmarkCurQuestion,BookmarkPassword) "
            "VALUES (5,1,?)",
            { password });
    }
};

// Runs each connect text against a file and compares the error number. The password holds both
// kinds of quote, so it must survive being passed to the engine as a key.
TEST_F(DatabaseTest, OpenFailsClearlyAndNeverCreatesAFile)
{
    TestDatabaseBuilder builder(dir().string(), "KOR'VAS\"TEL");
    const std::string keyed = builder.build("keyed.mdb", UserSchema);
    // These bytes are no database at all, yet the expected error is the one for a wrong password:
    // a keyed file with the wrong key is just as unreadable. The file of no bytes is told apart
    // and has its own error.
    const std::string text = writeFile("notes.mdb", std::string(4096, 'x')).string();
    const std::string empty = writeFile("empty.mdb", "").string();

    // A number of 0 expects the file to open without an error. The wrong password is the right one
    // cut off at its double quote, so losing what follows a quote would be noticed. The last two
    // rows show that the type may be left out and that names are read without regard to case or
    // surrounding blanks.
    struct Case {
        const char* name;
        std::string path;
        std::string connect;
        long number;
    } cases[] = {
        { "right password holding quotes", keyed, builder.connect(), 0 },
        { "wrong password", keyed, "MS Access;PWD=KOR'VAS", DaoError::NotValidPassword },
        { "password left out", keyed, "MS Access;", DaoError::NotValidPassword },
        { "missing file", path("missing.mdb"), Connect, DaoError::FileNotFound },
        { "a folder", dir().string(), Connect, DaoError::FileNotFound },
        { "not a database", text, Connect, DaoError::NotValidPassword },
        { "file of no bytes", empty, Connect, DaoError::UnrecognizedFormat },
        { "other connect type", keyed, "Excel 8.0;PWD=KOR'VAS\"TEL", DaoError::UnknownConnectType },
        { "connect without type", keyed, ";pwd=KOR'VAS\"TEL", 0 },
        { "blanks around names", keyed, " MS Access ; PWD =KOR'VAS\"TEL", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorNumber([&] { Database::Open(c.path, c.connect); }), c.number);
    }
    // SQLite creates a missing file by default when it opens one, so the error number alone would
    // not prove that nothing was left behind.
    EXPECT_FALSE(std::filesystem::exists(path("missing.mdb")));
}

TEST_F(DatabaseTest, CreatedFilesAreEncrypted)
{
    TestDatabaseBuilder builder(dir().string());
    const std::string keyed = builder.build("keyed.mdb", UserSchema);
    std::ifstream in(keyed, std::ios::binary);
    std::string header(16, '\0');
    in.read(header.data(), 16);
    // An unencrypted SQLite file starts with these 16 bytes. The length is given because the last
    // one is a zero byte, which a plain literal conversion would drop.
    EXPECT_NE(header, std::string("SQLite format 3\0", 16));

    // A file made without a password opens without one, and not with one.
    Database::Create(path("plain.mdb"), "MS Access;", "CREATE TABLE t (a);").Close();
    EXPECT_EQ(errorNumber([&] { Database::Open(path("plain.mdb"), ""); }), 0);
    EXPECT_EQ(errorNumber([&] { Database::Open(path("plain.mdb"), Connect); }),
        DaoError::NotValidPassword);
}

// Create may remove only a file it made itself: the first part checks that a foreign file keeps
// its content, the later ones that a failed script leaves no file.
TEST_F(DatabaseTest, CreateRefusesAnExistingFileAndRemovesAFailedOne)
{
    const std::string existing = writeFile("existing.mdb", "keep me").string();
    EXPECT_EQ(errorNumber([&] { Database::Create(existing, Connect, UserSchema); }),
        DaoError::DatabaseExists);
    std::ifstream in(existing);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep me");

    // The first statement is valid and the second is not, so the failure comes after part of the
    // schema has been run.
    EXPECT_EQ(errorNumber([&] {
        Database::Create(path("bad.mdb"), Connect, "CREATE TABLE t (a); nonsense;");
    }),
        DaoError::SyntaxError);
    EXPECT_FALSE(std::filesystem::exists(path("bad.mdb")));

    // Each statement here is valid, but the script ends with its transaction still open, which is
    // refused as an error of its own.
    EXPECT_EQ(errorNumber([&] {
        Database::Create(path("open.mdb"), Connect, "BEGIN; CREATE TABLE t (a);");
    }),
        DaoError::InvalidOperation);
    EXPECT_FALSE(std::filesystem::exists(path("open.mdb")));

    EXPECT_EQ(errorNumber([&] { Database::Create(path("no/such/folder.mdb"), Connect, ""); }),
        DaoError::InvalidPath);

    // An empty script still leaves a database that opens.
    Database::Create(path("empty.mdb"), Connect, "").Close();
    EXPECT_EQ(errorNumber([&] { Database::Open(path("empty.mdb"), Connect); }), 0);
}

TEST_F(DatabaseTest, ExecuteGivesChangedRowsAndTheInsertedId)
{
    Database db = userDatabase();
    insertBookmark(db, "first");
    insertBookmark(db, "second");
    // The two rows before took ids 1 and 2, so this one must report 3.
    ExecuteResult third = db.Execute(
        "INSERT INTO BookmarkInfo (BookmarkNumQuestions,BookmarkCurQuestion,BookmarkPassword) "
        "VALUES (75,3,'third')");
    EXPECT_EQ(third.recordsAffected, 1);
    EXPECT_EQ(third.lastInsertId, 3);
    // The stored text is 'third'; the parameter in capitals finds it because the column compares
    // without case.
    Recordset rs = db.OpenRecordset(
        "SELECT BookmarkTestID FROM BookmarkInfo WHERE BookmarkPassword = ?", { "THIRD" });
    EXPECT_EQ(rs.Fields("BookmarkTestID").toInteger(), third.lastInsertId);

    // Ids 1 and 2 match, the third row does not, hence two changed rows.
    ExecuteResult update
        = db.Execute("UPDATE BookmarkInfo SET BookmarkCurQuestion = 2 WHERE BookmarkTestID < 3");
    EXPECT_EQ(update.recordsAffected, 2);
    EXPECT_EQ(
        db.Execute("DELETE FROM BookmarkInfo WHERE BookmarkTestID = ?", { 99 }).recordsAffected, 0);
    // A statement that gives rows belongs to OpenRecordset; Execute refuses it.
    EXPECT_EQ(errorNumber([&] { db.Execute("SELECT * FROM BookmarkInfo"); }),
        DaoError::CannotExecuteSelect);
    EXPECT_EQ(errorNumber([&] { insertBookmark(db, "First"); }), DaoError::DuplicateValue);
    EXPECT_EQ(errorNumber([&] {
        db.Execute("INSERT INTO BookmarkQuestions (BookmarkQuestion) VALUES ('001001')");
    }),
        DaoError::RequiredValue);
}

// A failed statement does not end the transaction by itself: the row inserted before it goes only
// with the explicit Rollback, which also brings the level back to 0. The second half shows that
// the same connection can then start and commit again.
TEST_F(DatabaseTest, FailedStatementInATransactionIsRolledBackAndTheNextWorks)
{
    Database db = userDatabase();
    db.BeginTrans();
    insertBookmark(db, "kept until the failure");
    EXPECT_EQ(errorNumber([&] { db.Execute("INSERT INTO BookmarkInfo (NoSuchField) VALUES (1)"); }),
        DaoError::UnknownField);
    db.Rollback();
    EXPECT_EQ(db.TransactionLevel(), 0);
    EXPECT_EQ(count(db, "BookmarkInfo"), 0);

    db.BeginTrans();
    insertBookmark(db, "second try");
    db.CommitTrans();
    EXPECT_EQ(count(db, "BookmarkInfo"), 1);
    // The commit above closed the only level, so both calls now find nothing to end.
    EXPECT_EQ(errorNumber([&] { db.CommitTrans(); }), DaoError::NoTransaction);
    EXPECT_EQ(errorNumber([&] { db.Rollback(); }), DaoError::NoTransaction);
}

// Follows the row count through the levels. "outer" and "inner" are inserted at levels 1 and 2,
// and the first Rollback removes only "inner", leaving 1. "inner again" is then committed through
// both levels, which makes 2.
TEST_F(DatabaseTest, NestedTransactionsUndoOnlyTheirOwnLevel)
{
    Database db = userDatabase();
    db.BeginTrans();
    insertBookmark(db, "outer");
    db.BeginTrans();
    insertBookmark(db, "inner");
    EXPECT_EQ(db.TransactionLevel(), 2);
    db.Rollback();
    EXPECT_EQ(count(db, "BookmarkInfo"), 1);
    db.BeginTrans();
    insertBookmark(db, "inner again");
    db.CommitTrans();
    db.CommitTrans();
    EXPECT_EQ(count(db, "BookmarkInfo"), 2);

    // A committed inner level still goes when the outer one is rolled back.
    db.BeginTrans();
    db.BeginTrans();
    insertBookmark(db, "inner committed");
    db.CommitTrans();
    db.Rollback();
    EXPECT_EQ(count(db, "BookmarkInfo"), 2);
}

// The inner scope ends without Close or CommitTrans, so the destructor has to end the transaction.
// "committed" was inserted before BeginTrans and stays, which leaves one row when the file is
// opened again.
TEST_F(DatabaseTest, ClosingRollsBackAnOpenTransaction)
{
    std::string file;
    {
        Database db = userDatabase();
        file = db.Name();
        insertBookmark(db, "committed");
        db.BeginTrans();
        insertBookmark(db, "never committed");
    }
    Database db = Database::Open(file, Connect);
    EXPECT_EQ(count(db, "BookmarkInfo"), 1);
    db.Close();
    // A closed Database stays usable as an object, but its calls raise ObjectInvalid.
    EXPECT_EQ(errorNumber([&] { db.OpenRecordset("SELECT * FROM BookmarkInfo"); }),
        DaoError::ObjectInvalid);
}

TEST_F(DatabaseTest, AttachedQuestionDatabaseJoinsUnderItsName)
{
    TestDatabaseBuilder builder(dir().string());
    const std::string questions = builder.build("pravo5281.mdb", QuestionSchema,
        { TableRows {
            "questions", { "key", "AnswerChar" }, { { "001001", "2" }, { "001002", "N1:1" } } } });
    Database db = userDatabase();
    insertBookmark(db, "pw");
    // The rows get ids 1, 2 and 3 in this order. "999999" has no question in the attached file, so
    // the join must drop id 2 and give "001002" first, then "001001" with id 3.
    for (const char* key : { "001002", "999999", "001001" })
        db.Execute("INSERT INTO BookmarkQuestions (BookmarkQuestion,BookmarkUserAnswer,BookTestID) "
                   "VALUES (?,'N',1)",
            { key });

    // The failed attempts use the same name as the good one further down, so they must not leave
    // that name taken.
    EXPECT_EQ(errorNumber([&] { db.Attach(questions, "pravo5281", "MS Access;PWD=wrong"); }),
        DaoError::NotValidPassword);
    EXPECT_EQ(errorNumber([&] { db.Attach(path("missing.mdb"), "pravo5281", Connect); }),
        DaoError::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(path("missing.mdb")));
    // The name becomes part of statements and cannot be bound as a parameter, so anything that is
    // not a plain name is refused.
    EXPECT_EQ(errorNumber([&] { db.Attach(questions, "x; DROP TABLE y", Connect); }),
        DaoError::InvalidName);
    db.Attach(questions, "pravo5281", Connect);
    EXPECT_EQ(
        errorNumber([&] { db.Attach(questions, "pravo5281", Connect); }), DaoError::NameInUse);

    // Only the FROM list names the attached database; the other places say just v1questions.
    // Column names appear in differing case, with and without brackets, and all must resolve to
    // the same fields.
    Recordset rs = db.OpenRecordset(
        "SELECT DISTINCT BookmarkQuestions.BookmarkQuestion, v1questions.AnswerChar, "
        "BookmarkQuestions.BookmarkQuestionID, BookmarkQuestions.BookmarkUserAnswer FROM "
        "pravo5281.v1questions, "
        "BookmarkQuestions Where (((BookmarkQuestions.BookTestID) = 1) And ((v1questions.Key) = "
        "[BookmarkQuestions].[bookmarkquestion])) ORDER BY BookmarkQuestions.BookmarkQuestionID; ");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields("bookmarkquestion").text(), "001002");
    EXPECT_EQ(rs.Fields("answerchar").text(), "N1:1");
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("BookmarkQuestion").text(), "001001");
    EXPECT_EQ(rs.Fields("BookmarkQuestionID").toInteger(), 3);
}

} // namespace

/*
 * Holds the two open databases and their paths in one static object and hands them out by
 * reference. OpenDatabases has to succeed before queries are run; it attaches the question file to
 * the test database, so one statement there can join tables of both. A recordset that fails to
 * open is reported here and gives 0, whereas ExecuteOnTestDb passes its error on, so that a caller
 * can undo its own earlier statements too.
 */
#include "app/core/Databases.h"

#include "app/core/Messages.h"
#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/dao/Database.h"

namespace velmora {

using platform::dao::Database;
using platform::dao::Recordset;

namespace {

const char* const kConnect = "MS Access;PWD=KORVASTEL";

struct OpenDatabaseSet {
    Database questions;
    Database test;
    QString questionPath;
    QString testPath;
};

OpenDatabaseSet& databaseSet()
{
    // Built on the first call and kept until the program ends, so references from the accessors
    // stay valid.
    static OpenDatabaseSet set;
    return set;
}

QString inProgramFolder(const char* name)
{
    return QString::fromStdString((platform::base::programFolder() / name).string());
}

int openRecordset(Database& db, const QString& sql, Recordset& rs, const Parameters& parameters)
{
    try {
        // If opening throws, rs is not assigned and keeps what it held.
        rs = db.OpenRecordset(sql.toStdString(), parameters);
        return 1;
    } catch (const platform::base::Error& error) {
        ShowFailure(error, QStringLiteral("Querying database"));
        return 0;
    }
}

} // namespace

Database& gdbQuestions()
{
    return databaseSet().questions;
}

Database& gdbTest()
{
    return databaseSet().test;
}

const QString& gsQuestionDbPath()
{
    return databaseSet().questionPath;
}

const QString& gsTestDbPath()
{
    return databaseSet().testPath;
}

bool OpenDatabases()
{
    OpenDatabaseSet& set = databaseSet();
    try {
        set.questionPath = inProgramFolder("pravo5281.mdb");
        set.questions = Database::Open(set.questionPath.toStdString(), kConnect);
        set.testPath = inProgramFolder("prvoTest.mdb");
        set.test = Database::Open(set.testPath.toStdString(), kConnect);
        // Comes last because it needs the test database open.
        set.test.Attach(set.questionPath.toStdString(), "pravo5281", kConnect);
        return true;
    } catch (const platform::base::Error& error) {
        ShowFailure(error, QStringLiteral("Connecting to database"));
        return false;
    }
}

void CloseDatabases()
{
    databaseSet().test.Close();
    databaseSet().questions.Close();
}

int OpenQuestionRecordset(const QString& sql, Recordset& rs, const Parameters& parameters)
{
    return openRecordset(gdbQuestions(), sql, rs, parameters);
}

int OpenTestRecordset(const QString& sql, Recordset& rs, const Parameters& parameters)
{
    return openRecordset(gdbTest(), sql, rs, parameters);
}

bool ExecuteOnTestDb(
    const QString& sql, const Parameters& parameters, platform::dao::ExecuteResult* result)
{
    Database& db = gdbTest();
    const int outer = db.TransactionLevel();
    db.BeginTrans();
    try {
        const auto done = db.Execute(sql.toStdString(), parameters);
        db.CommitTrans();
        // Handed over only after the commit, so a failed call leaves the caller's result
        // untouched.
        if (result)
            *result = done;
        return true;
    } catch (...) {
        // Catches any exception, so that the level opened here is not left open, and then lets it
        // go on to the caller.
        RollbackTo(db, outer);
        throw;
    }
}

void RollbackTo(Database& db, int level) noexcept
{
    // Nested levels may still be open: with level 0 and two open, this rolls back twice. At or
    // below level it does nothing.
    while (db.TransactionLevel() > level) {
        try {
            db.Rollback();
        } catch (const platform::base::Error&) {
            // Gives up, since retrying a failing rollback could loop for ever and an error leaving
            // a noexcept function would end the program.
            return;
        }
    }
}

void ChDirToDatabase()
{
}

} // namespace velmora

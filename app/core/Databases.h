#pragma once

#include "platform/dao/Value.h"

#include <QString>
#include <vector>

namespace platform::dao {
class Database;
class Recordset;
struct ExecuteResult;
} // namespace platform::dao

// The two database files in the program's folder, open for the whole run, and the routines
// through which every form reaches them. Failures are shown as "Error: n, description" under the
// routine's title and turned into its failure value.
namespace velmora {

using Parameters = std::vector<platform::dao::Value>;

// The question database (read only by the program) and the user database (bookmarks), which has
// the question database attached as "pravo5281" for queries that join its view.
platform::dao::Database& gdbQuestions();
platform::dao::Database& gdbTest();
const QString& gsQuestionDbPath();
const QString& gsTestDbPath();

// Opens both files of the program's folder and attaches the question database to the user
// database. On failure: one "Connecting to database" box, false.
bool OpenDatabases();
// Releases both databases.
void CloseDatabases();

// Opens a snapshot of the query into rs and returns 1; on failure one "Querying database" box,
// rs unchanged, 0. Typed text reaches the query only through parameters.
int OpenQuestionRecordset(
    const QString& sql, platform::dao::Recordset& rs, const Parameters& parameters = {});
int OpenTestRecordset(
    const QString& sql, platform::dao::Recordset& rs, const Parameters& parameters = {});

// Runs the statement on the user database inside a transaction of its own (nested in one the
// caller holds). A failing statement is rolled back and its DaoError reaches the caller.
bool ExecuteOnTestDb(const QString& sql, const Parameters& parameters = {},
    platform::dao::ExecuteResult* result = nullptr);

// Undoes the transaction levels of db above level, those its caller began, and keeps the levels
// around them. A rollback that fails itself is not reported: the failure that led here is the one
// the user must see.
void RollbackTo(platform::dao::Database& db, int level) noexcept;

// The attachment names the question database by itself, so no working folder needs to change.
void ChDirToDatabase();

} // namespace velmora

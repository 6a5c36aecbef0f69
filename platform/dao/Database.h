#pragma once

#include "platform/dao/Recordset.h"
#include "platform/dao/Value.h"

#include <string>
#include <vector>

struct sqlite3;

namespace platform::dao {

// What Database::Execute did: the rows it changed and the row id of the latest row inserted
// through this database (the new row's id right after an INSERT; 0 before any insert).
struct ExecuteResult {
    long long recordsAffected = 0;
    long long lastInsertId = 0;
};

// An open database file (SQLCipher, keyed by the password of the connect text).
//     Database db = Database::Open(path, "MS Access;PWD=secret");
//     db.Attach(otherPath, "pravo5281", "MS Access;PWD=secret");   // pravo5281.v1questions
//     Recordset rs = db.OpenRecordset("select * from glossary where GlossaryWord = ?", {word});
//     db.BeginTrans(); db.Execute("DELETE FROM T WHERE Id = ?", {id}); db.CommitTrans();
// Statements are in the Jet dialect: like with * ? # [..] wildcards (case-insensitive),
// IsNull(x), "double-quoted" texts, [bracketed] names, one optional trailing ";". Text typed by a
// user must only reach a statement as a parameter (a "?" in the text, values in order).
// Every failure throws DaoError. Movable, not copyable; one thread at a time.
class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file; never creates one. The connect text is "MS Access;PWD=<password>"
    // (or ";PWD=<password>"; no PWD means a file without a key). A missing file throws
    // FileNotFound; a wrong password, or a file that is no database, throws NotValidPassword.
    static Database Open(const std::string& path, const std::string& connect);

    // Makes a new keyed file and runs a script of statements in SQLite's own dialect on it (the
    // schema and rows; declare compared text columns COLLATE NOCASE, as Jet compared text without
    // regard to case; a like in a view follows Jet's wildcards once opened through this class).
    // Throws DatabaseExists when the file is there already; on any failure the new file is
    // removed. Returns the new database, open.
    static Database Create(
        const std::string& path, const std::string& connect, const std::string& sqlScript);

    bool IsOpen() const { return db_ != nullptr; }
    // Rolls back an open transaction and closes the file. Closing a closed database does nothing.
    void Close();
    // The path the database was opened with.
    const std::string& Name() const { return path_; }

    // Attaches another existing file under alias, so statements can name its tables and views as
    // alias.name. Same rules as Open; not possible inside a transaction.
    void Attach(const std::string& path, const std::string& alias, const std::string& connect);

    // Runs a query and returns a snapshot of all its rows.
    Recordset OpenRecordset(const std::string& sql, const std::vector<Value>& parameters = {});
    // Runs one statement that returns no rows.
    ExecuteResult Execute(const std::string& sql, const std::vector<Value>& parameters = {});

    // Transactions nest: an inner BeginTrans opens a level whose Rollback undoes only that level,
    // and whose CommitTrans hands its changes to the level around it.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionLevel() const { return level_; }

private:
    Database(sqlite3* db, std::string path);
    sqlite3* handle() const;
    void run(const std::string& sqliteText);

    sqlite3* db_ = nullptr;
    std::string path_;
    int level_ = 0;
};

} // namespace platform::dao

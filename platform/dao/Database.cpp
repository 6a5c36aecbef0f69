/*
 * Opens, creates and attaches SQLite files, and runs Jet-style SQL on them with nested
 * transactions. A Database owns one engine handle; statements are translated by JetDialect before
 * they are prepared, while the class's own commands go to the engine as they are. Failures of the
 * engine surface as DaoError. The level counter mirrors the engine's transaction and savepoints,
 * so it changes only together with them.
 */
#include "platform/dao/Database.h"

#include "platform/dao/ConnectText.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/EngineError.h"
#include "platform/dao/JetDialect.h"
#include "platform/dao/JetLike.h"
#include "platform/dao/SqliteApi.h"
#include "platform/dao/Statement.h"

#include <filesystem>
#include <utility>

namespace platform::dao {
namespace {

namespace fs = std::filesystem;

// Other copies of the program may hold the file for a moment; wait that long before failing.
constexpr int BusyWaitMs = 2000;

// Opening must never make a file, and a file of no bytes would open as an empty database.
void requireDatabaseFile(const std::string& path)
{
    // The error code keeps the filesystem calls from throwing their own exceptions; a folder also
    // counts as not found.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw DaoError(DaoError::FileNotFound, "Could not find file '" + path + "'.");
    if (fs::file_size(path, ec) == 0)
        throw DaoError(
            DaoError::UnrecognizedFormat, "Unrecognized database format '" + path + "'.");
}

DaoError notValidPassword(const std::string& path)
{
    return DaoError(
        DaoError::NotValidPassword, "Not a valid password, or '" + path + "' is not a database.");
}

// The first read decrypts a page, so it tells whether the key fits.
void verifyKey(sqlite3* db, const std::string& schema, const std::string& path)
{
    try {
        Statement probe(db, "SELECT count(*) FROM \"" + schema + "\".sqlite_master");
        while (probe.step()) { }
    } catch (const DaoError& error) {
        // With a wrong key the page doesn't look like a database. Other failures, such as a lock,
        // keep their own error.
        if (error.number() == DaoError::UnrecognizedFormat)
            throw notValidPassword(path);
        throw;
    }
}

// This form of close also accepts a handle with unfinished statements; the engine then frees it
// after the last one is finalized.
void closeHandle(sqlite3* db)
{
    sqlite3_close_v2(db);
}

// Opens the file with the given flags, keyed and with the Jet dialect's like installed; the
// handle is closed again when anything fails.
sqlite3* openHandle(const std::string& path, int flags, const std::string& password)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // The engine gives no handle at all only when it can't get the memory for one.
        if (!db)
            throw DaoError(DaoError::OutOfMemory, "Out of memory");
        // The error text belongs to the handle, so it is read before closing.
        DaoError error = engineError(db);
        closeHandle(db);
        if (error.number() == DaoError::InvalidPath)
            throw DaoError(DaoError::InvalidPath, "'" + path + "' isn't a valid path.");
        throw error;
    }
    try {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BusyWaitMs);
        // The key must be set before the first read of the file. An empty password sets none, for
        // a file without encryption.
        if (!password.empty()
            && sqlite3_key(db, password.data(), static_cast<int>(password.size())) != SQLITE_OK)
            throw engineError(db);
        JetLike::install(db);
    } catch (...) {
        closeHandle(db);
        throw;
    }
    return db;
}

void runScript(sqlite3* db, const std::string& script)
{
    char* message = nullptr;
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return;
    // The engine allocated the message, so it is copied before being freed with sqlite3_free.
    const std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw engineError(sqlite3_extended_errcode(db), text);
}

// Names can't be bound as parameters, so an alias goes into the SQL text and is limited to ASCII
// letters, digits and underscores: "old_1" passes, "1old" doesn't.
bool isPlainName(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return true;
}

std::string savepointName(int level)
{
    return "dao_level_" + std::to_string(level);
}

} // namespace

// Takes over the handle, which Close gives back to the engine.
Database::Database(sqlite3* db, std::string path)
    : db_(db)
    , path_(std::move(path))
{
}

Database::~Database()
{
    Close();
}

// The source is left without a handle, so its destructor closes nothing.
Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , path_(std::move(other.path_))
    , level_(std::exchange(other.level_, 0))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    // Assigning an object to itself would otherwise close the very handle it is to keep.
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        level_ = std::exchange(other.level_, 0);
    }
    return *this;
}

// Checks the connect text and the file before the engine touches it, then reads once so that a
// wrong password shows here and not at the first query.
Database Database::Open(const std::string& path, const std::string& connect)
{
    const ConnectText settings = ConnectText::parse(connect);
    requireDatabaseFile(path);
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE, settings.password);
    try {
        verifyKey(db, "main", path);
    } catch (...) {
        // No Database owns the handle yet, so it must be closed by hand.
        closeHandle(db);
        throw;
    }
    return Database(db, path);
}

Database Database::Create(
    const std::string& path, const std::string& connect, const std::string& sqlScript)
{
    const ConnectText settings = ConnectText::parse(connect);
    std::error_code ec;
    // An existing file is refused before the engine opens it, so the cleanup below can only remove
    // a file made by this call.
    if (fs::exists(path, ec))
        throw DaoError(DaoError::DatabaseExists, "Database already exists: '" + path + "'.");
    Database database(
        openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, settings.password), path);
    try {
        // Nothing needs to survive a crash while the file is made: a failure removes it anyway.
        // Setting the version writes the first page, so even an empty script leaves a database.
        runScript(database.db_,
            "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;"
            "PRAGMA user_version = 0;");
        runScript(database.db_, sqlScript);
        // Autocommit is off only inside a transaction, so this finds a BEGIN in the script without
        // its COMMIT, whose changes would be lost on closing.
        if (!sqlite3_get_autocommit(database.db_))
            throw DaoError(DaoError::InvalidOperation,
                "Invalid operation: the script leaves a transaction open.");
        // Puts back the durable settings for the use that follows.
        runScript(database.db_, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;");
    } catch (...) {
        // The file is closed before it is removed, and the first error is the one passed on.
        database.Close();
        fs::remove(path, ec);
        throw;
    }
    return database;
}

// May be called repeatedly; after the first time there is no handle and nothing happens.
void Database::Close()
{
    if (!db_)
        return;
    // Closing rolls back whatever transaction is still open, as closing a database always did.
    closeHandle(db_);
    db_ = nullptr;
    level_ = 0;
}

// The methods that need the engine get the handle here, so use after Close gives an error instead
// of a null pointer.
sqlite3* Database::handle() const
{
    if (!db_)
        throw DaoError(DaoError::ObjectInvalid, "Object invalid or no longer set.");
    return db_;
}

void Database::run(const std::string& sqliteText)
{
    runScript(handle(), sqliteText);
}

// Makes a second file reachable under the alias within this connection. If its key doesn't fit,
// the file is detached again, so a failed call leaves no alias behind.
void Database::Attach(const std::string& path, const std::string& alias, const std::string& connect)
{
    sqlite3* db = handle();
    if (!isPlainName(alias))
        throw DaoError(DaoError::InvalidName, "'" + alias + "' isn't a valid name.");
    const ConnectText settings = ConnectText::parse(connect);
    requireDatabaseFile(path);
    {
        // An empty key attaches a file without one (none would mean this database's key).
        Statement attach(db, "ATTACH DATABASE ? AS \"" + alias + "\" KEY ?");
        attach.bind({ path, settings.password });
        try {
            attach.step();
        } catch (const DaoError& error) {
            // The engine reads the file's first page while attaching it.
            if (error.number() == DaoError::UnrecognizedFormat)
                throw notValidPassword(path);
            // The duplicate alias is recognised by the engine's message text, so a change in that
            // wording would let the general error through.
            if (std::string(sqlite3_errmsg(db)).find("already in use") != std::string::npos)
                throw DaoError(
                    DaoError::NameInUse, "Cannot attach: the name '" + alias + "' is in use.");
            throw;
        }
    }
    // The ATTACH statement has been finalized at the end of the block above, before the file is
    // read or detached.
    try {
        verifyKey(db, alias, path);
    } catch (...) {
        runScript(db, "DETACH DATABASE \"" + alias + "\"");
        throw;
    }
}

// Reads all rows into memory before returning, so the statement is finished by the time the caller
// sees the Recordset.
Recordset Database::OpenRecordset(const std::string& sql, const std::vector<Value>& parameters)
{
    Statement statement(handle(), JetDialect::toSqlite(sql));
    const int columns = statement.columnCount();
    // Checked before the first step, so a statement without result columns is refused without
    // having run.
    if (columns == 0)
        throw DaoError(
            DaoError::InvalidOperation, "Invalid operation: the statement gives no rows.");
    statement.bind(parameters);

    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i)
        names.push_back(statement.columnName(i));
    std::vector<std::vector<Value>> rows;
    while (statement.step()) {
        std::vector<Value>& row = rows.emplace_back();
        row.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row.push_back(statement.column(i));
    }
    return Recordset(std::move(names), std::move(rows));
}

ExecuteResult Database::Execute(const std::string& sql, const std::vector<Value>& parameters)
{
    sqlite3* db = handle();
    Statement statement(db, JetDialect::toSqlite(sql));
    // Both conditions are needed: an INSERT with RETURNING has columns too, but it writes and may
    // run.
    if (statement.columnCount() > 0 && statement.readOnly())
        throw DaoError(DaoError::CannotExecuteSelect, "Cannot execute a select query.");
    statement.bind(parameters);
    // Runs the statement to its end; any rows it returns are dropped.
    while (statement.step()) { }
    ExecuteResult result;
    // The engine keeps the count of the last change, so a read-only statement would otherwise
    // report an earlier statement's number.
    result.recordsAffected = statement.readOnly() ? 0 : sqlite3_changes(db);
    // The engine remembers this per connection, so without an insert it is still the id of an
    // earlier one.
    result.lastInsertId = sqlite3_last_insert_rowid(db);
    return result;
}

// The first level is a real transaction and deeper ones are savepoints: at level 1 this runs
// SAVEPOINT dao_level_2. The counter goes up only after the engine has agreed.
void Database::BeginTrans()
{
    run(level_ == 0 ? std::string("BEGIN") : "SAVEPOINT " + savepointName(level_ + 1));
    ++level_;
}

void Database::CommitTrans()
{
    if (level_ == 0)
        throw DaoError(DaoError::NoTransaction,
            "You tried to commit or roll back without first beginning a transaction.");
    if (sqlite3_get_autocommit(handle())) {
        // The engine itself rolled everything back after a severe failure (a full disk, say).
        level_ = 0;
        throw DaoError(DaoError::NoTransaction,
            "The transaction was ended by an earlier failure; its changes are undone.");
    }
    // An inner commit only releases its savepoint; the changes become permanent with the COMMIT of
    // level 1. If the command fails, the level stays as it was.
    run(level_ == 1 ? std::string("COMMIT") : "RELEASE " + savepointName(level_));
    --level_;
}

void Database::Rollback()
{
    if (level_ == 0)
        throw DaoError(DaoError::NoTransaction,
            "You tried to commit or roll back without first beginning a transaction.");
    // When the engine has already rolled back by itself there is nothing to undo, and only the
    // counter steps down.
    if (!sqlite3_get_autocommit(handle())) {
        const std::string name = savepointName(level_);
        // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE has to remove it.
        run(level_ == 1 ? std::string("ROLLBACK") : "ROLLBACK TO " + name + "; RELEASE " + name);
    }
    --level_;
}

} // namespace platform::dao

/*
 * Turns a failure reported by the SQL engine into a DaoError with a Jet-style code and text. The
 * message text is tested first, because the engine reports missing tables, missing columns and bad
 * patterns under one general code; the result code decides the rest. Constraint failures go
 * through a second switch that needs the extended code. Whatever matches nothing becomes
 * ReservedError with the raw code and message kept in its text.
 */
#include "platform/dao/EngineError.h"

#include "platform/dao/SqliteApi.h"

namespace platform::dao {
namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The prefix must already have been matched with startsWith, since only its length is used here.
std::string after(const std::string& text, const char* prefix)
{
    return text.substr(std::char_traits<char>::length(prefix));
}

DaoError constraintError(int code, const std::string& message)
{
    // Needs the whole extended code: a unique violation is 2067, whose low byte 19 says only that
    // some constraint failed. Kinds without a case here, such as check and foreign key, share the
    // default.
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return DaoError(DaoError::DuplicateValue,
            "The changes would create duplicate values in the index or primary key (" + message
                + ").");
    case SQLITE_CONSTRAINT_NOTNULL:
        return DaoError(
            DaoError::RequiredValue, "A required field cannot hold Null (" + message + ").");
    default:
        return DaoError(DaoError::ValidationRule,
            "One or more values are prohibited by a rule of the table (" + message + ").");
    }
}

} // namespace

DaoError engineError(int code, const std::string& message)
{
    if (startsWith(message, "no such table: "))
        return DaoError(DaoError::TableNotFound,
            "Cannot find the input table or query '" + after(message, "no such table: ") + "'.");
    if (startsWith(message, "no such column: "))
        return DaoError(DaoError::UnknownField,
            "Unknown field name '" + after(message, "no such column: ") + "'.");
    // The name is what follows the last space, so "table T has no column named Total" gives
    // "Total".
    if (message.find(" has no column named ") != std::string::npos)
        return DaoError(DaoError::UnknownField,
            "Unknown field name '" + message.substr(message.rfind(' ') + 1) + "'.");
    // This is the text that JetLike throws for an unclosed "[". It comes back as the message of an
    // SQL function error, so an exact comparison restores the original error code.
    if (message == "Invalid pattern string")
        return DaoError(DaoError::InvalidPattern, "Invalid pattern string");

    // The low byte is the primary code, so extended variants of busy, read-only or I/O errors land
    // in the same case.
    switch (code & 0xff) {
    case SQLITE_ERROR:
        if (message.find("syntax error") != std::string::npos
            || message.find("unrecognized token") != std::string::npos)
            return DaoError(
                DaoError::SyntaxError, "Syntax error in the statement (" + message + ").");
        // Other general errors have no Jet counterpart here and go on to ReservedError below.
        break;
    case SQLITE_CONSTRAINT:
        return constraintError(code, message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DaoError(DaoError::Locked, "Could not update; currently locked (" + message + ").");
    case SQLITE_READONLY:
        return DaoError(DaoError::ReadOnly, "Cannot update. Database or object is read-only.");
    case SQLITE_NOTADB:
        return DaoError(DaoError::UnrecognizedFormat, "Unrecognized database format.");
    case SQLITE_CORRUPT:
        return DaoError(
            DaoError::CorruptDatabase, "The database file is damaged (" + message + ").");
    case SQLITE_FULL:
        return DaoError(DaoError::DiskFull, "Not enough space on disk.");
    case SQLITE_IOERR:
        return DaoError(DaoError::DiskError, "Disk or network error (" + message + ").");
    case SQLITE_NOMEM:
        return DaoError(DaoError::OutOfMemory, "Out of memory");
    case SQLITE_CANTOPEN:
        return DaoError(
            DaoError::InvalidPath, "The database file cannot be opened (" + message + ").");
    default:
        break;
    }
    return DaoError(
        DaoError::ReservedError, "Database engine error " + std::to_string(code) + ": " + message);
}

DaoError engineError(sqlite3* db)
{
    // Call this before anything else uses the connection, as a later call can replace both the
    // code and the message.
    return engineError(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

} // namespace platform::dao

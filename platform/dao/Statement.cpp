/*
 * Wraps one prepared statement of the engine: the constructor compiles it, bind fills its
 * parameters, step runs it row by row, and the column methods read the current row. Bind before
 * the first step, and read values only after step has returned true. Engine failures are thrown as
 * DaoError, read from the connection, which must therefore outlive the statement. The destructor
 * releases the compiled statement.
 */
#include "platform/dao/Statement.h"

#include "platform/dao/EngineError.h"
#include "platform/dao/SqliteApi.h"

#include <cctype>

namespace platform::dao {
namespace {

// The field name of a column given as "table.field" (or "db"."table"."field"): the last part, as
// Jet named it. The engine names a column so when the query reads a view. Anything else stays.
std::string fieldName(const std::string& name)
{
    // Collects the part after the latest dot outside quotes, so "T"."my.field" gives my.field.
    std::string part;
    bool inQuotes = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '"') {
            // A doubled quote inside quotes is one quote of the name; a lone one opens or closes
            // the quoting.
            if (inQuotes && i + 1 < name.size() && name[i + 1] == '"') {
                part += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == '.' && !inQuotes) {
            part.clear();
        } else if (inQuotes || std::isalnum(static_cast<unsigned char>(c)) || c == '_'
            || static_cast<unsigned char>(c) >= 0x80) {
            part += c;
        } else {
            // Any other character means an expression such as count(*), whose name is kept whole.
            return name;
        }
    }
    // An unclosed quote or an empty last part is no qualified name, so the original is returned.
    return part.empty() || inQuotes ? name : part;
}

} // namespace

Statement::Statement(sqlite3* db, const std::string& sqliteText)
    : db_(db)
{
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(
            db, sqliteText.c_str(), static_cast<int>(sqliteText.size()), &statement_, &tail)
        != SQLITE_OK)
        throw engineError(db);
    // Blank text or a lone comment compiles without error but yields no statement.
    if (!statement_)
        throw DaoError(DaoError::InvalidStatement,
            "Invalid SQL statement; expected 'DELETE', 'INSERT', 'SELECT' or 'UPDATE'.");
    // The engine compiles only the first statement and points tail at the rest, so anything but
    // blanks there is refused instead of being silently ignored.
    for (; tail && *tail; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n') {
            // The destructor does not run when a constructor throws, so the statement must be
            // released here.
            sqlite3_finalize(statement_);
            throw DaoError(
                DaoError::CharactersAfterEnd, "Characters found after end of SQL statement.");
        }
    }
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

void Statement::bind(const std::vector<Value>& parameters)
{
    const int expected = sqlite3_bind_parameter_count(statement_);
    const int given = static_cast<int>(parameters.size());
    // The message counts the missing values: a statement that takes 3 and is given 1 reports
    // "Expected 2".
    if (given < expected)
        throw DaoError(DaoError::TooFewParameters,
            "Too few parameters. Expected " + std::to_string(expected - given) + ".");
    if (given > expected)
        throw DaoError(DaoError::TooFewParameters,
            "Too many parameters: the statement takes " + std::to_string(expected) + ".");
    // The engine numbers parameters from 1, the vector from 0.
    for (int i = 0; i < given; ++i) {
        const Value& value = parameters[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (value.kind()) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(statement_, i + 1);
            break;
        case Value::Kind::Integer:
            rc = sqlite3_bind_int64(statement_, i + 1, value.toInteger());
            break;
        case Value::Kind::Real:
            rc = sqlite3_bind_double(statement_, i + 1, value.toDouble());
            break;
        case Value::Kind::Text: {
            const std::string text = value.text();
            // SQLITE_TRANSIENT makes the engine copy the bytes at once; the local text is gone
            // before the statement runs.
            rc = sqlite3_bind_text(
                statement_, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw engineError(db_);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    // Done is the normal end, and also the first result of a statement that returns no rows.
    if (rc == SQLITE_DONE)
        return false;
    throw engineError(db_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

std::string Statement::columnName(int column) const
{
    const char* name = sqlite3_column_name(statement_, column);
    return fieldName(name ? name : "");
}

Value Statement::column(int column) const
{
    // The type is that of the stored value in this row, so one column can give different kinds
    // from row to row.
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(statement_, column));
    case SQLITE_NULL:
        return Value();
    default:
        break;
    }
    // Text, and blobs read as their bytes; the pointer must be fetched before the size.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // A zero-length blob comes back as a null pointer, so an empty text is used. Passing the size
    // keeps zero bytes inside the value.
    return Value(std::string(bytes ? bytes : "", static_cast<size_t>(size)));
}

bool Statement::readOnly() const
{
    // Concerns direct changes to the database file, so BEGIN counts as read-only too.
    return sqlite3_stmt_readonly(statement_) != 0;
}

} // namespace platform::dao

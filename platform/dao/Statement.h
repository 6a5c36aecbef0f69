#pragma once

#include "platform/dao/Value.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {

// One prepared statement in SQLite's dialect, finalized when it goes out of scope.
class Statement {
public:
    // Throws DaoError for a statement the engine rejects, an empty one, or more than one.
    Statement(sqlite3* db, const std::string& sqliteText);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to the "?" of the statement in order; their number must match.
    void bind(const std::vector<Value>& parameters);
    // Runs to the next row: true when there is one, false when the statement is done.
    bool step();

    int columnCount() const;
    std::string columnName(int column) const;
    Value column(int column) const;
    bool readOnly() const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace platform::dao

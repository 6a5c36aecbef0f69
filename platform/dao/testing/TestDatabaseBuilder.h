#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Value.h"

#include <string>
#include <vector>

namespace platform::dao::testing {

// Rows to put into one table: the column names, then one list of values per row.
struct TableRows {
    std::string table;
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

// Builds keyed database files for tests in a folder the test owns (a TempDirTest's dir()):
//     TestDatabaseBuilder builder(dir());
//     std::string path = builder.build("prvoTest.mdb", schemaSql,
//                                      {{"ProcessChapters", {"Id", "Process"}, {{1,
//                                      "Assessment"}}}});
//     Database db = Database::Open(path, builder.connect());
class TestDatabaseBuilder {
public:
    explicit TestDatabaseBuilder(std::string folder, std::string password = "KORVASTEL");

    // The connect text that opens what this builder made.
    std::string connect() const;
    // Creates folder/name from the schema script (SQLite's dialect), inserts the rows through
    // bound parameters and closes the file. Returns its path. Throws DaoError on failure.
    std::string build(const std::string& name, const std::string& schemaSql,
        const std::vector<TableRows>& tables = {}) const;

private:
    std::string folder_;
    std::string password_;
};

} // namespace platform::dao::testing

/*
 * Makes a keyed database file from a schema script and fills its tables through one prepared form
 * of INSERT per table, all rows in a single transaction. The file is closed before its path is
 * returned, so the caller opens it afresh with connect().
 */
#include "platform/dao/testing/TestDatabaseBuilder.h"

namespace platform::dao::testing {

TestDatabaseBuilder::TestDatabaseBuilder(std::string folder, std::string password)
    : folder_(std::move(folder))
    , password_(std::move(password))
{
}

std::string TestDatabaseBuilder::connect() const
{
    return "MS Access;PWD=" + password_;
}

std::string TestDatabaseBuilder::build(const std::string& name, const std::string& schemaSql,
    const std::vector<TableRows>& tables) const
{
    const std::string path = folder_ + "/" + name;
    Database db = Database::Create(path, connect(), schemaSql);
    db.BeginTrans();
    for (const TableRows& table : tables) {
        std::string columns;
        std::string marks;
        for (const std::string& column : table.columns) {
            // Columns Id and Process give "[Id],[Process]" and the marks "?,?", so each row needs
            // one value per column, in the same order.
            columns += (columns.empty() ? "[" : ",[") + column + "]";
            marks += marks.empty() ? "?" : ",?";
        }
        const std::string insert
            = "INSERT INTO [" + table.table + "] (" + columns + ") VALUES (" + marks + ")";
        for (const std::vector<Value>& row : table.rows)
            db.Execute(insert, row);
    }
    db.CommitTrans();
    db.Close();
    return path;
}

} // namespace platform::dao::testing

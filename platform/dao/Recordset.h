#pragma once

#include "platform/dao/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dao {

// A snapshot record set: the rows a query gave, copied when it was opened, in the engine's order.
// Get one from Database::OpenRecordset; it stands on its first row (or at Eof when empty):
//     for (; !rs.Eof(); rs.MoveNext()) use(rs.Fields("key").text(),
//     rs.Fields("CorrectText").isNull());
// Fields are found by name without regard to case.
// Reading a field at Bof or Eof throws DaoError NoCurrentRecord; an unknown name throws
// ItemNotFound. Copies share the rows and keep positions of their own. A default-made record set is
// closed.
class Recordset {
public:
    Recordset() = default;
    Recordset(std::vector<std::string> fieldNames, std::vector<std::vector<Value>> rows);

    bool IsOpen() const { return data_ != nullptr; }
    // Drops the rows; any later use throws DaoError ObjectInvalid.
    void Close();

    // True when the position is after the last row (always so for an empty set).
    bool Eof() const;
    // True when the position is before the first row (always so for an empty set).
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    // Moves on; past the last row Eof() becomes true. Throws NoCurrentRecord when already at Eof.
    void MoveNext();
    // Moves back; before the first row Bof() becomes true. Throws NoCurrentRecord when at Bof.
    void MovePrevious();
    // The number of rows (all were read at open, so no MoveLast is needed first).
    long RecordCount() const;
    // The 0-based position of the current row, -1 at Bof or Eof.
    long AbsolutePosition() const;

    // A field of the current row by name ("key", or "v1process.key" for the same field).
    const Value& Fields(std::string_view name) const;
    const Value& Fields(int index) const;
    int FieldCount() const;
    const std::string& FieldName(int index) const;

private:
    struct Data {
        std::vector<std::string> names;
        std::vector<std::vector<Value>> rows;
    };

    const Data& data() const;
    int indexOf(std::string_view name) const;
    const std::vector<Value>& currentRow() const;

    std::shared_ptr<const Data> data_;
    long position_ = 0; // -1 is Bof, rows.size() is Eof
};

} // namespace platform::dao

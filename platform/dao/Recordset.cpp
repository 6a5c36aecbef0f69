/*
 * Moves a cursor over rows held entirely in memory. The rows are immutable and shared between
 * copies, while each copy has its own position, which runs from -1 (before the first row) to the
 * row count (after the last). Field reads go through currentRow, which refuses both ends, and
 * access to the rows goes through data(), which throws once the set is closed.
 */
#include "platform/dao/Recordset.h"

#include "platform/dao/DaoError.h"

#include <strings.h>

namespace platform::dao {
namespace {

DaoError noCurrentRecord()
{
    return DaoError(DaoError::NoCurrentRecord, "No current record.");
}

} // namespace

Recordset::Recordset(std::vector<std::string> fieldNames, std::vector<std::vector<Value>> rows)
    : data_(std::make_shared<const Data>(Data { std::move(fieldNames), std::move(rows) }))
{
}

void Recordset::Close()
{
    // Only this object's share is released; copies keep the rows. References returned by Fields
    // stay valid only while some record set still holds them.
    data_.reset();
    // Bof() tests for a negative position first, so a set closed at -1 would answer true instead
    // of throwing.
    position_ = 0;
}

const Recordset::Data& Recordset::data() const
{
    if (!data_)
        throw DaoError(DaoError::ObjectInvalid, "Object invalid or no longer set.");
    return *data_;
}

bool Recordset::Eof() const
{
    return position_ >= static_cast<long>(data().rows.size());
}

bool Recordset::Bof() const
{
    return position_ < 0 || data().rows.empty();
}

void Recordset::MoveFirst()
{
    if (data().rows.empty())
        throw noCurrentRecord();
    position_ = 0;
}

void Recordset::MoveLast()
{
    if (data().rows.empty())
        throw noCurrentRecord();
    position_ = static_cast<long>(data().rows.size()) - 1;
}

void Recordset::MoveNext()
{
    // From Bof the position goes from -1 to 0, the first row. In an empty set 0 is already Eof, so
    // this throws.
    if (Eof())
        throw noCurrentRecord();
    ++position_;
}

void Recordset::MovePrevious()
{
    // From Eof this steps back onto the last row.
    if (Bof())
        throw noCurrentRecord();
    --position_;
}

long Recordset::RecordCount() const
{
    return static_cast<long>(data().rows.size());
}

long Recordset::AbsolutePosition() const
{
    return Bof() || Eof() ? -1 : position_;
}

const std::vector<Value>& Recordset::currentRow() const
{
    if (Bof() || Eof())
        throw noCurrentRecord();
    return data().rows[static_cast<size_t>(position_)];
}

int Recordset::indexOf(std::string_view name) const
{
    const auto& names = data().names;
    // When several columns share a name, the first one is found.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].size() == name.size()
            && strncasecmp(names[i].data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

const Value& Recordset::Fields(std::string_view name) const
{
    // The full name is tried first, so a column whose own name holds a dot is still found.
    // Otherwise "v1process.key" is looked up as "key". An unknown name throws ItemNotFound even
    // when there is no current row.
    int index = indexOf(name);
    // "table.field" finds the field, which the engine names without its table.
    if (index < 0 && name.find('.') != std::string_view::npos)
        index = indexOf(name.substr(name.rfind('.') + 1));
    if (index >= 0)
        return currentRow()[static_cast<size_t>(index)];
    throw DaoError(
        DaoError::ItemNotFound, "Item not found in this collection: '" + std::string(name) + "'.");
}

const Value& Recordset::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DaoError(DaoError::ItemNotFound, "Item not found in this collection.");
    return currentRow()[static_cast<size_t>(index)];
}

int Recordset::FieldCount() const
{
    return static_cast<int>(data().names.size());
}

const std::string& Recordset::FieldName(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DaoError(DaoError::ItemNotFound, "Item not found in this collection.");
    return data().names[static_cast<size_t>(index)];
}

} // namespace platform::dao

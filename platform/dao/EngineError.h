#pragma once

#include "platform/dao/DaoError.h"

#include <string>

struct sqlite3;

namespace platform::dao {

// The DaoError for a failure that the engine reported with its (extended) result code and text.
DaoError engineError(int code, const std::string& message);
// The DaoError for the latest failure on a connection.
DaoError engineError(sqlite3* db);

} // namespace platform::dao

#pragma once

#include <string>

namespace platform::dao {

// The parts of a connect text ("MS Access;PWD=secret") that the data layer uses.
struct ConnectText {
    // The key of the file; empty for a file without one.
    std::string password;

    // Accepts an empty type or "MS Access" before the first ";", and settings "NAME=value" after
    // it, of which PWD gives the password. Other types throw DaoError UnknownConnectType.
    static ConnectText parse(const std::string& connect);
};

} // namespace platform::dao

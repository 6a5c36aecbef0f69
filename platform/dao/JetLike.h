#pragma once

#include <string_view>

struct sqlite3;

namespace platform::dao {

// Jet's like: "*" any run of characters, "?" one character, "#" one digit, "[abc]", "[a-z]" and
// "[!abc]" one character of (or not of) a list, "[*]" a literal "*"; letters match without regard
// to case; "%" and "_" are ordinary characters.
class JetLike {
public:
    // Throws DaoError InvalidPattern for a "[" that is never closed.
    static bool matches(std::string_view text, std::string_view pattern);
    // Makes the connection's like operator Jet's (for every statement and view on it).
    static void install(sqlite3* db);
};

} // namespace platform::dao

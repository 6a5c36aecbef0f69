#pragma once

#include <string>
#include <string_view>

namespace platform::dao {

// Rewrites one statement of the Jet dialect into SQLite's: "double-quoted" texts become
// 'single-quoted' ones (so "Definition" is a text even where a column has that name), [bracketed]
// names become "quoted" names, IsNull(x) becomes ((x) IS NULL), comments are dropped, and one
// trailing ";" is dropped. like needs no rewrite: the connection's like follows Jet's wildcards.
// Throws DaoError SyntaxError for an unclosed text or name and CharactersAfterEnd when anything
// but blanks follows a ";" (one statement per call).
class JetDialect {
public:
    static std::string toSqlite(std::string_view jetSql);
};

} // namespace platform::dao

#pragma once

#include <string>

namespace marvik::tablegen {

// Writes the C++ source that compiles the two tables into the parser library and adds them to
// the resource registry as "PARSER_TABLES" 334 (lexer) and 335 (parser).
class ResourceSourceWriter {
public:
    static std::string write(const std::string& lexerTable, const std::string& parseTable);
};

} // namespace marvik::tablegen

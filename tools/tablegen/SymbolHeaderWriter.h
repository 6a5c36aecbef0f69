#pragma once

#include "tools/tablegen/Grammar.h"

#include <map>
#include <string>

namespace marvik::tablegen {

// Writes the C++ header that names every token and production of the generated tables, so that
// the grammar actions switch on names that cannot drift from the numbers in the tables.
class SymbolHeaderWriter {
public:
    static std::string write(
        const std::map<int, std::string>& tokens, const Grammar& grammar, int expressionListCount);
};

} // namespace marvik::tablegen

#pragma once

#include <istream>
#include <string>
#include <vector>

namespace marvik::tablegen {

// From the HTML description to the two table resources and the symbol header. Problems (a
// malformed description, a gap in the production numbers, a grammar conflict) are collected
// instead of producing tables.
class TableGenerator {
public:
    struct Output {
        std::string lexerTable;
        std::string parseTable;
        std::string header;
        std::string source;
        std::string summary;
        std::vector<std::string> problems;
    };

    static Output run(std::istream& description);
};

} // namespace marvik::tablegen

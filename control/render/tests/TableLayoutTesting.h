#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace marvik {
class CDocumentStore;
}

// Helpers for the table layout's tests: the arrays the layout leaves in the tables, and random
// nested tables.
namespace marvik::testing {

// One line per TABLE of the document with what the layout left in it:
//   table e1 min 50,100 max 200,300 width 154,239 x 2,158 rows 18 y 2 caption 0
std::string DumpTables(const CDocumentStore& document);

// Random tables nested up to depth levels deep: spans, widths, heights, alignments, captions,
// floats and pictures ("pic.gif") with HEIGHT in percent. The same seed gives the same pages.
class TablePageGenerator {
public:
    explicit TablePageGenerator(std::uint32_t seed)
        : m_random(seed)
    {
    }

    std::string Page(int depth);

private:
    std::string Table(int depth);
    std::string Content(int depth);
    int Pick(int count);

    std::mt19937 m_random;
};

} // namespace marvik::testing

#pragma once

#include "tools/tablegen/ParseTable.h"

#include <string>

namespace marvik::tablegen {

// Writes a parse table in the parser runtime's format ("CYSS"): rows without recovery entries
// and no embedded token automata.
class CyssWriter {
public:
    static constexpr std::uint32_t Magic = 0x53535943;

    static std::string write(const ParseTable& table);
};

} // namespace marvik::tablegen

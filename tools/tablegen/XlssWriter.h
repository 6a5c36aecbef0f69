#pragma once

#include "tools/tablegen/Dfa.h"

#include <string>
#include <vector>

namespace marvik::tablegen {

// Writes a set of lexer automata in the lexer runtime's table format ("XLSS").
class XlssWriter {
public:
    static constexpr std::uint32_t Magic = 0x53534C58;

    static std::string write(const std::vector<Dfa>& lists);
    // One self-contained table; every offset in it counts from its own first byte.
    static std::string writeList(const Dfa& dfa);
};

} // namespace marvik::tablegen

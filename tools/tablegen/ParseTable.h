#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace marvik::tablegen {

// Action and goto words as the parser runtime reads them.
enum ParseAction : std::uint32_t {
    ShiftAction = 1u << 30,
    ReduceAction = 1u << 29,
    AcceptAction = 1u << 28,
};

struct ParseRow {
    std::vector<std::pair<int, std::uint32_t>> actions; // {symbol, word}, by symbol
    std::vector<std::pair<int, std::uint32_t>> gotos; // {nonterminal, next state}, by nonterminal
};

struct ParseTable {
    std::vector<ParseRow> rows;
    std::vector<std::pair<int, int>> productions; // {right-hand-side length, left-hand side}
    std::vector<std::string> conflicts;
};

} // namespace marvik::tablegen

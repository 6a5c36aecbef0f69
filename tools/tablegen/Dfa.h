#pragma once

#include "tools/tablegen/ByteClass.h"
#include "tools/tablegen/ExpressionList.h"

#include <array>
#include <vector>

namespace marvik::tablegen {

// A deterministic automaton over the lexer's alphabet; state 0 is the start state and every state
// has a record (zero flags when the state does not accept).
struct Dfa {
    std::vector<std::array<int, AlphabetSize>> next; // -1: no transition
    std::vector<AcceptRecord> records;

    int stateCount() const { return static_cast<int>(next.size()); }
};

// Builds the automaton of an expression list: subset construction over a Thompson automaton of
// its rules, then merging of equivalent states. Longest match is the runtime's part; here the
// record of a state is that of the first-listed rule accepting in it.
class DfaBuilder {
public:
    static Dfa build(const ExpressionList& list);
};

} // namespace marvik::tablegen

#pragma once

#include "tools/tablegen/Grammar.h"
#include "tools/tablegen/ParseTable.h"

namespace marvik::tablegen {

// The LR(0) collection of a grammar with LALR(1) lookaheads (spontaneous generation and
// propagation), made into shift, reduce, accept and goto entries. Every reduction is listed per
// lookahead: the table has no default reductions, so an error is seen before any reduction.
// Shift/reduce and reduce/reduce conflicts are not resolved; they are reported.
class LalrBuilder {
public:
    static ParseTable build(const Grammar& grammar);
};

} // namespace marvik::tablegen

#pragma once

#include "tools/tablegen/Grammar.h"

namespace marvik::tablegen::testing {

enum : int { AssignEq = 1, AssignStar = 2, AssignId = 3 };

// S -> L = R (1) | R (2); L -> * R (3) | id (4); R -> L (5): LALR(1), but not SLR(1), since
// FOLLOW(R) holds "=".
inline Grammar assignmentGrammar()
{
    Grammar g;
    const int s = g.nonterminal("S"), l = g.nonterminal("L"), r = g.nonterminal("R");
    g.nameTerminal(AssignEq, "'='");
    g.setStart(s);
    g.add(1, s, { l, AssignEq, r });
    g.add(2, s, { r });
    g.add(3, l, { AssignStar, r });
    g.add(4, l, { AssignId });
    g.add(5, r, { l });
    return g;
}

} // namespace marvik::tablegen::testing

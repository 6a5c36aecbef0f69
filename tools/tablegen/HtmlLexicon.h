#pragma once

#include "tools/tablegen/ExpressionList.h"
#include "tools/tablegen/HtmlDescription.h"

#include <vector>

namespace marvik::tablegen {

// The lexical rules of HTML as expression lists: content, the attribute words of each tag, the
// value lists, and the lists that skip the rest of a tag, a declaration or a comment. Index i of
// the result is expression list i; an index that the description leaves out is an error.
class HtmlLexicon {
public:
    static std::vector<ExpressionList> build(const HtmlDescription& description);
};

} // namespace marvik::tablegen

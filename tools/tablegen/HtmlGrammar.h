#pragma once

#include "tools/tablegen/Grammar.h"
#include "tools/tablegen/HtmlDescription.h"

namespace marvik::tablegen {

// The flat HTML grammar: a document is a list of items, each a text piece, a reference or one
// tag with its attribute list; every production keeps the number the description gives it.
class HtmlGrammar {
public:
    enum Production : int {
        Start = 0,
        Document = 1,
        MoreItems = 2,
        FirstItem = 3,
        TagItem = 4,
        LineEndsItem = 5,
        TextItem = 6,
        AmpersandItem = 7,
        NamedReferenceItem = 8,
        NumericReferenceItem = 9,
        UnknownTag = 10,
        UnknownEndTag = 11,
    };

    static Grammar build(const HtmlDescription& description);
};

} // namespace marvik::tablegen

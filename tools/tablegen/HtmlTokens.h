#pragma once

namespace marvik::tablegen {

// The HTML tokens and productions that the lexical rules and the fixed top of the grammar name;
// the tokens and productions of tags, attributes and keyword values come from the description.
struct HtmlTokens {
    enum Token : int {
        LineEnds = 1,
        Characters = 2,
        NumericReference = 3,
        Ampersand = 4,
        NamedReference = 5,
        Declaration = 6,
        Comment = 7,
        UnknownTag = 8,
        UnknownEndTag = 9,
        TagEnd = 135,
        Number = 138,
        Text = 140,
        LoopNumber = 145,
        Dropped = -1,
    };
    enum List : int {
        ContentList = 0,
        SkipTagList = 30,
        DeclarationList = 40,
        CommentList = 42,
        ListCount = 43,
    };
};

} // namespace marvik::tablegen

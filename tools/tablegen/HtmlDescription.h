#pragma once

#include <istream>
#include <string>
#include <vector>

namespace marvik::tablegen {

// The HTML token set and grammar as read from the description file: the one source of the token
// and production numbers for both the lexer table and the parse table.
class HtmlDescription {
public:
    static constexpr int MaxAttributeToken = 331;

    enum class ValueKind { Number, Text, QuotedTextOnly, Loop, Keywords, Exact };

    struct Value {
        std::vector<std::string> words;
        int token = 0;
        std::string name;
    };

    struct ValueList {
        int list = 0;
        ValueKind kind = ValueKind::Text;
        std::vector<Value> keywords; // for Loop: the keyword besides the number
    };

    struct Attribute {
        int production = 0;
        int token = 0;
        std::vector<std::string> words; // "HREF=", or "NOSHADE" for a word without a value
        int valueList = -1; // -1: the token enters no value list
        std::vector<int> valueProductions; // one per value of the list, then the empty value
        bool takesEquals() const { return words.front().back() == '='; }
    };

    struct Tag {
        int production = 0;
        int token = 0;
        int list = -1; // -1: the rest of the tag is skipped
        std::vector<std::string> names; // "/P" for an end tag
        int listProduction = -1;
        int emptyListProduction = -1;
        std::vector<Attribute> attributes;
        bool hasAttributes() const { return listProduction >= 0; }
    };

    // Throws std::runtime_error naming the line of the first malformed entry.
    static HtmlDescription read(std::istream& in);

    // Token numbers given to two different things (tags, attribute words, values, the fixed
    // content tokens), or attribute tokens beyond the parser's range.
    std::vector<std::string> tokenProblems() const;

    const ValueList* valueList(int list) const;
    // The tokens a value list returns, in the order of an attribute's value productions.
    std::vector<int> valueTokens(const ValueList& list) const;

    std::vector<int> frequentTokens;
    std::vector<ValueList> valueLists;
    std::vector<Tag> tags;
};

} // namespace marvik::tablegen

#pragma once

#include "tools/tablegen/ByteClass.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marvik::tablegen {

// A regular pattern over the lexer's alphabet, built from small combinators instead of a regular
// expression syntax, so that the lexical rules read as code and need no escaping.
class Pattern {
public:
    enum class Kind { Empty, Symbols, Sequence, Alternation, Repetition };

    static Pattern empty();
    static Pattern literal(std::string_view text);
    // Letters match in either case; other bytes (0x80 and above included) match only themselves.
    static Pattern literalNoCase(std::string_view text);
    static Pattern bytes(const ByteClass& byteClass);
    static Pattern startOfInput();
    static Pattern sequence(const std::vector<Pattern>& parts);
    static Pattern alternation(const std::vector<Pattern>& parts);

    Pattern operator+(const Pattern& next) const { return sequence({ *this, next }); }
    Pattern operator|(const Pattern& other) const { return alternation({ *this, other }); }
    Pattern zeroOrMore() const;
    Pattern oneOrMore() const { return *this + zeroOrMore(); }
    Pattern optional() const { return *this | empty(); }

    Kind kind() const { return node_->kind; }
    const SymbolBits& symbols() const { return node_->symbols; }
    const std::vector<Pattern>& parts() const { return node_->parts; }

private:
    struct Node {
        Kind kind = Kind::Empty;
        SymbolBits symbols;
        std::vector<Pattern> parts;
    };
    explicit Pattern(std::shared_ptr<const Node> node)
        : node_(std::move(node))
    {
    }
    static Pattern make(Kind kind, SymbolBits symbols, std::vector<Pattern> parts);

    std::shared_ptr<const Node> node_;
};

} // namespace marvik::tablegen

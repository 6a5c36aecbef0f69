/*
 * Builds regular-expression trees whose nodes are all created in make(). A Pattern holds just a
 * shared pointer to a const node, so copying one or placing it inside a larger pattern shares the
 * subtree instead of cloning it. Text turns into a sequence of one-byte symbol sets, and a lone
 * part is handed back without a wrapper node.
 */
#include "tools/tablegen/Pattern.h"

namespace marvik::tablegen {

Pattern Pattern::make(Kind kind, SymbolBits symbols, std::vector<Pattern> parts)
{
    // The node is mutable only here; once returned it is reachable as const, so no pattern can
    // change a subtree that another one holds.
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->symbols = symbols;
    node->parts = std::move(parts);
    return Pattern(std::move(node));
}

Pattern Pattern::empty()
{
    return make(Kind::Empty, {}, {});
}

Pattern Pattern::literal(std::string_view text)
{
    std::vector<Pattern> parts;
    for (char c : text)
        parts.push_back(bytes(ByteClass::of(std::string_view(&c, 1))));
    return sequence(parts);
}

Pattern Pattern::literalNoCase(std::string_view text)
{
    std::vector<Pattern> parts;
    for (char c : text) {
        ByteClass one = ByteClass::of(std::string_view(&c, 1));
        // Only ASCII letters fold: bytes above 0x7F are Windows-1252 text, not letters to fold.
        if (c >= 'a' && c <= 'z')
            one = one | ByteClass::of(std::string(1, static_cast<char>(c - 'a' + 'A')));
        else if (c >= 'A' && c <= 'Z')
            one = one | ByteClass::of(std::string(1, static_cast<char>(c - 'A' + 'a')));
        parts.push_back(bytes(one));
    }
    return sequence(parts);
}

Pattern Pattern::bytes(const ByteClass& byteClass)
{
    return make(Kind::Symbols, byteClass.bits(), {});
}

Pattern Pattern::startOfInput()
{
    SymbolBits bits;
    bits.set(StartOfInputSymbol);
    return make(Kind::Symbols, bits, {});
}

Pattern Pattern::sequence(const std::vector<Pattern>& parts)
{
    // This also covers literal("") and literalNoCase(""), which arrive with no parts.
    if (parts.empty())
        return empty();
    if (parts.size() == 1)
        return parts.front();
    return make(Kind::Sequence, {}, parts);
}

Pattern Pattern::alternation(const std::vector<Pattern>& parts)
{
    if (parts.size() == 1)
        return parts.front();
    return make(Kind::Alternation, {}, parts);
}

Pattern Pattern::zeroOrMore() const
{
    return make(Kind::Repetition, {}, { *this });
}

} // namespace marvik::tablegen

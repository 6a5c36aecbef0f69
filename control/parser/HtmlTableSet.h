#pragma once

#include <memory>

namespace marvik {

class SSLexDfaTable;
class SSYaccParseTable;

// The HTML lexer and parse tables as every page's parse shares them: loaded once, while a control
// window exists, and kept alive by each parse that still holds the pair.
struct HtmlTableSet {
    std::shared_ptr<const SSLexDfaTable> lexer;
    std::shared_ptr<const SSYaccParseTable> parser;

    explicit operator bool() const { return lexer && parser; }
};

// Both tables from the resource registry, registered first; raises the runtime's SSException when
// either is missing or broken.
HtmlTableSet loadHtmlTables();

} // namespace marvik

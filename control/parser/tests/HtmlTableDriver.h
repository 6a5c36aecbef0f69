#pragma once

#include "control/parser/SSLex.h"
#include "control/parser/SSYaccParseTable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Drives the generated HTML tables through the runtime the way the HTML front does: a lexer that
// drops what no rule matches, with the HTML maximum scan length.
namespace marvik::testing {

// The generated tables, loaded once through the resource registry.
std::shared_ptr<const SSLexDfaTable> htmlLexerTable();
std::shared_ptr<const SSYaccParseTable> htmlParseTable();

// The HTML front's lexer as far as the tables need it: what no rule matches is dropped, and no
// lexeme is scanned beyond the HTML maximum scan length.
class HtmlTestLexer : public SSLex {
public:
    explicit HtmlTestLexer(SSLexInput* input);

protected:
    void reportInvalidToken(SSLexInput&) override { }
};

// Each token as number'lexeme', followed by >n when the current expression list after it is n and
// differs from the one after the previous token.
std::string htmlTokens(std::string_view html);

std::size_t htmlTokenCount(std::string_view html);

// The production numbers of every reduction except the item-list bookkeeping (1 to 4), then the
// result ("=0"), or the error text after the reductions made before it.
std::string htmlReductions(std::string_view html);

} // namespace marvik::testing

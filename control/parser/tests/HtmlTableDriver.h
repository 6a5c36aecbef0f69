#pragma once

#include "control/parser/CHtmlLexInput.h"
#include "control/parser/CHtmlLexer.h"
#include "control/parser/SSYaccParseTable.h"
#include "control/parser/tests/MemoryByteReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Drives the generated HTML tables through the runtime the way a page load does: the page's bytes
// through the HTML lexer input and the HTML lexer, then the parser.
namespace marvik::testing {

// The generated tables, loaded once through the resource registry.
std::shared_ptr<const SSLexDfaTable> htmlLexerTable();
std::shared_ptr<const SSYaccParseTable> htmlParseTable();

// The HTML lexer over bytes in memory, read at most chunk bytes at a time.
struct HtmlScanner {
    explicit HtmlScanner(std::string_view html, std::size_t chunk = SIZE_MAX);

    MemoryByteReader reader;
    CHtmlLexInput input;
    CHtmlLexer lexer;
};

// Each token as number'lexeme', followed by >n when the current expression list after it is n and
// differs from the one after the previous token.
std::string htmlTokens(std::string_view html, std::size_t chunk = SIZE_MAX);
// The same for the tokens a lexer still has to give.
std::string htmlTokens(SSLex& lexer);

std::size_t htmlTokenCount(std::string_view html);

// The production numbers of every reduction except the item-list bookkeeping (1 to 4), then the
// result ("=0"), or the error text after the reductions made before it.
std::string htmlReductions(std::string_view html);

} // namespace marvik::testing

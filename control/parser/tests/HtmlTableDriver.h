#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Drives the generated HTML tables through the runtime the way the HTML front does: a lexer that
// drops what no rule matches, with the HTML maximum scan length.
namespace marvik::testing {

// Each token as number'lexeme', followed by >n when the current expression list after it is n and
// differs from the one after the previous token.
std::string htmlTokens(std::string_view html);

std::size_t htmlTokenCount(std::string_view html);

// The production numbers of every reduction except the item-list bookkeeping (1 to 4), then the
// result ("=0"), or the error text after the reductions made before it.
std::string htmlReductions(std::string_view html);

} // namespace marvik::testing

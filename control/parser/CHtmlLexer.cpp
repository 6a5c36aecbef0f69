/*
 * Builds the page lexer, fixing HtmlMaxScanLength as the longest scan of its base class.
 */
#include "control/parser/CHtmlLexer.h"

#include "control/parser/HtmlSymbols.h"

#include <utility>

namespace marvik {

CHtmlLexer::CHtmlLexer(SSLexInput* input, std::shared_ptr<const SSLexDfaTable> table)
    : SSLex(input, std::move(table), HtmlMaxScanLength)
{
}

} // namespace marvik

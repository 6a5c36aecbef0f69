/*
 * Loads the lexer table and the parse table by resource name, after registering both so that the
 * lookups can find them; a failed load throws through to the caller.
 */
#include "control/parser/HtmlTableSet.h"

#include "control/parser/HtmlTables.h"
#include "control/parser/SSLexDfaTable.h"
#include "control/parser/SSYaccParseTable.h"
#include "platform/base/ResourceRegistry.h"

namespace marvik {

HtmlTableSet loadHtmlTables()
{
    using platform::base::ResourceRegistry;
    registerHtmlTables();
    return { SSLexDfaTable::load(ResourceRegistry::idName(HtmlLexerTableId), HtmlTableType),
        SSYaccParseTable::load(ResourceRegistry::idName(HtmlParseTableId), HtmlTableType) };
}

} // namespace marvik

/*
 * Runs pages through the generated HTML tables and writes what happens as compact strings that
 * tests can compare. The two table functions load each table on first use and share it afterwards.
 * HtmlScanner joins reader, input and lexer; the token functions pull from that lexer directly,
 * while htmlReductions puts a RecordingParser on top and logs its reduce() calls.
 */
#include "control/parser/tests/HtmlTableDriver.h"

#include "control/parser/HtmlSymbols.h"
#include "control/parser/HtmlTables.h"
#include "control/parser/SSException.h"
#include "control/parser/SSYacc.h"
#include "control/parser/SSYaccStackEntry.h"
#include "platform/base/ResourceRegistry.h"

namespace marvik::testing {

using platform::base::ResourceRegistry;

std::shared_ptr<const SSLexDfaTable> htmlLexerTable()
{
    // The static initialiser runs once, on the first call, and registers the resources before the
    // load looks them up by number.
    static const auto table = [] {
        registerHtmlTables();
        return SSLexDfaTable::load(ResourceRegistry::idName(HtmlLexerTableId), HtmlTableType);
    }();
    return table;
}

std::shared_ptr<const SSYaccParseTable> htmlParseTable()
{
    static const auto table = [] {
        registerHtmlTables();
        return SSYaccParseTable::load(ResourceRegistry::idName(HtmlParseTableId), HtmlTableType);
    }();
    return table;
}

// Each member takes the address of the one before it, so the declaration order in the struct must
// stay reader, input, lexer.
HtmlScanner::HtmlScanner(std::string_view html, std::size_t chunk)
    : reader(html, chunk)
    , input(&reader)
    , lexer(&input, htmlLexerTable())
{
}

namespace {

class RecordingParser : public SSYacc {
public:
    explicit RecordingParser(SSLex* lexer)
        : SSYacc(lexer, htmlParseTable())
    {
    }
    std::string reductions;

protected:
    SSYaccStackEntry* reduce(std::uint32_t production, std::uint32_t) override
    {
        if (production > ProdTagItem)
            reductions += std::to_string(production) + " ";
        return SSYaccStackEntry::create();
    }
};

} // namespace

std::string htmlTokens(std::string_view html, std::size_t chunk)
{
    HtmlScanner scan(html, chunk);
    return htmlTokens(scan.lexer);
}

std::string htmlTokens(SSLex& lexer)
{
    std::string out;
    // Taken before the first token, so a first token that itself changes the list is marked, as in
    // 10'<a'>5.
    std::uint32_t list = lexer.currentList();
    while (SSRefPtr<SSLexMatch> m = lexer.nextToken()) {
        if (!out.empty())
            out += " ";
        out += std::to_string(m->token()) + "'" + std::string(m->text()) + "'";
        if (lexer.currentList() != list)
            out += ">" + std::to_string(lexer.currentList());
        list = lexer.currentList();
    }
    return out;
}

std::size_t htmlTokenCount(std::string_view html)
{
    HtmlScanner scan(html);
    std::size_t count = 0;
    while (scan.lexer.nextToken())
        ++count;
    return count;
}

std::string htmlReductions(std::string_view html)
{
    HtmlScanner scan(html);
    // Declared outside the try block so that the catch can still report the reductions made before
    // the error.
    RecordingParser parser(&scan.lexer);
    try {
        const int result = parser.parse();
        return parser.reductions + "=" + std::to_string(result);
    } catch (const SSException& e) {
        return parser.reductions + "! " + e.what();
    }
}

} // namespace marvik::testing

/*
 * Checks the generated HTML tables in three ways: their sizes and some productions after loading,
 * the tokens the lexer table yields, and the reductions the parser table makes. The last two go
 * through the driver's string forms, so regenerated tables with other numbers need new
 * expectations here.
 */
#include "control/parser/HtmlTables.h"
#include "control/parser/HtmlSymbols.h"
#include "control/parser/SSLexDfaTable.h"
#include "control/parser/SSYaccParseTable.h"
#include "control/parser/tests/HtmlCases.h"
#include "control/parser/tests/HtmlTableDriver.h"

#include <gtest/gtest.h>

using namespace marvik;
using namespace marvik::testing;

TEST(HtmlTables, LoadFromTheResourceRegistry)
{
    registerHtmlTables();
    // The second registration must leave the tables loadable, because the driver's functions also
    // register them in the same process.
    registerHtmlTables();
    const auto lexer = SSLexDfaTable::load("#334");
    const auto parser = SSYaccParseTable::load("#335", "parser_tables");
    EXPECT_EQ(lexer->listCount(), 43u);
    EXPECT_EQ(parser->productionCount(), 553u);
    EXPECT_EQ(parser->stateCount(), 681u);
    EXPECT_EQ(parser->automatonCount(), 0u);
    EXPECT_EQ(parser->production(ProdFontSize).lhs, parser->production(ProdFontColor).lhs);
    EXPECT_EQ(parser->production(ProdTable).length, 3u);
    EXPECT_EQ(parser->production(ProdTableNoAttributes).length, 0u);
}

// Lexemes keep their quotes; ">n" marks a change of the current expression list.
TEST(HtmlTables, TokenStreams)
{
    for (const HtmlCase& c : htmlTokenCases())
        EXPECT_EQ(htmlTokens(c.html), c.expected) << c.html;
}

TEST(HtmlTables, LongTextComesInPiecesAndAnOpenQuoteStaysBounded)
{
    // 100 characters over the scan limit, so the text arrives as two lexemes and production 6 is
    // reduced twice.
    const std::string text(HtmlMaxScanLength + 100, 'x');
    EXPECT_EQ(htmlReductions(text), "6 6 =0");
    const std::string tokens = htmlTokens("<a href=\"" + text);
    // The first 26 characters end just after the quote that opens token 140, so the long value
    // itself is not compared.
    EXPECT_EQ(tokens.substr(0, 26), "10'<a'>5 150'href='>2 140'");
    EXPECT_EQ(htmlReductions("<a href=\"" + text + ">t"), "15 327 16 14 12 6 =0");
}

// Production numbers of the reductions; 1 to 4 (the document and item list) are left out.
TEST(HtmlTables, ReductionSequences)
{
    for (const HtmlCase& c : htmlReductionCases())
        EXPECT_EQ(htmlReductions(c.html), c.expected) << c.html;
}

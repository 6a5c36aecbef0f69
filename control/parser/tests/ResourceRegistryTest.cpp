/*
 * Tests the registry's lookup rules and the loading of lexer and parser tables from it. Each test
 * adds its own resources to the shared registry and removes them at the end, so that later tests
 * in the process do not find them.
 */
#include "control/parser/ResourceRegistry.h"
#include "control/parser/SSException.h"
#include "control/parser/SSLexDfaTable.h"
#include "control/parser/SSYaccParseTable.h"
#include "control/parser/tests/SSLexTestTables.h"
#include "control/parser/tests/SSYaccTestTables.h"

#include <gtest/gtest.h>

using namespace marvik;
using namespace marvik::testing;

TEST(ResourceRegistry, FindsByTypeAndNameWithoutRegardToCase)
{
    // Static, because find() must hand back this very address: the registry refers to the bytes
    // and does not copy them.
    static const std::uint8_t page[] = { '<', 'p', '>' };
    ResourceRegistry::add("HTML", "about.htm", page);
    EXPECT_EQ(ResourceRegistry::idName(334), "#334");
    auto found = ResourceRegistry::find("html", "ABOUT.HTM");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data(), page);
    EXPECT_FALSE(ResourceRegistry::find("PARSER_TABLES", "about.htm"));
    EXPECT_TRUE(ResourceRegistry::remove("Html", "About.htm"));
    EXPECT_FALSE(ResourceRegistry::find("HTML", "about.htm"));
}

TEST(ResourceRegistry, TablesLoadInPlaceFromNumberedResources)
{
    static const Bytes lexBytes = mainLexTable();
    static const Bytes parseBytes = exprGrammar().bytes();
    // Added by number, loaded as "#334". The separate type keeps these entries apart from the HTML
    // tables that use the same numbers.
    ResourceRegistry::add("TEST_TABLES", 334, lexBytes);
    ResourceRegistry::add("TEST_TABLES", 335, parseBytes);
    auto lex = SSLexDfaTable::load("#334", "TEST_TABLES");
    auto parse = SSYaccParseTable::load("#335", "TEST_TABLES");
    EXPECT_EQ(lex->listCount(), 7u);
    EXPECT_EQ(parse->stateCount(), 5u);
    try {
        // Number 335 holds a parser table, so the lexer loader must refuse it and name the
        // resource in its error.
        SSLexDfaTable::load("#335", "TEST_TABLES");
        FAIL();
    } catch (const SSException& e) {
        EXPECT_STREQ(e.what(), "SSLex0104e: Invalid table, #335");
    }
    ResourceRegistry::remove("TEST_TABLES", "#334");
    ResourceRegistry::remove("TEST_TABLES", "#335");
}

#include "control/load/net/NextToken.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NextToken, TakesOneTokenAndLeavesTheRest)
{
    struct Case {
        std::string text, delimiters, token, rest;
    };
    const Case cases[] = {
        // Leading delimiters go; only the one delimiter that ends the token is taken with it.
        { "a b", " ", "a", "b" },
        { "  a  b", " ", "a", " b" },
        { ";;x=1; y", ";", "x=1", " y" },
        { "text/html; charset=x", " ,;=", "text/html", " charset=x" },
        { "5; URL=page.htm", " ,;=", "5", " URL=page.htm" },
        { "URL=page.htm", " ,;=", "URL", "page.htm" },
        { "abc", ";", "abc", "" },
        { "abc;", ";", "abc", "" },
        { "", ";", "", "" },
        { ";;;", ";", "", "" },
        // Quoted delimiters belong to the token; the quotes are dropped, an open quote runs on.
        { "\"a;b\";c", ";", "a;b", "c" },
        { "x=\"1 2\" y", " ", "x=1 2", "y" },
        { "\"open;x", ";", "open;x", "" },
        // A "<...>" section is dropped with everything in it, delimiters and quotes included.
        { "a<b;c>d;e", ";", "ad", "e" },
        { "<\">a;b", ";", "a", "b" },
        { "\"<q>\";r", ";", "", "r" },
        { "<open;x", ";", "", "" },
        { "x>y;z", ";", "x>y", "z" },
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(marvik::NextToken(text, c.delimiters), c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

} // namespace

#include "control/parser/tests/HtmlCases.h"
#include "control/parser/tests/HtmlDocumentDriver.h"
#include "control/parser/tests/HtmlMutator.h"
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/parser/tests/HtmlTableDriver.h"

#include <gtest/gtest.h>

#include <random>

using namespace marvik::testing;

namespace {

// Pages with the tags that build links, maps, objects, frames, forms and tables.
const char* const ObjectPages[] = {
    "<base href=\"http://h/\" target=t><body background=bg.gif bgcolor=#ffffff link=red>"
    "<a href=\"a.htm\" name=n>link</a><map name=m><area shape=poly coords=\"0,0 9,0 9,9\" "
    "href=x></map><img src=a.gif usemap=#m width=50% border><bgsound src=s.wav loop=infinite>"
    "<meta http-equiv=Refresh content=1></body>",
    "<frameset rows=\"50%,*\"><frame src=a name=x scrolling=no><frameset cols=2><frame></frameset>"
    "<noframes>text</noframes></frameset>after",
    "<table border width=90%><caption align=bottom>c</caption><tr align=right><th colspan=2>h"
    "<td rowspan=3>x<tr><td>a<table><td>in</table></table>",
    "<form action=/q method=post><input type=checkbox name=c checked><select name=s multiple>"
    "<option value=1 selected>a<option>b</select><textarea name=t>x\r\ny</textarea><isindex "
    "prompt=p><input type=submit></form>",
};

// Seeds: the inputs of the case tables, pages with objects, and generated pages.
std::vector<std::string> seeds()
{
    std::vector<std::string> s;
    for (const auto* cases : { &htmlTokenCases(), &htmlReductionCases() }) {
        for (const HtmlCase& c : *cases)
            s.push_back(c.html);
    }
    s.insert(s.end(), std::begin(ObjectPages), std::end(ObjectPages));
    HtmlPageGenerator pages(7);
    for (int i = 0; i < 4; ++i)
        s.push_back(pages.page(600 + 500 * i));
    return s;
}

} // namespace

// Every mutated input ends in an accept or a reported syntax error, never a crash (the sanitized
// build runs this too), the lexer always moves on (no more tokens than bytes), and the document
// the grammar actions build from it comes out whole.
TEST(HtmlMutation, MutatedPagesLexAndParseSafely)
{
    std::mt19937 random(20261212);
    const std::vector<std::string> inputs = seeds();
    int accepted = 0;
    int rejected = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = inputs[round % inputs.size()];
        for (unsigned edits = 1 + random() % 4; edits > 0; --edits)
            MutateHtml(text, random);
        ASSERT_LE(htmlTokenCount(text), text.size()) << text;
        ASSERT_EQ(htmlDocumentProblems(text), "") << text;
        const std::string result = htmlReductions(text);
        if (result.ends_with("=0"))
            ++accepted;
        else if (result.find("! SSYacc0105e") != std::string::npos)
            ++rejected;
        else
            ADD_FAILURE() << "unexpected outcome " << result << " for " << text;
    }
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(rejected, 10);
}

namespace {

std::string repeated(std::string_view piece, int times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// Pages that nest deeply, or that give numbers at and past the 32-bit limits, are parsed into a
// whole document that finishes with nothing left open or frozen.
TEST(HtmlMutation, DeepNestingAndHugeNumbersBuildWholeDocuments)
{
    constexpr int Deep = 100000;
    const std::string pages[] = {
        repeated("<table><tr><td>x", Deep),
        repeated("<table border><caption>c", Deep),
        repeated("<ul><li>x<ol start=2147483647><li>y", Deep / 2),
        repeated("<font size=+1 color=red face=Arial>x", Deep),
        repeated("<frameset rows=\"50%,*\"><frame src=a.htm>", Deep),
        repeated("<form><select><option>x", Deep),
        // Many ends that look for an enclosing block under a deep stack of styles.
        repeated("<dl><font>", Deep) + repeated("</div><dt>x</td>", Deep),
        "<table border=2147483648 cellspacing=-2147483649 cellpadding=99999999999999999999 "
        "width=4294967295% height=2147483647><tr><td colspan=2147483647 rowspan=2147483647 "
        "width=-1 height=2147483647%>a<td colspan=4294967296 rowspan=0>b<tr><td rowspan=1000>c"
        "</table><img width=2147483648 height=4294967296% border=2147483647 hspace=-2147483648 "
        "loop=2147483648><input size=2147483647 maxlength=4294967296><select size=2147483648>"
        "</select><textarea rows=2147483647 cols=-2147483648></textarea><ol start=-2147483648>"
        "<li value=2147483647>a<li>b</ol><font size=+2147483647>x</font><basefont size=-2147483648>"
        "<hr size=2147483647 width=2147483648%><bgsound loop=2147483647><frameset border=2147483647"
        "><frame marginwidth=2147483648 marginheight=-1>",
    };
    for (const std::string& html : pages) {
        ParsedPage page;
        htmlParseInto(page, html);
        EXPECT_EQ(page.result, 0) << page.error << " in " << html.substr(0, 80);
        EXPECT_EQ(finishedDocumentProblems(page), "") << html.substr(0, 80);
    }
}

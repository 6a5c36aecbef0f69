#include "control/parser/tests/HtmlCases.h"
#include "control/parser/tests/HtmlDocumentDriver.h"
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/parser/tests/HtmlTableDriver.h"

#include <gtest/gtest.h>

#include <random>

using namespace marvik::testing;

namespace {

// Seeds: the inputs of the case tables, and generated pages.
std::vector<std::string> seeds()
{
    std::vector<std::string> s;
    for (const auto* cases : { &htmlTokenCases(), &htmlReductionCases() }) {
        for (const HtmlCase& c : *cases)
            s.push_back(c.html);
    }
    HtmlPageGenerator pages(7);
    for (int i = 0; i < 4; ++i)
        s.push_back(pages.page(600 + 500 * i));
    return s;
}

// One random edit of the kinds that break markup: a byte replaced, a markup character or a
// snippet inserted, a range deleted or doubled, the end cut off.
void mutate(std::string& text, std::mt19937& random)
{
    static const std::string markup = "<>=\"'&#;/!- \r\n\t\x80\xff";
    static const char* const snippets[] = { "<", "</", "<!--", "-->", "=\"", "<a href=", "&#", "<p",
        "<table border", ">", "\"", "'" };
    auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    const std::size_t pos = at(text.size());
    switch (random() % 6) {
    case 0:
        if (pos < text.size())
            text[pos] = static_cast<char>(random() & 0xFF);
        break;
    case 1:
        text.insert(pos, 1, markup[random() % markup.size()]);
        break;
    case 2:
        text.insert(pos, snippets[random() % std::size(snippets)]);
        break;
    case 3:
        text.erase(pos, at(16));
        break;
    case 4:
        if (text.size() < 8192)
            text.insert(pos, text.substr(pos, at(64)));
        break;
    default:
        text.resize(pos);
    }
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
            mutate(text, random);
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

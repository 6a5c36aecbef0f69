#include "control/parser/CHtmlLexInput.h"
#include "control/parser/CHtmlLexer.h"
#include "control/parser/HtmlSymbols.h"
#include "control/parser/SSException.h"
#include "control/parser/SSLexMatch.h"
#include "control/parser/SSLexStringInput.h"
#include "control/parser/tests/HtmlCases.h"
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/parser/tests/HtmlTableDriver.h"
#include "control/parser/tests/MemoryByteReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

// The input's buffer sizes, in the order they were first used.
class WatchedInput : public CHtmlLexInput {
public:
    using CHtmlLexInput::CHtmlLexInput;
    std::vector<std::size_t> sizes;

protected:
    std::size_t nextBuffer() override
    {
        const std::size_t count = CHtmlLexInput::nextBuffer();
        if (sizes.empty() || sizes.back() != bufferSize())
            sizes.push_back(bufferSize());
        return count;
    }
};

const std::string& longRun()
{
    static const std::string run(60 * 1024, 'x');
    return run;
}

} // namespace

// However the source hands out its bytes, the lexer sees the stream that the same bytes held in
// memory at once give.
TEST(CHtmlLexInput, ChunkSizesGiveTheSameTokens)
{
    std::vector<std::string> pages;
    for (const HtmlCase& c : htmlTokenCases())
        pages.push_back(c.html);
    pages.push_back("a\r\n" + longRun() + "\r\n<p align=left>b");
    pages.push_back("<img alt=x src=\"" + longRun() + "\" width=5>t");
    pages.push_back(HtmlPageGenerator(3).page(24000));
    for (const std::string& page : pages) {
        SSLexStringInput whole(page);
        CHtmlLexer reference(&whole, htmlLexerTable());
        const std::string expected = htmlTokens(reference);
        for (std::size_t chunk : { 1, 7, 2048, 4096 })
            EXPECT_EQ(htmlTokens(page, chunk), expected) << chunk << ": " << page.substr(0, 60);
    }
}

// A long lexeme grows the buffer step by step, never past one step beyond the longest scan.
TEST(CHtmlLexInput, LongLexemeGrowsTheBufferInSteps)
{
    const std::string pages[] = { "a " + longRun() + "<p>", "<a href=\"" + longRun() + "\">" };
    for (const std::string& page : pages) {
        for (std::size_t chunk : { 1, 7, 2048, 4096 }) {
            MemoryByteReader reader(page, chunk);
            WatchedInput input(&reader);
            CHtmlLexer lexer(&input, htmlLexerTable());
            std::size_t longest = 0;
            while (SSRefPtr<SSLexMatch> m = lexer.nextToken())
                longest = std::max(longest, m->length());
            EXPECT_GE(longest, longRun().size());
            ASSERT_FALSE(input.sizes.empty());
            EXPECT_EQ(input.sizes.front(), CHtmlLexInput::BufferSize);
            for (std::size_t i = 1; i < input.sizes.size(); ++i)
                EXPECT_EQ(input.sizes[i] - input.sizes[i - 1], CHtmlLexInput::GrowStep);
            EXPECT_GE(input.sizes.back(), longest);
            EXPECT_LE(input.sizes.back(), 68u * 1024);
        }
    }
}

// Only a lexer without the HTML longest scan can ask for a lexeme the buffer may not hold.
TEST(CHtmlLexInput, LexemeTooLongWithoutTheScanBound)
{
    const std::string page(100 * 1024, 'x');
    MemoryByteReader reader(page);
    CHtmlLexInput input(&reader);
    SSLex unbounded(&input, htmlLexerTable());
    try {
        while (unbounded.nextToken()) { }
        FAIL() << "the whole page was one lexeme";
    } catch (const SSException& e) {
        EXPECT_EQ(std::string(e.what()),
            "SSLex0103e: Lexeme too long, "
                + std::to_string(HtmlMaxScanLength + CHtmlLexInput::GrowStep));
    }
}

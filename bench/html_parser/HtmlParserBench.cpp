// Lexing alone, lexing plus parsing (reductions counted, no document built) and gumbo parsing the
// same generated pages, side by side; each reports bytes per second. Our pages are read the way a
// load reads them: through the HTML lexer input from a byte reader.
#include "control/parser/SSYacc.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/parser/tests/HtmlTableDriver.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <string>
#include <vector>

using namespace marvik;

namespace {

const std::vector<std::string>& pages()
{
    static const std::vector<std::string> corpus = [] {
        testing::HtmlPageGenerator generator(42);
        std::vector<std::string> result;
        for (int i = 0; i < 64; ++i)
            result.push_back(generator.page(4096 + 1024 * (i % 32)));
        return result;
    }();
    return corpus;
}

std::int64_t corpusBytes()
{
    std::int64_t total = 0;
    for (const auto& page : pages())
        total += static_cast<std::int64_t>(page.size());
    return total;
}

class CountingParser : public SSYacc {
public:
    explicit CountingParser(SSLex* lexer)
        : SSYacc(lexer, testing::htmlParseTable())
    {
    }
    std::size_t reductions = 0;

protected:
    SSYaccStackEntry* reduce(std::uint32_t, std::uint32_t) override
    {
        ++reductions;
        return SSYaccStackEntry::create();
    }
};

void lexOnly(benchmark::State& state)
{
    std::size_t tokens = 0;
    for (auto _ : state) {
        for (const auto& page : pages()) {
            testing::HtmlScanner scan(page);
            while (scan.lexer.nextToken())
                ++tokens;
        }
    }
    benchmark::DoNotOptimize(tokens);
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

void lexAndParse(benchmark::State& state)
{
    std::size_t reductions = 0;
    for (auto _ : state) {
        for (const auto& page : pages()) {
            testing::HtmlScanner scan(page);
            CountingParser parser(&scan.lexer);
            parser.parse();
            reductions += parser.reductions;
        }
    }
    benchmark::DoNotOptimize(reductions);
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

void gumboParse(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& page : pages()) {
            GumboOutput* output
                = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
            benchmark::DoNotOptimize(output->root);
            gumbo_destroy_output(&kGumboDefaultOptions, output);
        }
    }
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

} // namespace

BENCHMARK(lexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(lexAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(gumboParse)->Unit(benchmark::kMillisecond);

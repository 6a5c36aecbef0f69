// Lexing alone, lexing plus parsing (reductions counted, no document built), HTML to document
// (lexing, parsing, the grammar actions and the document builder, the document finished as a load
// finishes it) and gumbo parsing the same generated pages into its tree, side by side; each
// reports bytes per second, and the comparison closes with the MB/s of our document and of gumbo's
// tree and their ratio. Our pages are read the way a load reads them: through the HTML lexer input
// from a byte reader.
#include "control/parser/SSYacc.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/parser/tests/HtmlDocumentDriver.h"
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/parser/tests/HtmlTableDriver.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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

// The best seconds per pass over the corpus, by benchmark.
std::map<std::string, double>& bestTimes()
{
    static std::map<std::string, double> times;
    return times;
}

// Runs passes over the corpus and keeps the best time of one pass under name.
template <typename Pass> void timed(benchmark::State& state, const char* name, Pass pass)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        const auto [kept, first] = bestTimes().emplace(name, spent.count());
        if (!first)
            kept->second = std::min(kept->second, spent.count());
    }
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

void htmlToDocument(benchmark::State& state)
{
    int elements = 0;
    timed(state, "document", [&] {
        for (const auto& page : pages()) {
            testing::ParsedPage parsed;
            testing::htmlParseInto(parsed, page);
            parsed.builder.FinishDocument();
            elements += parsed.store.GetCount();
        }
    });
    benchmark::DoNotOptimize(elements);
}

void gumboParse(benchmark::State& state)
{
    timed(state, "gumbo", [] {
        for (const auto& page : pages()) {
            GumboOutput* output
                = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
            benchmark::DoNotOptimize(output->root);
            gumbo_destroy_output(&kGumboDefaultOptions, output);
        }
    });
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    const double megabytes = static_cast<double>(corpusBytes()) / 1e6;
    const double ours = megabytes / bestTimes()["document"];
    const double gumbo = megabytes / bestTimes()["gumbo"];
    char text[160];
    std::snprintf(text, sizeof text,
        "HTML to document %.1f MB/s, gumbo's tree %.1f MB/s, ratio %.2f", ours, gumbo,
        ours / gumbo);
    state.SetLabel(text);
}

} // namespace

BENCHMARK(lexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(lexAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(htmlToDocument)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(gumboParse)->Repetitions(3)->Unit(benchmark::kMillisecond);
// After both: the best pass of each.
BENCHMARK(comparison)->Iterations(1);

// Lexing alone, lexing plus parsing (reductions counted, no document built), HTML to document
// (lexing, parsing, the grammar actions and the document builder, the document finished as a load
// finishes it) and gumbo parsing the same pages into its tree, side by side; each reports bytes
// per second, and the comparison closes with the MB/s of our document and of gumbo's tree and
// their ratio, from the best pass of each in processor time of the benchmark's thread (on a
// shared machine, wall time also counts the other programs). Our pages are read the way a load
// reads them: through the HTML lexer input from a byte reader.
//
// The pages are generated, or, with --files, read from a list of HTML files (one path a line) on
// standard input:
//
//   find /usr/share/doc/<package>/html -name '*.html' | html_parser_bench --files
#include "control/parser/SSYacc.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/parser/tests/HtmlDocumentDriver.h"
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/parser/tests/HtmlTableDriver.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace marvik;

namespace {

std::vector<std::string> generatedPages()
{
    testing::HtmlPageGenerator generator(42);
    std::vector<std::string> result;
    for (int i = 0; i < 64; ++i)
        result.push_back(generator.page(4096 + 1024 * (i % 32)));
    return result;
}

std::vector<std::string> listedPages(std::istream& list)
{
    std::vector<std::string> result;
    std::string path;
    while (std::getline(list, path)) {
        if (path.empty())
            continue;
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "html_parser_bench: cannot read " << path << "\n";
            std::exit(2);
        }
        result.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return result;
}

std::vector<std::string>& pages()
{
    static std::vector<std::string> corpus;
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
        return newStackEntry();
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
    state.counters["tokens"] = benchmark::Counter(
        static_cast<double>(tokens) / static_cast<double>(state.iterations()));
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
    state.counters["reductions"] = benchmark::Counter(
        static_cast<double>(reductions) / static_cast<double>(state.iterations()));
}

// The best seconds per pass over the corpus, by benchmark.
std::map<std::string, double>& bestTimes()
{
    static std::map<std::string, double> times;
    return times;
}

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs passes over the corpus and keeps the best time of one pass under name.
template <typename Pass> void timed(benchmark::State& state, const char* name, Pass pass)
{
    for (auto _ : state) {
        const double start = threadSeconds();
        pass();
        const double spent = threadSeconds() - start;
        const auto [kept, first] = bestTimes().emplace(name, spent);
        if (!first)
            kept->second = std::min(kept->second, spent);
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
    char text[200];
    std::snprintf(text, sizeof text,
        "%zu pages, %.1f MB: HTML to document %.1f MB/s, gumbo's tree %.1f MB/s, ratio %.2f",
        pages().size(), megabytes, ours, gumbo, ours / gumbo);
    state.SetLabel(text);
}

} // namespace

BENCHMARK(lexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(lexAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(htmlToDocument)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(gumboParse)->Repetitions(3)->Unit(benchmark::kMillisecond);
// After both: the best pass of each.
BENCHMARK(comparison)->Iterations(1);

int main(int argc, char** argv)
{
    const bool listed = argc > 1 && std::strcmp(argv[1], "--files") == 0;
    if (listed) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    pages() = listed ? listedPages(std::cin) : generatedPages();
    if (pages().empty()) {
        std::cerr << "html_parser_bench: no pages\n";
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

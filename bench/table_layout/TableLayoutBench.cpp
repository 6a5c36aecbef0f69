// Page passes over tables in DejaVu Sans through a window's measuring context, and QTextDocument
// laying out the same HTML at the same width with the same font, side by side: a table of 2,000
// rows x 6 columns, one of 10^4 cells with column and row spans, and tables nested 6 and 30 deep
// (QTextDocument only for 6: it does not lay out 30 levels within minutes).
// Ours is timed twice: the first layout, which measures every cell (the measured widths set back
// before each pass, outside the timing), and a relayout with the widths kept. QTextDocument's
// setHtml is outside its timing, then documentSize() after setTextWidth. Each keeps its best time
// and the closing entry gives the times and the ratios.
//
// Apart from the comparison, the complexity report gives the growth of a relayout with the
// nesting depth.
#include "bench/common/BestTimes.h"
#include "bench/common/QtBenchmarkMain.h"
#include "control/document/CDocumentStore.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "platform/win/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace marvik;
using namespace marvik::testing;

namespace {

constexpr int Wide = 800;
constexpr int Margin = 10;

std::string RowsTable(int rows, int columns)
{
    std::string html = "<table border=1>";
    for (int r = 0; r < rows; ++r) {
        html += "<tr>";
        for (int c = 0; c < columns; ++c)
            html += "<td>cell " + std::to_string(r) + " of column " + std::to_string(c);
    }
    return html + "</table>";
}

// 10^4 cells, five a row, every seventh spanning two columns and every eleventh two rows.
std::string SpannedTable()
{
    std::string html = "<table border=1 cellpadding=2>";
    for (int cell = 0; cell < 10000; ++cell) {
        if (cell % 5 == 0)
            html += "<tr>";
        html += "<td";
        if (cell % 7 == 0)
            html += " colspan=2";
        if (cell % 11 == 0)
            html += " rowspan=2";
        html += ">words in cell " + std::to_string(cell);
    }
    return html + "</table>";
}

std::string NestedTables(int depth)
{
    std::string html;
    for (int level = 0; level < depth; ++level)
        html += "<table border=1><tr><td>level " + std::to_string(level) + " text<td>";
    for (int level = 0; level < depth; ++level)
        html += "inner</table>";
    return html;
}

struct OurPage {
    LayoutPageOwner owner { NewLayoutFonts(u"DejaVu Sans", 11, true) };
    PagePtr page;
    platform::win::Window window;
    FixedLayoutHost host;
    std::unique_ptr<platform::win::Dc> dc = window.measuringDc();

    explicit OurPage(const std::string& html)
        : page(LoadInlinePage(owner, html))
    {
        host.page = page.get();
        host.marginHorizontal = host.marginVertical = Margin;
        host.client.cx = Wide;
    }

    void Pass()
    {
        CFlowLayout layout;
        layout.Begin(host, *dc);
        benchmark::DoNotOptimize(layout.Layout());
    }
};

OurPage& Ours(const std::string& name, const std::string& html)
{
    static std::map<std::string, std::unique_ptr<OurPage>> pages;
    std::unique_ptr<OurPage>& page = pages[name];
    if (!page)
        page = std::make_unique<OurPage>(html);
    return *page;
}

const std::map<std::string, std::string>& Pages()
{
    static const std::map<std::string, std::string> pages = {
        { "rows", RowsTable(2000, 6) },
        { "spans", SpannedTable() },
        { "nested6", NestedTables(6) },
        { "nested30", NestedTables(30) },
    };
    return pages;
}

void FirstLayout(benchmark::State& state, const std::string& name)
{
    OurPage& ours = Ours(name, Pages().at(name));
    for (auto _ : state) {
        state.PauseTiming();
        // The page holds one table outside all others: every cell of the page is measured again.
        ours.page->GetDocument().InvalidateTableLayout(0);
        state.ResumeTiming();
        bench::Timed("first " + name, [&] { ours.Pass(); });
    }
}

void Relayout(benchmark::State& state, const std::string& name)
{
    OurPage& ours = Ours(name, Pages().at(name));
    ours.Pass();
    for (auto _ : state)
        bench::Timed("relayout " + name, [&] { ours.Pass(); });
}

void TextDocument(benchmark::State& state, const std::string& name)
{
    const std::string& html = Pages().at(name);
    std::unique_ptr<QTextDocument> document;
    for (auto _ : state) {
        state.PauseTiming();
        document = std::make_unique<QTextDocument>();
        QFont font("DejaVu Sans");
        font.setPixelSize(15);
        document->setDefaultFont(font);
        document->setDocumentMargin(Margin);
        document->setHtml(QString::fromLatin1(html.data(), static_cast<int>(html.size())));
        state.ResumeTiming();
        bench::Timed("QTextDocument " + name, [&] {
            document->setTextWidth(Wide);
            benchmark::DoNotOptimize(document->documentLayout()->documentSize());
        });
    }
}

void nestedRelayout(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    OurPage& ours = Ours("depth" + std::to_string(depth), NestedTables(depth));
    ours.Pass();
    for (auto _ : state)
        ours.Pass();
    state.SetComplexityN(depth);
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    std::map<std::string, double>& best = bench::BestTimes();
    std::string label;
    for (const auto& [name, html] : Pages()) {
        const double first = best["first " + name] * 1e3;
        const double again = best["relayout " + name] * 1e3;
        const auto found = best.find("QTextDocument " + name);
        if (found == best.end())
            continue;
        const double qt = found->second * 1e3;
        char text[200];
        std::snprintf(text, sizeof text,
            "%s: first %.2f ms (%.2fx), relayout %.2f ms (%.2fx), "
            "QTextDocument %.2f ms; ",
            name.c_str(), first, first / qt, again, again / qt, qt);
        label += text;
    }
    state.SetLabel(label);
}

} // namespace

BENCHMARK_CAPTURE(FirstLayout, rows, std::string("rows"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(Relayout, rows, std::string("rows"))->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(TextDocument, rows, std::string("rows"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(FirstLayout, spans, std::string("spans"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(Relayout, spans, std::string("spans"))->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(TextDocument, spans, std::string("spans"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(FirstLayout, nested6, std::string("nested6"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);
BENCHMARK_CAPTURE(Relayout, nested6, std::string("nested6"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);
BENCHMARK_CAPTURE(TextDocument, nested6, std::string("nested6"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);
BENCHMARK_CAPTURE(FirstLayout, nested30, std::string("nested30"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);
BENCHMARK_CAPTURE(Relayout, nested30, std::string("nested30"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);
// After all of them: the best pass of each.
BENCHMARK(comparison)->Iterations(1);
BENCHMARK(nestedRelayout)
    ->DenseRange(4, 32, 4)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    return bench::RunWithQt(argc, argv);
}

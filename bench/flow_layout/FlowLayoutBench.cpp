// Page passes of the flow layout over a generated text page (headings, paragraphs with styled and
// linked runs, nested lists, rules, 5,000 preformatted lines) in DejaVu Sans through a window's
// measuring context, and QTextDocument laying out the same HTML at the same width with the same
// font, side by side: a layout at 800 pixels (QTextDocument's setHtml outside the timing, then
// documentSize() after setTextWidth), and a relayout at a new width, 800 and 600 by turns. Each
// keeps the best time of one pass, and the closing entry gives the four times and the ratios.
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "control/render/tests/TextPageGenerator.h"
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
constexpr int Narrow = 600;
constexpr int Margin = 10;

const std::string& Page()
{
    static const std::string html = GenerateTextPage(42, { 160, 5000 });
    return html;
}

// The page parsed once, in a frame whose view measures with the window's context.
struct OurPage {
    LayoutPageOwner owner { NewLayoutFonts(u"DejaVu Sans", 11, true) };
    PagePtr page = LoadInlinePage(owner, Page());
    platform::win::Window window;
    FixedLayoutHost host;
    std::unique_ptr<platform::win::Dc> dc = window.measuringDc();

    OurPage()
    {
        host.page = page.get();
        host.marginHorizontal = host.marginVertical = Margin;
    }

    void Pass(int width)
    {
        host.client.cx = width;
        CFlowLayout layout;
        layout.Begin(host, *dc);
        benchmark::DoNotOptimize(layout.Layout());
    }
};

OurPage& Ours()
{
    static OurPage page;
    return page;
}

// QTextDocument in the font FontNormal is in DejaVu Sans at 11 points (15 pixels), with the same
// margins.
void Prepare(QTextDocument& document)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    document.setDefaultFont(font);
    document.setDocumentMargin(Margin);
    document.setHtml(QString::fromLatin1(Page().data(), static_cast<int>(Page().size())));
}

std::map<std::string, double>& BestTimes()
{
    static std::map<std::string, double> times;
    return times;
}

// Times one pass, between what the benchmark leaves out, and keeps the best under name.
template <typename Pass> void Timed(const char* name, Pass pass)
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const auto [kept, first] = BestTimes().emplace(name, spent.count());
    if (!first)
        kept->second = std::min(kept->second, spent.count());
}

void flowPagePass(benchmark::State& state)
{
    OurPage& ours = Ours();
    ours.Pass(Wide);
    for (auto _ : state)
        Timed("flow page pass", [&] { ours.Pass(Wide); });
    state.counters["items"] = ours.page->GetDisplayList()->GetCount();
    state.counters["height"] = ours.page->GetDisplayList()->GetBoundingRect().bottom;
}

void flowRelayout(benchmark::State& state)
{
    OurPage& ours = Ours();
    int width = Wide;
    ours.Pass(width);
    for (auto _ : state) {
        width = width == Wide ? Narrow : Wide;
        Timed("flow relayout", [&] { ours.Pass(width); });
    }
}

void textDocumentLayout(benchmark::State& state)
{
    std::unique_ptr<QTextDocument> document;
    for (auto _ : state) {
        state.PauseTiming();
        document = std::make_unique<QTextDocument>();
        Prepare(*document);
        state.ResumeTiming();
        Timed("QTextDocument layout", [&] {
            document->setTextWidth(Wide);
            benchmark::DoNotOptimize(document->documentLayout()->documentSize());
        });
    }
    state.counters["height"] = document->documentLayout()->documentSize().height();
}

void textDocumentRelayout(benchmark::State& state)
{
    QTextDocument document;
    Prepare(document);
    int width = Wide;
    document.setTextWidth(width);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    for (auto _ : state) {
        width = width == Wide ? Narrow : Wide;
        Timed("QTextDocument relayout", [&] {
            document.setTextWidth(width);
            benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        });
    }
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    std::map<std::string, double>& best = BestTimes();
    const double pass = best["flow page pass"] * 1e3;
    const double relayout = best["flow relayout"] * 1e3;
    const double qtPass = best["QTextDocument layout"] * 1e3;
    const double qtRelayout = best["QTextDocument relayout"] * 1e3;
    char text[256];
    std::snprintf(text, sizeof text,
        "page pass %.1f ms vs QTextDocument %.1f ms (%.2fx); relayout %.1f ms vs %.1f ms (%.2fx)",
        pass, qtPass, pass / qtPass, relayout, qtRelayout, relayout / qtRelayout);
    state.SetLabel(text);
}

} // namespace

BENCHMARK(flowPagePass)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(flowRelayout)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(textDocumentLayout)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(textDocumentRelayout)->Unit(benchmark::kMillisecond)->MinTime(2);
// After all four: the best pass of each.
BENCHMARK(comparison)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

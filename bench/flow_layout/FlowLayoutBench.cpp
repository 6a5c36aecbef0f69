// Page passes of the flow layout over generated pages in DejaVu Sans through a window's measuring
// context, and QTextDocument laying out the same HTML at the same width with the same font, side by
// side. The text page has headings, paragraphs with styled and linked runs, nested lists, rules
// and 5,000 preformatted lines: a layout at 800 pixels (QTextDocument's setHtml outside the
// timing, then documentSize() after setTextWidth), and a relayout at a new width, 800 and 600 by
// turns. The picture page has 2,000 inline pictures and 200 floating ones among its words, each
// with WIDTH and HEIGHT, so neither engine needs the pictures: a layout at 800 pixels. Each keeps
// the best time of one pass, and the closing entries give the times and the ratios.
//
// Apart from the comparison, pages of 12,500 to 100,000 lines, each starting with a picture that
// floats at the left as tall as the line, show that floats cost each line only the floats beside
// it: the complexity report gives the growth of a page pass with the number of lines.
#include "bench/common/BestTimes.h"
#include "bench/common/QtBenchmarkMain.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/CFontCache.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "control/render/tests/ImagePageGenerator.h"
#include "control/render/tests/TextPageGenerator.h"
#include "platform/win/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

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

const std::string& ImagePage()
{
    static const std::string html = GenerateImagePage(42, { 2000, 200 });
    return html;
}

// A page parsed once, in a frame whose view measures with the window's context.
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
    static OurPage page(Page());
    return page;
}

OurPage& OursWithImages()
{
    static OurPage page(ImagePage());
    return page;
}

// QTextDocument in the font FontNormal is in DejaVu Sans at 11 points (15 pixels), with the same
// margins; the pictures are there, so that nothing is looked for on disk.
void Prepare(QTextDocument& document, const std::string& html = Page())
{
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    document.setDefaultFont(font);
    document.setDocumentMargin(Margin);
    for (int i = 0; i < 4; ++i) {
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        document.addResource(
            QTextDocument::ImageResource, QUrl(QString("picture%1.gif").arg(i)), picture);
    }
    document.setHtml(QString::fromLatin1(html.data(), static_cast<int>(html.size())));
}

// Page passes at the wide width, timed under name.
void PagePasses(benchmark::State& state, OurPage& ours, const char* name)
{
    ours.Pass(Wide);
    for (auto _ : state)
        bench::Timed(name, [&] { ours.Pass(Wide); });
    state.counters["items"] = ours.page->GetDisplayList()->GetCount();
    state.counters["height"] = ours.page->GetDisplayList()->GetBoundingRect().bottom;
}

// QTextDocument's first layout of the HTML at the wide width, timed under name.
void TextDocumentLayouts(benchmark::State& state, const std::string& html, const char* name)
{
    std::unique_ptr<QTextDocument> document;
    for (auto _ : state) {
        state.PauseTiming();
        document = std::make_unique<QTextDocument>();
        Prepare(*document, html);
        state.ResumeTiming();
        bench::Timed(name, [&] {
            document->setTextWidth(Wide);
            benchmark::DoNotOptimize(document->documentLayout()->documentSize());
        });
    }
    state.counters["height"] = document->documentLayout()->documentSize().height();
}

void flowPagePass(benchmark::State& state)
{
    PagePasses(state, Ours(), "flow page pass");
}

void flowRelayout(benchmark::State& state)
{
    OurPage& ours = Ours();
    int width = Wide;
    ours.Pass(width);
    for (auto _ : state) {
        width = width == Wide ? Narrow : Wide;
        bench::Timed("flow relayout", [&] { ours.Pass(width); });
    }
}

void textDocumentLayout(benchmark::State& state)
{
    TextDocumentLayouts(state, Page(), "QTextDocument layout");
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
        bench::Timed("QTextDocument relayout", [&] {
            document.setTextWidth(width);
            benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        });
    }
}

void flowImagePagePass(benchmark::State& state)
{
    PagePasses(state, OursWithImages(), "flow picture page pass");
}

void textDocumentImageLayout(benchmark::State& state)
{
    TextDocumentLayouts(state, ImagePage(), "QTextDocument picture layout");
}

// Pages of n lines, each starting with a picture floating at the left as tall as the line, parsed
// once each.
OurPage& FloatLines(int lines)
{
    static std::map<int, std::unique_ptr<OurPage>> pages;
    std::unique_ptr<OurPage>& page = pages[lines];
    if (!page) {
        // The line height is the text height of FontNormal, which the window's context measures.
        const FontCachePtr probe = NewLayoutFonts(u"DejaVu Sans", 11, true);
        platform::win::Window window;
        probe->MeasureFonts(*window.measuringDc());
        const int unit = probe->GetFont(FontNormal)->textMetric.tmHeight;
        page = std::make_unique<OurPage>(GenerateFloatLinesPage(lines, unit));
    }
    return *page;
}

void flowFloatLines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    OurPage& ours = FloatLines(lines);
    for (auto _ : state)
        ours.Pass(Wide);
    state.SetComplexityN(lines);
    state.counters["items"] = ours.page->GetDisplayList()->GetCount();
    state.counters["height"] = ours.page->GetDisplayList()->GetBoundingRect().bottom;
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    std::map<std::string, double>& best = bench::BestTimes();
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

void imageComparison(benchmark::State& state)
{
    for (auto _ : state) { }
    std::map<std::string, double>& best = bench::BestTimes();
    const double pass = best["flow picture page pass"] * 1e3;
    const double qtPass = best["QTextDocument picture layout"] * 1e3;
    char text[128];
    std::snprintf(text, sizeof text, "picture page pass %.1f ms vs QTextDocument %.1f ms (%.2fx)",
        pass, qtPass, pass / qtPass);
    state.SetLabel(text);
}

} // namespace

BENCHMARK(flowPagePass)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(flowRelayout)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(textDocumentLayout)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(textDocumentRelayout)->Unit(benchmark::kMillisecond)->MinTime(2);
// After all four: the best pass of each.
BENCHMARK(comparison)->Iterations(1);
BENCHMARK(flowImagePagePass)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(textDocumentImageLayout)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(imageComparison)->Iterations(1);
BENCHMARK(flowFloatLines)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    return bench::RunWithQt(argc, argv);
}

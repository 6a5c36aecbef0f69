// Printing a generated page of lines, table cells and pictures (each with WIDTH and HEIGHT, so
// that no engine needs the pictures) for a printable area of 700 x 1000 in DejaVu Sans through a
// window's measuring context: the print pass into the print copy and the pagination, as
// BeginPrinting runs them. Beside it QTextDocument paginates the same HTML in the same font at the
// same page size (setHtml outside the timing, then setPageSize and pageCount()). Each keeps its
// best time, and the closing entry gives both and their ratio (QTextDocument's / ours).
//
// Apart from the comparison, pagination alone of pages of a quarter, a half and all of the items
// shows its growth with the item count (n log n: the sort).
#include "bench/common/BestTimes.h"
#include "bench/common/QtBenchmarkMain.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/CPrintCopy.h"
#include "control/render/tests/FlowLayoutTesting.h"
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
using platform::base::Rect;

namespace {

constexpr int PageWidth = 700;
constexpr int PageHeight = 1000;
// Blocks of the full page; each lays out into about 34 items.
constexpr int FullBlocks = 2900;

// Blocks of a paragraph of three lines or so, a 3 x 3 table of short cells and two pictures in a
// line of text.
std::string GeneratedPage(int blocks)
{
    std::string html = "<body>";
    for (int b = 0; b < blocks; ++b) {
        const std::string n = std::to_string(b);
        html += "<p>Paragraph " + n
            + " runs on with the ordinary words of a page of notes, long enough that its line "
              "wraps two or three times across the printable width of the paper.";
        html += "<table border=1>";
        for (int r = 0; r < 3; ++r) {
            html += "<tr>";
            for (int c = 0; c < 3; ++c)
                html += "<td>cell " + std::to_string(r) + "," + std::to_string(c);
        }
        html += "</table><p>Pictures <img src=\"picture0.gif\" width=60 height=40> and "
                "<img src=\"picture1.gif\" width=30 height=90> in block "
            + n + ".";
    }
    return html;
}

// A page parsed once, printed through a view whose frame measures with the window's context.
struct OurPage {
    LayoutPageOwner owner { NewLayoutFonts(u"DejaVu Sans", 11, true) };
    PagePtr page;
    platform::win::Window window;
    FixedLayoutHost host;
    CPageView view { host };
    std::unique_ptr<platform::win::Dc> dc = window.measuringDc();

    explicit OurPage(int blocks)
        : page(LoadInlinePage(owner, GeneratedPage(blocks)))
    {
        host.page = page.get();
        host.client = { PageWidth, PageHeight };
    }

    // The print pass and the pagination; the number of pages.
    int Print()
    {
        int total = 0;
        view.BeginPrinting(dc.get(), { 0, 0, PageWidth, PageHeight }, &total);
        return total;
    }
    int Items()
    {
        CPrintCopy* copy = view.GetPageList().GetSourcePage();
        return copy ? copy->GetDisplayList()->GetCount() : 0;
    }
};

OurPage& Ours(int blocks)
{
    static std::map<int, std::unique_ptr<OurPage>> pages;
    std::unique_ptr<OurPage>& page = pages[blocks];
    if (!page)
        page = std::make_unique<OurPage>(blocks);
    return *page;
}

void printPassAndPagination(benchmark::State& state)
{
    OurPage& ours = Ours(FullBlocks);
    int pages = 0;
    for (auto _ : state)
        bench::Timed("ours", [&] { pages = ours.Print(); });
    state.counters["items"] = ours.Items();
    state.counters["pages"] = pages;
}

void textDocumentPagination(benchmark::State& state)
{
    const std::string html = GeneratedPage(FullBlocks);
    std::unique_ptr<QTextDocument> document;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document = std::make_unique<QTextDocument>();
        QFont font("DejaVu Sans");
        font.setPixelSize(15);
        document->setDefaultFont(font);
        document->setDocumentMargin(0);
        for (int i = 0; i < 2; ++i) {
            QImage picture(32, 24, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            document->addResource(
                QTextDocument::ImageResource, QUrl(QString("picture%1.gif").arg(i)), picture);
        }
        document->setHtml(QString::fromLatin1(html.data(), static_cast<int>(html.size())));
        state.ResumeTiming();
        bench::Timed("QTextDocument", [&] {
            document->setPageSize(QSizeF(PageWidth, PageHeight));
            pages = document->pageCount();
        });
    }
    state.counters["pages"] = pages;
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    std::map<std::string, double>& best = bench::BestTimes();
    const double ours = best["ours"] * 1e3;
    const double qt = best["QTextDocument"] * 1e3;
    char text[160];
    std::snprintf(text, sizeof text,
        "print pass and pagination %.1f ms vs QTextDocument %.1f ms (ratio %.2f)", ours, qt,
        qt / ours);
    state.SetLabel(text);
}

// Pagination alone of the print copy of a page of the blocks, laid out once.
void paginationAlone(benchmark::State& state)
{
    OurPage& ours = Ours(static_cast<int>(state.range(0)));
    ours.Print();
    CPageList& pages = ours.view.GetPageList();
    CPrintCopy& copy = *pages.GetSourcePage();
    const int items = copy.GetDisplayList()->GetCount();
    int total = 0;
    for (auto _ : state)
        pages.Paginate(ours.dc.get(), 0, 0, PageWidth, PageHeight, copy, &total);
    state.SetComplexityN(items);
    state.counters["items"] = items;
    state.counters["pages"] = total;
    state.counters["ns per item"] = benchmark::Counter(static_cast<double>(items),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(printPassAndPagination)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(textDocumentPagination)->Unit(benchmark::kMillisecond)->MinTime(2);
// After both: the best time of each.
BENCHMARK(comparison)->Iterations(1);
BENCHMARK(paginationAlone)
    ->Arg(FullBlocks / 8)
    ->Arg(FullBlocks / 4)
    ->Arg(FullBlocks / 2)
    ->Arg(FullBlocks)
    ->Arg(FullBlocks * 2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

int main(int argc, char** argv)
{
    return bench::RunWithQt(argc, argv);
}

// CharFromPoint on a preformatted run of 16 KiB in DejaVu Sans Mono, at 32 points across it, by
// the binary search the selection uses and by the walk over every prefix, and cold (alternating
// with a second run, so that the widths the selection keeps of the last run never serve), beside
// QTextLine::xToCursor at the same points on the same run laid out once in the same font. Find
// over a megabyte of generated text, forward from the top for a word near the end and backward
// from the bottom for a word near the start, case-insensitive, beside QTextDocument::find on the
// same paragraphs from the same ends. Layouts are made outside the timing. The closing entries
// give the best time per call of each and the ratios (Qt's time / ours).
#include "bench/common/QtBenchmarkMain.h"
#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/PrefixSearch.h"
#include "control/render/tests/SelectionTesting.h"
#include "platform/base/Cp1252.h"
#include "platform/win/Window.h"

#include <QApplication>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

constexpr int RunLength = 16384;
constexpr int Points = 32;
constexpr int TextBytes = 1 << 20;
// Forward from the top for a word near the end, backward from the bottom for one near the start.
constexpr const char* ForwardNeedle = "Zebracorn";
constexpr const char* BackwardNeedle = "Quaggaroo";

template <typename Work> void Timed(double& best, int calls, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / calls);
}

// A page laid out through a window's measuring context in DejaVu Sans Mono, with a selection.
struct LaidOutPage {
    explicit LaidOutPage(const std::string& html)
        : page(LoadInlinePage(owner, html))
        , view(*page)
    {
        host.page = page.get();
        host.makeDc = [this] { return window.measuringDc(); };
        PagePass(host);
        selection.Refresh();
    }

    platform::win::Window window;
    LayoutPageOwner owner { NewLayoutFonts(u"DejaVu Sans Mono", 10, true) };
    PagePtr page;
    FixedLayoutHost host;
    RecordingSelectionView view;
    CSelection selection { host, view };
};

std::string Run(unsigned seed = 16)
{
    std::mt19937 random(seed);
    std::string run;
    while (static_cast<int>(run.size()) < RunLength)
        run += static_cast<char>(random() % 5 == 0 ? ' ' : 'a' + random() % 26);
    return run;
}

struct HitPage : LaidOutPage {
    HitPage()
        : LaidOutPage("<pre>" + Run() + "\n" + Run(17) + "</pre>")
    {
        const CDisplayList& list = *page->GetDisplayList();
        for (int i = list.GetCount() - 1; i >= 0; --i) {
            if (list.GetAt(i)->textLength == RunLength) {
                other = item;
                item = i;
            }
        }
        if (item == 0 || other == 0)
            std::fprintf(stderr, "no items hold the runs\n");
        const platform::base::Rect& r = list.GetAt(item)->rect;
        for (int p = 0; p < Points; ++p)
            xs.push_back(r.left + (r.width() * (2 * p + 1)) / (2 * Points));
        left = r.left;
    }

    int item = 0;
    int other = 0;
    int left = 0;
    std::vector<int> xs;
};

HitPage& Hits()
{
    static HitPage page;
    return page;
}

double bestBinary = 1e9;
double bestCold = 1e9;
double bestWalk = 1e9;
double bestXToCursor = 1e9;

void charFromPointBinary(benchmark::State& state)
{
    HitPage& hits = Hits();
    int sum = 0;
    for (auto _ : state) {
        Timed(bestBinary, Points, [&] {
            for (const int x : hits.xs) {
                TextPos pos;
                pos.item = hits.item;
                hits.selection.CharFromPoint(pos, { x, 0 });
                sum += pos.offset;
            }
        });
    }
    benchmark::DoNotOptimize(sum);
}

void charFromPointCold(benchmark::State& state)
{
    HitPage& hits = Hits();
    int sum = 0;
    for (auto _ : state) {
        Timed(bestCold, Points, [&] {
            for (int p = 0; p < Points; ++p) {
                TextPos pos;
                pos.item = p % 2 ? hits.other : hits.item;
                hits.selection.CharFromPoint(pos, { hits.xs[p], 0 });
                sum += pos.offset;
            }
        });
    }
    benchmark::DoNotOptimize(sum);
}

// The walk measures prefixes 1, 2, 3, ... through the same context: a few points suffice.
void charFromPointWalk(benchmark::State& state)
{
    HitPage& hits = Hits();
    const std::string run = hits.page->GetDocument().GetTextRange(0, RunLength + 64);
    const std::string_view text = std::string_view(run).substr(run.find(Run().substr(0, 32)));
    std::unique_ptr<platform::win::Dc> dc = hits.window.measuringDc();
    dc->selectFont(hits.owner.Fonts().GetFont(FontPreformatted)->font);
    const auto width = [&](int k) { return dc->tabbedTextExtent(text.substr(0, k)).cx; };
    int sum = 0;
    for (auto _ : state) {
        Timed(bestWalk, 4, [&] {
            for (int p = 0; p < 4; ++p)
                sum += FirstPrefixReachingByWalk(
                    RunLength, hits.xs[p * Points / 4 + Points / 8] - hits.left, width);
        });
    }
    benchmark::DoNotOptimize(sum);
}

void xToCursor(benchmark::State& state)
{
    HitPage& hits = Hits();
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(13);
    font.setKerning(false);
    QTextLayout layout(platform::base::cp1252ToQString(Run()), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    layout.endLayout();
    int sum = 0;
    for (auto _ : state) {
        Timed(bestXToCursor, Points, [&] {
            for (const int x : hits.xs)
                sum += line.xToCursor(x - hits.left);
        });
    }
    benchmark::DoNotOptimize(sum);
}

// A megabyte of paragraphs of generated words, the needle once near each end.
std::vector<std::string> Paragraphs()
{
    std::mt19937 random(20);
    std::vector<std::string> paragraphs;
    int total = 0;
    while (total < TextBytes) {
        std::string p;
        for (int w = 0; w < 60; ++w) {
            const int length = 2 + static_cast<int>(random() % 8);
            for (int i = 0; i < length; ++i)
                p += static_cast<char>((random() % 9 == 0 ? 'A' : 'a') + random() % 26);
            p += ' ';
        }
        total += static_cast<int>(p.size());
        paragraphs.push_back(p);
    }
    paragraphs[3] += "quaggaROO ";
    paragraphs[paragraphs.size() - 4] += "ZEBRAcorn ";
    return paragraphs;
}

struct FindPage : LaidOutPage {
    explicit FindPage(const std::vector<std::string>& paragraphs)
        : LaidOutPage(Html(paragraphs))
    {
        bottom = page->GetDisplayList()->GetBoundingRect().bottom;
    }
    static std::string Html(const std::vector<std::string>& paragraphs)
    {
        std::string html = "<body>";
        for (const std::string& p : paragraphs)
            html += "<p>" + p;
        return html;
    }
    int Find(bool backwards)
    {
        selection.Clear();
        page->SetScrollPosition({ 0, backwards ? std::max(bottom - 480, 0) : 0 });
        return selection.Find(backwards ? BackwardNeedle : ForwardNeedle, false, backwards);
    }

    int bottom = 0;
};

FindPage& Finds()
{
    static FindPage page(Paragraphs());
    return page;
}

double bestForward = 1e9;
double bestBackward = 1e9;
double bestQtForward = 1e9;
double bestQtBackward = 1e9;

void findForward(benchmark::State& state)
{
    FindPage& finds = Finds();
    int found = 0;
    for (auto _ : state)
        Timed(bestForward, 1, [&] { found = finds.Find(false); });
    state.counters["offset"] = found;
}

void findBackward(benchmark::State& state)
{
    FindPage& finds = Finds();
    int found = 0;
    for (auto _ : state)
        Timed(bestBackward, 1, [&] { found = finds.Find(true); });
    state.counters["offset"] = found;
}

QTextDocument& QtDocument()
{
    static QTextDocument* document = [] {
        QString text;
        for (const std::string& p : Paragraphs())
            text += platform::base::cp1252ToQString(p) + '\n';
        auto* made = new QTextDocument;
        made->setPlainText(text);
        return made;
    }();
    return *document;
}

void qtFindForward(benchmark::State& state)
{
    QTextDocument& document = QtDocument();
    int found = 0;
    for (auto _ : state) {
        Timed(bestQtForward, 1,
            [&] { found = document.find(ForwardNeedle, QTextCursor(&document)).selectionStart(); });
    }
    state.counters["offset"] = found;
}

void qtFindBackward(benchmark::State& state)
{
    QTextDocument& document = QtDocument();
    int found = 0;
    for (auto _ : state) {
        Timed(bestQtBackward, 1, [&] {
            QTextCursor end(&document);
            end.movePosition(QTextCursor::End);
            found
                = document.find(BackwardNeedle, end, QTextDocument::FindBackward).selectionStart();
        });
    }
    state.counters["offset"] = found;
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    char text[480];
    std::snprintf(text, sizeof text,
        "CharFromPoint %.2f us (cold %.2f us, walk %.0f us), xToCursor %.2f us, ratio %.2f (cold "
        "%.2f); find forward %.0f "
        "us, QTextDocument %.0f us, ratio %.2f; backward %.0f us, QTextDocument %.0f us, ratio "
        "%.2f",
        bestBinary * 1e6, bestCold * 1e6, bestWalk * 1e6, bestXToCursor * 1e6,
        bestXToCursor / bestBinary, bestXToCursor / bestCold, bestForward * 1e6,
        bestQtForward * 1e6, bestQtForward / bestForward, bestBackward * 1e6, bestQtBackward * 1e6,
        bestQtBackward / bestBackward);
    state.SetLabel(text);
}

} // namespace

BENCHMARK(charFromPointBinary)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(charFromPointCold)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(charFromPointWalk)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(xToCursor)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(findForward)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(qtFindForward)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(findBackward)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(qtFindBackward)->Unit(benchmark::kMillisecond)->MinTime(1);
// After all: the best call of each, and the ratios.
BENCHMARK(comparison)->Iterations(1);

int main(int argc, char** argv)
{
    return bench::RunWithQt(argc, argv);
}

// A generated page of text, links, tables and pictures laid out at 1024 pixels in DejaVu Sans,
// then painted into a 1024 x 768 image at 20 scroll positions from its top to its bottom: the
// items meeting the clip drawn in list order, as the view's paint does. Beside it QTextDocument
// draws the same HTML (the picture given as a resource) at the same width with drawContents and
// the same clip. Each frame starts from the white image. The closing entry gives both rates in
// frames per second and their ratio (ours / QTextDocument's). Last, about 2 MB of plain text is
// painted at the same 20 positions, each line reading its own part of a long element's text.
#include "bench/common/QtBenchmarkMain.h"
#include "control/document/CAnchorElement.h"
#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/CPageView.h"
#include "control/render/IPaintedObject.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "platform/win/QtDc.h"
#include "platform/win/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

using namespace marvik;
using namespace marvik::testing;
using platform::base::Rect;

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int Positions = 20;

std::string GeneratedPage()
{
    std::string html = "<body>";
    for (int p = 0; p < 200; ++p) {
        html += "<p>Paragraph " + std::to_string(p)
            + " runs on with ordinary words of a page, <a href=\"page" + std::to_string(p)
            + ".htm\">a link to page " + std::to_string(p)
            + "</a>, and more words after it so that the line wraps at least once across the "
              "width of the view.";
        if (p % 5 == 0) {
            html += "<table border=1 bgcolor=#e0e0ff>";
            for (int r = 0; r < 3; ++r) {
                html += "<tr>";
                for (int c = 0; c < 3; ++c)
                    html += "<td>cell " + std::to_string(r) + "," + std::to_string(c);
            }
            html += "</table>";
        }
        if (p % 7 == 0)
            html += "<img src=\"pic.gif\" width=100 height=40>";
    }
    return html;
}

// About 2 MB of plain text, sniffed as such: one preformatted element whose lines are painted
// one by one.
std::string PlainTextPage()
{
    std::string text;
    for (int line = 0; text.size() < 2'000'000; ++line)
        text += "Line " + std::to_string(line)
            + " of a long plain-text log, with enough words to fill a good part of the view.\n";
    return text;
}

QImage Picture()
{
    QImage picture(100, 40, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    return picture;
}

// The picture every IMG shows, scaled to its box.
class PictureObject final : public IPaintedObject {
public:
    void DrawImage(platform::win::Dc& dc, const Rect& box, const std::string&) override
    {
        dc.stretchBitmap(box.left, box.top, box.right - box.left, box.bottom - box.top, picture, 0,
            0, picture.width(), picture.height());
    }
    void Draw(platform::win::Dc&, const Rect&) override { }
    int GetLoadState() const override { return 3; }
    const std::shared_ptr<CHtmlImage>& GetImage() const override { return image; }

    QImage picture = Picture();
    std::shared_ptr<CHtmlImage> image;
};

struct OurPage {
    LayoutPageOwner owner { NewLayoutFonts(u"DejaVu Sans", 11, true) };
    PagePtr page;
    RecordingLayoutPage recording;
    PictureObject picture;
    platform::win::Window window;
    ObjectLayoutHost host;
    CPageView view { host };
    int height = 0;

    explicit OurPage(
        const std::string& text = GeneratedPage(), const std::string& file = "page.htm")
        : page(LoadInlinePage(owner, text, file))
        , recording(*page)
    {
        recording.pictures = { { "pic.gif", { 100, 40 } } };
        recording.painted = { { "pic.gif", &picture } };
        host.page = &recording;
        host.client = { Width, Height };
        std::unique_ptr<platform::win::Dc> dc = window.measuringDc();
        CFlowLayout layout;
        layout.Begin(host, *dc);
        layout.Layout();
        const CDisplayList& list = *recording.GetDisplayList();
        for (int i = 0; i < list.GetCount(); ++i)
            height = std::max(height, list.GetAt(i)->rect.bottom);
        view.fontCache = &owner.Fonts();
        view.viewWidth = Width;
        view.viewHeight = Height;
    }

    // Returns the number of items drawn.
    int Paint(QImage& image, int scroll)
    {
        int drawn = 0;
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::win::QtDc dc(painter);
        dc.setBkMode(platform::win::BkMode::Transparent);
        const Rect clip { 0, 0, Width, Height };
        const CDisplayList& list = *recording.GetDisplayList();
        CDocumentStore& document = recording.GetDocument();
        view.currentAnchor = nullptr;
        int walked = 0;
        for (int i = 0; i < list.GetCount(); ++i) {
            const CDisplayItem& item = *list.GetAt(i);
            for (; walked <= item.element; ++walked) {
                const CHtmlElement* element = document.GetAt(walked);
                if (element && element->kind == KindAnchor)
                    view.currentAnchor = static_cast<const CAnchorElement*>(element);
            }
            const Rect box { item.rect.left, item.rect.top - scroll, item.rect.right,
                item.rect.bottom - scroll };
            const Rect meets = box.intersected(clip);
            if (meets.isEmpty())
                continue;
            view.itemIndex = i;
            view.DrawItem(dc, recording, meets, box, item, *document.GetAt(item.element), false);
            ++drawn;
        }
        return drawn;
    }
};

OurPage& Ours()
{
    static OurPage page;
    return page;
}

OurPage& PlainText()
{
    static OurPage page(PlainTextPage(), "page.txt");
    return page;
}

double& BestOurs()
{
    static double best = 1e9;
    return best;
}

double& BestQt()
{
    static double best = 1e9;
    return best;
}

template <typename Frames> void Timed(double& best, Frames frames)
{
    const auto start = std::chrono::steady_clock::now();
    frames();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count());
}

int ScrollAt(int position, int pageHeight)
{
    const int range = std::max(pageHeight - Height, 0);
    return range * position / (Positions - 1);
}

// The page painted at each scroll position in turn; the items drawn in all.
int PaintEveryPosition(OurPage& page, QImage& image)
{
    int drawn = 0;
    for (int p = 0; p < Positions; ++p)
        drawn += page.Paint(image, ScrollAt(p, page.height));
    return drawn;
}

void paintPage(benchmark::State& state)
{
    OurPage& ours = Ours();
    QImage image(Width, Height, QImage::Format_RGB32);
    int drawn = 0;
    for (auto _ : state)
        Timed(BestOurs(), [&] { drawn = PaintEveryPosition(ours, image); });
    state.counters["page height"] = ours.height;
    state.counters["items drawn"] = drawn;
}

// Each painted line of a long element reads its own part of the text only.
void paintPlainText(benchmark::State& state)
{
    OurPage& ours = PlainText();
    QImage image(Width, Height, QImage::Format_RGB32);
    int drawn = 0;
    for (auto _ : state)
        drawn = PaintEveryPosition(ours, image);
    state.counters["page height"] = ours.height;
    state.counters["items drawn"] = drawn;
}

void textDocument(benchmark::State& state)
{
    const std::string html = GeneratedPage();
    QTextDocument document;
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    document.setDefaultFont(font);
    document.setDocumentMargin(10);
    document.addResource(QTextDocument::ImageResource, QUrl("pic.gif"), Picture());
    document.setHtml(QString::fromLatin1(html.data(), static_cast<int>(html.size())));
    document.setTextWidth(Width);
    const int height = static_cast<int>(document.documentLayout()->documentSize().height());
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        Timed(BestQt(), [&] {
            for (int p = 0; p < Positions; ++p) {
                const int scroll = ScrollAt(p, height);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.translate(0, -scroll);
                document.drawContents(&painter, QRectF(0, scroll, Width, Height));
            }
        });
    }
    state.counters["page height"] = height;
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    const double ours = Positions / BestOurs();
    const double qt = Positions / BestQt();
    char text[160];
    std::snprintf(text, sizeof text, "ours %.1f frames/s, QTextDocument %.1f frames/s, ratio %.2f",
        ours, qt, ours / qt);
    state.SetLabel(text);
}

} // namespace

BENCHMARK(paintPage)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(textDocument)->Unit(benchmark::kMillisecond)->MinTime(2);
// After both: the best run of each, as frames per second.
BENCHMARK(comparison)->Iterations(1);
BENCHMARK(paintPlainText)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    return bench::RunWithQt(argc, argv);
}

// The whole pipeline, page by page: reads a list of HTML files (one path a line) on standard input
// and times, in alternating rounds, our engine (the page's own inline load parses and builds the
// document, then a page pass lays it out at a view width of 800 through a window's measuring
// context, with the control's default document fonts) and QTextDocument (setHtml, then a layout at
// 800 pixels with Times New Roman 11 pt, our FontNormal). Prints the files, the bytes, the best of
// three rounds in seconds and MB/s for each, and the ratio of ours to QTextDocument's; exits with
// 1 when a page throws.
//
//   html_pipeline_bench --generate <folder> <count>   writes a corpus of mixed generated pages
//   find <folder> -name '*.htm' | html_pipeline_bench
#include "control/parser/tests/HtmlPageGenerator.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "platform/win/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

constexpr int ViewWidth = 800;
constexpr int Rounds = 3;

struct Page {
    std::string path;
    std::string html;
};

std::vector<Page> ReadPages(std::istream& list)
{
    std::vector<Page> pages;
    std::string path;
    while (std::getline(list, path)) {
        if (path.empty())
            continue;
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "html_pipeline_bench: cannot read " << path << "\n";
            std::exit(2);
        }
        pages.push_back({ path, std::string(std::istreambuf_iterator<char>(file), {}) });
    }
    return pages;
}

// The control's fourteen document fonts as it makes them by default.
FontCachePtr DefaultDocumentFonts()
{
    FontCachePtr cache(new CFontCache(0));
    for (int i = 0; i < CFontCache::ClassCount; ++i)
        cache->SetFont(i, nullptr);
    return cache;
}

template <typename Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every page parsed, built and laid out; false with the page named when one throws.
bool OursRound(const std::vector<Page>& pages, double& seconds)
{
    LayoutPageOwner owner(DefaultDocumentFonts());
    platform::win::Window window;
    const std::unique_ptr<platform::win::Dc> dc = window.measuringDc();
    bool ok = true;
    seconds = Seconds([&] {
        for (const Page& page : pages) {
            try {
                PagePtr loaded = LoadInlinePage(owner, page.html);
                FixedLayoutHost host;
                host.page = loaded.get();
                host.client.cx = ViewWidth;
                CFlowLayout layout;
                layout.Begin(host, *dc);
                layout.Layout();
            } catch (const std::exception& e) {
                std::cerr << "html_pipeline_bench: " << page.path << " threw: " << e.what() << "\n";
                ok = false;
                return;
            }
        }
    });
    return ok;
}

double TextDocumentRound(const std::vector<Page>& pages)
{
    QFont font("Times New Roman");
    font.setPointSize(11);
    return Seconds([&] {
        for (const Page& page : pages) {
            QTextDocument document;
            document.setDefaultFont(font);
            document.setHtml(
                QString::fromLatin1(page.html.data(), static_cast<qsizetype>(page.html.size())));
            document.setTextWidth(ViewWidth);
            (void)document.documentLayout()->documentSize();
        }
    });
}

int Generate(const std::string& folder, int count)
{
    HtmlPageGenerator generator(20261212);
    for (int i = 0; i < count; ++i) {
        // Mixed sizes, from a small page to a long one.
        const std::size_t size = 2000u << (i % 7);
        std::ofstream(folder + "/page" + std::to_string(i) + ".htm", std::ios::binary)
            << generator.page(size);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--generate")
        return Generate(argv[2], std::atoi(argv[3]));
    if (argc != 1) {
        std::cerr << "usage: html_pipeline_bench < list of files\n"
                     "       html_pipeline_bench --generate <folder> <count>\n";
        return 2;
    }
    const std::vector<Page> pages = ReadPages(std::cin);
    std::size_t bytes = 0;
    for (const Page& page : pages)
        bytes += page.html.size();

    double ours = std::numeric_limits<double>::max();
    double theirs = std::numeric_limits<double>::max();
    for (int round = 0; round < Rounds; ++round) {
        // Alternate which engine goes first, so that neither always meets a warm cache.
        double seconds = 0;
        if (round % 2)
            theirs = std::min(theirs, TextDocumentRound(pages));
        if (!OursRound(pages, seconds))
            return 1;
        ours = std::min(ours, seconds);
        if (round % 2 == 0)
            theirs = std::min(theirs, TextDocumentRound(pages));
    }
    const double megabytes = static_cast<double>(bytes) / 1e6;
    std::printf("files %zu, bytes %zu\n", pages.size(), bytes);
    std::printf("ours          %8.3f s  %8.2f MB/s\n", ours, megabytes / ours);
    std::printf("QTextDocument %8.3f s  %8.2f MB/s\n", theirs, megabytes / theirs);
    std::printf("ratio (ours / QTextDocument) %.2fx\n", ours / theirs);
    return 0;
}

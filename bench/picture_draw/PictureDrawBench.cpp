// Drawing decoded pictures as pages do, against QPainter::drawImage of the same pixels as a QImage
// (RGB32), onto the same 32-bit image:
// - an 8192 x 6144 GIF of one colour (about 34 KB) scaled into a 200 x 150 box (an IMG with a
//   width and height) and tiled at its own size over the box (a background, or an IMG's own size
//   cut by the view);
// - the same GIF decoded a tenth at a time and drawn into the box after each tenth, as a page
//   paints while it loads, against one draw of the whole picture just decoded;
// - a 4000 x 3000 JPEG photograph at its own size in a 1024 x 768 view at 20 scroll positions.
// The closing entries give the ratios, and the growth of the process's peak memory over the
// first draw of each picture (after decoding), against the DIB's size.
#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/COlsGif.h"
#include "control/render/COlsJpeg.h"
#include "control/render/tests/GiflibFiles.h"
#include "control/render/tests/JpegFiles.h"
#include "platform/win/DibImage.h"
#include "platform/win/QtDc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

using namespace marvik;

namespace {

constexpr int GifWidth = 8192;
constexpr int GifHeight = 6144;
constexpr int BoxWidth = 200;
constexpr int BoxHeight = 150;
constexpr int JpegWidth = 4000;
constexpr int JpegHeight = 3000;
constexpr int ViewWidth = 1024;
constexpr int ViewHeight = 768;
constexpr int Positions = 20;
constexpr int Tenths = 10;

std::map<std::string, double>& Best()
{
    static std::map<std::string, double> best;
    return best;
}

template <typename Pass> void Timed(const std::string& name, Pass pass)
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const auto [kept, first] = Best().emplace(name, spent.count());
    if (!first)
        kept->second = std::min(kept->second, spent.count());
}

// The process's peak resident memory, in bytes.
long long PeakBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

const std::string& GifFile()
{
    static const std::string bytes = [] {
        test::GifFileContent content;
        content.screenWidth = GifWidth;
        content.screenHeight = GifHeight;
        content.globalTable = { { 30, 90, 160 }, { 255, 255, 255 } };
        test::GifFrameContent frame;
        frame.width = GifWidth;
        frame.height = GifHeight;
        frame.indices.assign(static_cast<std::size_t>(GifWidth) * GifHeight, 0);
        content.frames.push_back(std::move(frame));
        return test::WriteWithGiflib(content);
    }();
    return bytes;
}

const std::vector<std::uint8_t>& JpegFile()
{
    static const std::vector<std::uint8_t> bytes
        = test::Compress(test::Photo(JpegWidth, JpegHeight, JCS_RGB), { .quality = 85 });
    return bytes;
}

// A picture decoded from its file as far as the percentage, with the reader it reads from.
template <typename Picture> struct Decoded {
    testing::MemoryByteReader reader;
    Picture picture;
    explicit Decoded(std::string_view bytes)
        : reader(bytes)
        , picture(&reader)
    {
        picture.AllocateDib();
    }
};

std::unique_ptr<Decoded<COlsGif>> Gif(int percent)
{
    auto gif = std::make_unique<Decoded<COlsGif>>(GifFile());
    gif->picture.DecodeStep(percent);
    return gif;
}

COlsGif& WholeGif()
{
    static const std::unique_ptr<Decoded<COlsGif>> gif = Gif(100);
    return gif->picture;
}

COlsJpeg& Jpeg()
{
    static const std::unique_ptr<Decoded<COlsJpeg>> jpeg = [] {
        const std::vector<std::uint8_t>& bytes = JpegFile();
        auto decoded = std::make_unique<Decoded<COlsJpeg>>(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        decoded->picture.DecodeStep(0);
        return decoded;
    }();
    return jpeg->picture;
}

QImage QtImageOf(const COlsPicture& picture)
{
    return platform::win::toQImage(*picture.GetDib());
}

// The first draw of a picture, the peak memory it added, against its DIB's size.
std::map<std::string, double>& Growth()
{
    static std::map<std::string, double> growth;
    return growth;
}

template <typename Draw> void FirstDraw(const std::string& name, std::size_t dibBytes, Draw draw)
{
    if (Growth().count(name))
        return;
    const long long before = PeakBytes();
    draw();
    Growth()[name] = static_cast<double>(PeakBytes() - before) / static_cast<double>(dibBytes);
}

void gifScaled(benchmark::State& state)
{
    COlsGif& gif = WholeGif();
    QImage canvas(BoxWidth, BoxHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    platform::win::QtDc dc(painter);
    FirstDraw("gif scaled", gif.GetDibSize(),
        [&] { gif.DrawTransparentAll(dc, 0, 0, BoxWidth, BoxHeight, nullptr, true); });
    for (auto _ : state)
        Timed("ours gif scaled",
            [&] { gif.DrawTransparentAll(dc, 0, 0, BoxWidth, BoxHeight, nullptr, true); });
}

void qtGifScaled(benchmark::State& state)
{
    const QImage image = QtImageOf(WholeGif());
    QImage canvas(BoxWidth, BoxHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    FirstDraw("qt gif scaled", WholeGif().GetDibSize(),
        [&] { painter.drawImage(QRect(0, 0, BoxWidth, BoxHeight), image); });
    for (auto _ : state)
        Timed("qt gif scaled", [&] { painter.drawImage(QRect(0, 0, BoxWidth, BoxHeight), image); });
}

void gifTiled(benchmark::State& state)
{
    COlsGif& gif = WholeGif();
    QImage canvas(BoxWidth, BoxHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    platform::win::QtDc dc(painter);
    FirstDraw("gif tiled", gif.GetDibSize(),
        [&] { gif.DrawAll(dc, 0, 0, BoxWidth, BoxHeight, nullptr); });
    for (auto _ : state)
        Timed("ours gif tiled", [&] { gif.DrawAll(dc, 0, 0, BoxWidth, BoxHeight, nullptr); });
}

void qtGifTiled(benchmark::State& state)
{
    const QImage image = QtImageOf(WholeGif());
    QImage canvas(BoxWidth, BoxHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    for (auto _ : state)
        Timed("qt gif tiled", [&] { painter.drawImage(QPoint(0, 0), image); });
}

// Decoding is left out of the time: only the ten draws count.
void gifProgressive(benchmark::State& state)
{
    QImage canvas(BoxWidth, BoxHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    platform::win::QtDc dc(painter);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Decoded<COlsGif>> gif = Gif(0);
        double spent = 0;
        for (int tenth = 1; tenth <= Tenths; ++tenth) {
            gif->picture.DecodeStep(10);
            const auto start = std::chrono::steady_clock::now();
            gif->picture.DrawTransparentAll(dc, 0, 0, BoxWidth, BoxHeight, nullptr, true);
            gif->picture.SetDestRect(0, 0, BoxWidth, BoxHeight);
            gif->picture.DrawProgressive(dc);
            spent
                += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        const auto [kept, first] = Best().emplace("ours gif progressive", spent);
        if (!first)
            kept->second = std::min(kept->second, spent);
        state.ResumeTiming();
    }
}

// The same two draws once, of the whole picture just decoded, as the first paint after it.
void gifWhole(benchmark::State& state)
{
    QImage canvas(BoxWidth, BoxHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    platform::win::QtDc dc(painter);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Decoded<COlsGif>> gif = Gif(100);
        Timed("ours gif whole", [&] {
            gif->picture.DrawTransparentAll(dc, 0, 0, BoxWidth, BoxHeight, nullptr, true);
            gif->picture.SetDestRect(0, 0, BoxWidth, BoxHeight);
            gif->picture.DrawProgressive(dc);
        });
        state.ResumeTiming();
    }
}

int ScrollAt(int position)
{
    return position * (JpegHeight - ViewHeight) / (Positions - 1);
}

void jpegScrolled(benchmark::State& state)
{
    COlsJpeg& jpeg = Jpeg();
    QImage canvas(ViewWidth, ViewHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    platform::win::QtDc dc(painter);
    const int left = -(JpegWidth - ViewWidth) / 2;
    FirstDraw("jpeg scrolled", jpeg.GetDibSize(),
        [&] { jpeg.DrawTransparentAll(dc, left, 0, left + JpegWidth, JpegHeight, nullptr, true); });
    for (auto _ : state) {
        Timed("ours jpeg scrolled", [&] {
            for (int p = 0; p < Positions; ++p) {
                const int top = -ScrollAt(p);
                jpeg.DrawTransparentAll(
                    dc, left, top, left + JpegWidth, top + JpegHeight, nullptr, true);
            }
        });
    }
}

void qtJpegScrolled(benchmark::State& state)
{
    const QImage image = QtImageOf(Jpeg());
    QImage canvas(ViewWidth, ViewHeight, QImage::Format_RGB32);
    QPainter painter(&canvas);
    const int left = -(JpegWidth - ViewWidth) / 2;
    for (auto _ : state) {
        Timed("qt jpeg scrolled", [&] {
            for (int p = 0; p < Positions; ++p)
                painter.drawImage(QPoint(left, -ScrollAt(p)), image);
        });
    }
}

void comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    std::map<std::string, double>& best = Best();
    std::map<std::string, double>& growth = Growth();
    std::printf("gif into %dx%d, scaled: ours %.3f ms, Qt %.3f ms, ratio %.2f; peak growth %.2f x "
                "DIB (Qt %.2f)\n",
        BoxWidth, BoxHeight, 1e3 * best["ours gif scaled"], 1e3 * best["qt gif scaled"],
        best["ours gif scaled"] / best["qt gif scaled"], growth["gif scaled"],
        growth["qt gif scaled"]);
    std::printf("gif into %dx%d, at its own size: ours %.3f ms, Qt %.3f ms, ratio %.2f; peak "
                "growth %.2f x DIB\n",
        BoxWidth, BoxHeight, 1e3 * best["ours gif tiled"], 1e3 * best["qt gif tiled"],
        best["ours gif tiled"] / best["qt gif tiled"], growth["gif tiled"]);
    std::printf("gif drawn after each tenth decoded: %.3f ms, one draw of the whole %.3f ms, "
                "ratio %.2f\n",
        1e3 * best["ours gif progressive"], 1e3 * best["ours gif whole"],
        best["ours gif progressive"] / best["ours gif whole"]);
    std::printf("jpeg in a %dx%d view at %d positions: ours %.1f frames/s, Qt %.1f frames/s, "
                "ratio %.2f; peak growth %.2f x DIB\n",
        ViewWidth, ViewHeight, Positions, Positions / best["ours jpeg scrolled"],
        Positions / best["qt jpeg scrolled"], best["qt jpeg scrolled"] / best["ours jpeg scrolled"],
        growth["jpeg scrolled"]);
}

} // namespace

BENCHMARK(gifScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(qtGifScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(gifTiled)->Unit(benchmark::kMicrosecond);
BENCHMARK(qtGifTiled)->Unit(benchmark::kMicrosecond);
BENCHMARK(gifProgressive)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(gifWhole)->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(jpegScrolled)->Unit(benchmark::kMillisecond);
BENCHMARK(qtJpegScrolled)->Unit(benchmark::kMillisecond);
// After all: the best run of each, side by side.
BENCHMARK(comparison)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Four generated files (2000 x 2000 8-bit noise, the same interlaced, a 100-frame 320 x 240
// animation, 2000 x 2000 1-bit line art), each decoded by our decoder, by giflib's DGifSlurp and by
// Qt's GIF reader, in megapixels (of frames) per second. Before timing, each of our runs checks
// that its indices equal giflib's.
#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/COlsGif.h"
#include "control/render/tests/GifFrames.h"
#include "control/render/tests/GiflibFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using marvik::COlsGif;
using marvik::test::GifFileContent;
using marvik::test::GifFrameContent;

namespace {

struct Sample {
    std::string bytes;
    // Summed over all frames: 4,000,000 for a still, 7,680,000 for the animation.
    std::int64_t pixels = 0;
};

// A table of distinct colours for up to 256 entries. The green value wraps at 256: entry 100 is
// (100, 44, 155).
std::vector<marvik::test::Rgb> Colors(int count)
{
    std::vector<marvik::test::Rgb> table;
    for (int i = 0; i < count; ++i)
        table.push_back({ static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
            static_cast<std::uint8_t>(255 - i) });
    return table;
}

GifFileContent Noise(bool interlaced)
{
    // The fixed seed gives the same bytes in every run. The interlaced file therefore has the same
    // picture as the plain one, and differs only in how its rows are stored.
    std::mt19937 random(2000);
    GifFileContent content;
    content.screenWidth = content.screenHeight = 2000;
    content.globalTable = Colors(256);
    GifFrameContent frame;
    frame.width = frame.height = 2000;
    frame.interlaced = interlaced;
    frame.indices.resize(2000 * 2000);
    // Keeps the low eight bits, so each index from 0 to 255 has an entry in the table.
    for (std::uint8_t& index : frame.indices)
        index = static_cast<std::uint8_t>(random());
    content.frames = { frame };
    return content;
}

// A moving pattern of 64 colours with a little noise, as animated banners are.
GifFileContent Animation()
{
    std::mt19937 random(100);
    GifFileContent content;
    content.screenWidth = 320;
    content.screenHeight = 240;
    content.globalTable = Colors(256);
    content.loopCount = 0;
    for (int f = 0; f < 100; ++f) {
        GifFrameContent frame;
        frame.width = 320;
        frame.height = 240;
        frame.hasControl = true;
        frame.delay = 4;
        frame.disposal = 1;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                // About one pixel in sixteen is random; the others form diagonal bands that move
                // three pixels to the left with each frame. In frame 1, the pixel at x 4, y 14
                // gets 7 / 5 + 14 / 7 = 3.
                const int value = random() % 16 == 0 ? static_cast<int>(random() % 256)
                                                     : ((x + f * 3) / 5 + y / 7) % 64;
                frame.indices.push_back(static_cast<std::uint8_t>(value));
            }
        }
        content.frames.push_back(std::move(frame));
    }
    return content;
}

// Black lines on white: a grid, diagonals and circles.
GifFileContent LineArt()
{
    GifFileContent content;
    content.screenWidth = content.screenHeight = 2000;
    content.globalTable = { { 255, 255, 255 }, { 0, 0, 0 } };
    GifFrameContent frame;
    frame.width = frame.height = 2000;
    for (int y = 0; y < 2000; ++y) {
        for (int x = 0; x < 2000; ++x) {
            const int dx = x - 1000, dy = y - 1000;
            // The squared distance from the centre is cut into steps of 1,000, and one step in 97
            // is inked. The first is a disc of radius 31; the next covers 97,000 to 97,999, a
            // circle of radius about 312 and under two pixels thick.
            const int ring = (dx * dx + dy * dy) / 1000 % 97;
            const bool ink = x % 125 == 0 || y % 125 == 0 || x == y || x + y == 1999 || ring == 0;
            frame.indices.push_back(ink ? 1 : 0);
        }
    }
    content.frames = { frame };
    return content;
}

// Builds each sample on first request and keeps it, so the decoders compared under one name read
// the same bytes. References stay valid as samples are added, because a map does not move its
// entries.
const Sample& SampleNamed(const std::string& name)
{
    static std::map<std::string, Sample> samples;
    auto found = samples.find(name);
    if (found != samples.end())
        return found->second;
    // A name that is none of the first three gives the line art.
    const GifFileContent content = name == "noise" ? Noise(false)
        : name == "noise_interlaced"               ? Noise(true)
        : name == "animation"                      ? Animation()
                                                   : LineArt();
    Sample sample { marvik::test::WriteWithGiflib(content), 0 };
    for (const GifFrameContent& frame : content.frames)
        sample.pixels += static_cast<std::int64_t>(frame.width) * frame.height;
    return samples.emplace(name, std::move(sample)).first->second;
}

// Every frame decoded, as the image object does.
int DecodeOurs(const std::string& bytes)
{
    // One reader serves all frames in turn, and each later frame is given the first one, so both
    // must outlive the loop.
    marvik::testing::MemoryByteReader reader(bytes);
    COlsGif first(&reader);
    if (!first.AllocateFrame())
        return 0;
    first.DecodeStep(100);
    int frames = 1;
    // The count rises only after a frame has been decoded; the failed allocation that ends the
    // loop is not counted.
    for (;; ++frames) {
        COlsGif frame(&reader, &first);
        if (!frame.AllocateFrame())
            break;
        frame.DecodeStep(100);
    }
    return frames;
}

// Our indices against giflib's, frame by frame; "" when they are equal.
std::string CompareWithGiflib(const std::string& bytes)
{
    const std::optional<GifFileContent> theirs = marvik::test::ReadWithGiflib(bytes);
    const std::unique_ptr<marvik::test::DecodedGif> ours = marvik::test::DecodeGif(bytes);
    // Equal counts are required before the loop, which uses one index for both lists.
    if (!theirs || theirs->frames.size() != ours->frames.size())
        return "frame counts differ";
    for (std::size_t i = 0; i < ours->frames.size(); ++i) {
        const GifFrameContent& frame = theirs->frames[i];
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                // Rows follow each other without padding: in a frame 320 wide, x 5 of row 2 is
                // entry 645.
                const int index = frame.indices[static_cast<std::size_t>(y) * frame.width + x];
                if (marvik::test::IndexAt(*ours->frames[i], x, y) != index)
                    return "frame " + std::to_string(i) + " differs at " + std::to_string(x) + ", "
                        + std::to_string(y);
            }
        }
    }
    return "";
}

// The position in the bytes handed to giflib. It never passes the end, so the subtraction in
// ReadInput cannot wrap.
struct Input {
    const std::string* bytes;
    std::size_t at = 0;
};

// Copies what is left when giflib asks for more: with 10 bytes remaining, a request for 256
// returns 10, and the next one returns 0.
int ReadInput(GifFileType* gif, GifByteType* buffer, int count)
{
    Input& input = *static_cast<Input*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(count), input.bytes->size() - input.at);
    std::memcpy(buffer, input.bytes->data() + input.at, n);
    input.at += n;
    return static_cast<int>(n);
}

int DecodeGiflib(const std::string& bytes)
{
    Input input { &bytes };
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadInput, &error);
    if (!gif)
        return 0;
    // The count is taken before closing, which frees the structure. A file that fails part of the
    // way counts as 0 frames.
    const int frames = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : 0;
    DGifCloseFile(gif, &error);
    return frames;
}

int DecodeQt(const std::string& bytes)
{
    static int argc = 1;
    static char name[] = "gif_decode_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    // The array refers to the caller's bytes without copying them, so they must outlive the buffer
    // and the reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    int frames = 0;
    QImage image;
    while (reader.read(&image))
        ++frames;
    return frames;
}

void Run(benchmark::State& state, const std::string& name, int (*decode)(const std::string&))
{
    const Sample& sample = SampleNamed(name);
    // Only our decoder needs the check, as giflib's result is the reference.
    if (decode == DecodeOurs) {
        const std::string difference = CompareWithGiflib(sample.bytes);
        if (!difference.empty()) {
            state.SkipWithError(("our indices differ from giflib's: " + difference).c_str());
            return;
        }
    }
    // One untimed run first: it shows whether anything is decoded at all, and it lets DecodeQt
    // create its application outside the measured loop.
    const int frames = decode(sample.bytes);
    if (frames == 0) {
        state.SkipWithError("nothing decoded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(sample.bytes));
    // The counter is given one pass's megapixels; the library multiplies by the passes and divides
    // by the time. For the animation, 100 passes in 2 seconds give 384.
    state.counters["MP/s"] = benchmark::Counter(
        static_cast<double>(sample.pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["frames"] = frames;
}

// Registers twelve benchmarks during static initialisation, three decoders for each file. The
// files themselves are built only when a benchmark asks for them, so a filtered run does not pay
// for the others. Capturing the bare name pointer is enough, since string literals last as long as
// the program.
const int Registered = [] {
    for (const char* name : { "noise", "noise_interlaced", "animation", "line_art" }) {
        benchmark::RegisterBenchmark(("ours/" + std::string(name)).c_str(),
            [name](benchmark::State& state) { Run(state, name, DecodeOurs); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("giflib/" + std::string(name)).c_str(),
            [name](benchmark::State& state) { Run(state, name, DecodeGiflib); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("qt/" + std::string(name)).c_str(),
            [name](benchmark::State& state) { Run(state, name, DecodeQt); })
            ->Unit(benchmark::kMillisecond);
    }
    // The value only gives the constant something to hold; the registering is what counts.
    return 0;
}();

} // namespace

// Decoding generated pictures: our BMP decoder against Qt's BMP reader (MB/s of file), and our JPEG
// decoding against libjpeg-turbo used directly with the same output settings and many rows a call,
// and against Qt's JPEG reader (pixels/s). Our pictures are read as a load reads them: from a byte
// reader, into a newly allocated DIB, every row decoded.
#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/COlsBmp.h"
#include "control/render/COlsJpeg.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/JpegFiles.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string_view>
#include <vector>

using namespace marvik;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Width and height of both BMPs. At 24 bits a row is 4000 * 3 = 12000 bytes, so the pixels alone
// take 48,000,000 bytes.
constexpr int BmpSide = 4000;
constexpr int JpegWidth = 4000;
constexpr int JpegHeight = 3000;
// The JPEG files, and the displays our decoding is measured for.
constexpr int Baseline = 0;
// Baseline and this one are tested by name in jpegFile; any other kind gets the grey file.
constexpr int Progressive = 1;
constexpr int Grey = 2;
// The value oursJpeg also puts back after each run, so it doubles as the resting state of the
// display setting.
constexpr int TrueColour = -1;
constexpr int Palette = 256;

// A photograph-like 24-bit picture.
const Bytes& bmp24()
{
    // Built on the first call and kept for the whole run. The benchmarks call this before their
    // loops, so making the picture is not in the measured time.
    static const Bytes bytes = [] {
        const test::JpegPicture photo = test::Photo(BmpSide, BmpSide, JCS_RGB);
        test::BmpFile file;
        file.width = BmpSide;
        file.height = BmpSide;
        file.bits = 24;
        // BMP rows are padded to a multiple of 4 bytes. Here (12000 + 3) / 4 * 4 = 12000, so there
        // is no padding; a side of 4001 would need 12003 bytes and get 12004.
        const std::size_t stride = (BmpSide * 3 + 3) / 4 * 4;
        file.pixels.resize(stride * BmpSide);
        for (int y = 0; y < BmpSide; ++y) {
            // Rows are stored bottom up: y = 0 goes to the last row, at offset 12000 * 3999.
            std::uint8_t* row = file.pixels.data() + stride * (BmpSide - 1 - y);
            for (int x = 0; x < BmpSide; ++x) {
                const std::uint8_t* pixel = photo.at(x, y);
                // The photo's samples are red, green, blue; a 24-bit BMP holds blue, green, red.
                row[3 * x] = pixel[2];
                row[3 * x + 1] = pixel[1];
                row[3 * x + 2] = pixel[0];
            }
        }
        return test::WriteBmp(file);
    }();
    return bytes;
}

// An 8-bit run-length picture of runs from 1 to 40 pixels, as drawings and screenshots have.
const Bytes& bmpRle8()
{
    static const Bytes bytes = [] {
        // A fixed seed gives the same file in every run, so results can be compared between runs.
        // Value and length are drawn in turn from the one generator, and swapping the two draws
        // would change the file.
        std::mt19937 random(58);
        std::vector<std::vector<std::uint8_t>> rows(BmpSide);
        for (std::vector<std::uint8_t>& row : rows) {
            while (row.size() < BmpSide) {
                const auto value = static_cast<std::uint8_t>(random());
                // Cut to what is left of the row, so that each row ends at exactly BmpSide pixels:
                // with 3990 filled, a drawn length of 25 becomes 10.
                const std::size_t length
                    = std::min<std::size_t>(1 + random() % 40, BmpSide - row.size());
                row.insert(row.end(), length, value);
            }
        }
        test::BmpFile file;
        file.width = BmpSide;
        file.height = BmpSide;
        file.bits = 8;
        file.compression = 1;
        // All 256 entries are filled because the pixel values are random bytes and may index any
        // of them. Entry 200 is { 200, 55, 100, 0 }.
        for (int i = 0; i < 256; ++i)
            file.table.push_back({ static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                static_cast<std::uint8_t>(i / 2), 0 });
        file.colorsUsed = 256;
        file.pixels = test::EncodeRle8(rows);
        return test::WriteBmp(file);
    }();
    return bytes;
}

const Bytes& jpegFile(int kind)
{
    // All three files are compressed on the first call, whichever kind is asked for, so that call
    // is slow; callers make it before their loops.
    static const Bytes baseline
        = test::Compress(test::Photo(JpegWidth, JpegHeight, JCS_RGB), { .quality = 85 });
    static const Bytes progressive = test::Compress(
        test::Photo(JpegWidth, JpegHeight, JCS_RGB), { .quality = 85, .progressive = true });
    static const Bytes grey
        = test::Compress(test::Photo(JpegWidth, JpegHeight, JCS_GRAYSCALE), { .quality = 85 });
    return kind == Baseline ? baseline : kind == Progressive ? progressive : grey;
}

// The file comes as a function, not as bytes, so that registering the benchmark at program start
// does not yet build the picture.
void oursBmp(benchmark::State& state, const Bytes& (*file)())
{
    const Bytes& bytes = file();
    for (auto _ : state) {
        // A new reader each time, so that decoding starts at the first byte again. It is declared
        // before the picture, which holds a pointer to it, and so is destroyed after it.
        testing::MemoryByteReader reader(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        COlsBmp picture(&reader);
        picture.AllocateDib();
        picture.DecodeStep(100);
        if (picture.GetPercentDecoded() != 100)
            state.SkipWithError("not decoded");
    }
    // The rate counts bytes of the file, not pixels, so compare it only between decoders of the
    // same file: the run-length file holds far fewer bytes for as many pixels.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void qtBmp(benchmark::State& state, const Bytes& (*file)())
{
    const Bytes& bytes = file();
    for (auto _ : state) {
        QImage image;
        if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"))
            state.SkipWithError("not decoded");
        // Nothing else reads the image; this keeps the compiler from treating the decoded pixels
        // as unused.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void oursJpeg(benchmark::State& state, int kind, int displayColors)
{
    const Bytes& bytes = jpegFile(kind);
    // A setting of the class, not of one picture: it is made before any picture exists and
    // outlasts them all.
    COlsJpeg::SetDisplayColors(displayColors);
    for (auto _ : state) {
        testing::MemoryByteReader reader(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        COlsJpeg picture(&reader);
        picture.AllocateDib();
        // Success is told by the return value here, where oursBmp asks for the percentage decoded.
        if (picture.DecodeStep(0) != 1)
            state.SkipWithError("not decoded");
    }
    // Put back so that the setting of a quantised run does not carry over into later benchmarks.
    COlsJpeg::SetDisplayColors(-1);
    // 12,000,000 pixels an iteration. The 64-bit iteration count stands first, so the whole
    // product is 64-bit; an int would overflow from 179 iterations on.
    state.SetItemsProcessed(state.iterations() * JpegWidth * JpegHeight);
}

// libjpeg-turbo as a program of its own would use it: the whole picture into a new buffer, as
// many rows a call as it gives, blue-green-red (grey for grey files).
void directJpeg(benchmark::State& state, int kind)
{
    const Bytes& bytes = jpegFile(kind);
    for (auto _ : state) {
        // Grey gives one sample a pixel, the others three. The result lives for one iteration, so
        // releasing its buffer is timed too, as it is for our pictures and Qt's.
        const test::DirectDecode direct
            = test::DecodeDirect(bytes, kind == Grey ? JCS_GRAYSCALE : JCS_EXT_BGR);
        benchmark::DoNotOptimize(direct.samples.get());
    }
    state.SetItemsProcessed(state.iterations() * JpegWidth * JpegHeight);
}

void qtJpeg(benchmark::State& state, int kind)
{
    const Bytes& bytes = jpegFile(kind);
    for (auto _ : state) {
        QImage image;
        if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG"))
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * JpegWidth * JpegHeight);
}

} // namespace

// The second argument only becomes part of the entry's name, as in oursBmp/24_bits; those after it
// are passed to the function.
BENCHMARK_CAPTURE(oursBmp, 24_bits, bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qtBmp, 24_bits, bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursBmp, rle8, bmpRle8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qtBmp, rle8, bmpRle8)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(oursJpeg, baseline_420, Baseline, TrueColour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(directJpeg, baseline_420, Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qtJpeg, baseline_420, Baseline)->Unit(benchmark::kMillisecond);
// Runs with the 256-colour setting have no libjpeg-turbo or Qt entry beside them; compare them
// with our true-colour run of the same file.
BENCHMARK_CAPTURE(oursJpeg, baseline_420_quantised, Baseline, Palette)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursJpeg, progressive, Progressive, TrueColour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(directJpeg, progressive, Progressive)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qtJpeg, progressive, Progressive)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursJpeg, progressive_quantised, Progressive, Palette)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(oursJpeg, greyscale, Grey, TrueColour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(directJpeg, greyscale, Grey)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(qtJpeg, greyscale, Grey)->Unit(benchmark::kMillisecond);

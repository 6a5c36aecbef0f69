#pragma once

// What must hold for any BMP or JPEG file a page names, decoded as images are: used by the
// decoders' fuzzers and by the mutation test of the ordinary build. An input's first byte says how
// it is decoded (BMP: the step and the draw mode; JPEG: the display); the rest is the file.
#include "control/render/CJpegError.h"
#include "control/render/COlsBmp.h"
#include "control/render/COlsJpeg.h"
#include "control/render/CPictureBudget.h"
#include "control/render/tests/OwnedBytesReader.h"
#include "platform/win/QtDc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvik::fuzz {

// Pictures larger than this are refused by their budget: enough for every picture a small input
// can describe, and no fuzzing run's memory.
constexpr std::size_t PictureBytes = std::size_t { 1 } * 1024 * 1024;
// libjpeg makes up every row a file lacks: decoding huge frames from a few bytes only takes time.
constexpr long long MaxJpegPixels = 1 << 20;

inline std::vector<std::uint8_t> FileBytes(std::string_view input)
{
    return { input.begin() + 1, input.end() };
}

// The DIB describes the picture, and holds all its rows.
inline std::string CheckDib(const COlsPicture& picture)
{
    const std::optional<platform::win::Dib> dib = picture.GetDib();
    if (!dib)
        return "allocated without a DIB";
    if (dib->width() != picture.GetWidth() || dib->height() != picture.GetHeight()
        || dib->colorCount() != picture.GetColorCount()
        || dib->bitCount() != picture.GetBitsPerPixel())
        return "the DIB and the picture disagree";
    if (picture.GetWidth() < 1 || picture.GetWidth() > 10000 || picture.GetHeight() < 1
        || picture.GetHeight() > 10000)
        return "a side out of range";
    if (dib->rowCount() != picture.GetHeight())
        return "the DIB lacks rows";
    return {};
}

// Draws the picture progressively and whole, as a page does while it loads and after. Drawing
// converts the whole DIB: only small pictures are drawn, for the fuzzers' speed.
inline void Draw(COlsPicture& picture)
{
    if (picture.GetWidth() * picture.GetHeight() > 256 * 256)
        return;
    QImage canvas(40, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    {
        platform::win::QtDc dc(painter);
        picture.SetDestRect(3, 2, 37, 29);
        picture.DrawProgressive(dc);
        picture.DrawTransparentAll(dc, 0, 0, 17, 11, nullptr, false);
    }
    painter.end();
}

// A still copy shows the same pixels and has the same depth.
inline std::string CheckCopy(const COlsPicture& picture, COlsPicture& copy)
{
    if (copy.CopyFrom(picture) != 1)
        return "no copy";
    if (copy.GetBitsPerPixel() != picture.GetBitsPerPixel())
        return "the copy's depth differs";
    for (int y = 0; y < picture.GetHeight(); y += 1 + picture.GetHeight() / 7) {
        for (int x = 0; x < picture.GetWidth(); x += 1 + picture.GetWidth() / 7) {
            if (copy.GetPixelColor(x, y) != picture.GetPixelColor(x, y))
                return "the copy's pixels differ";
        }
    }
    return {};
}

inline std::string CheckBmp(std::string_view input)
{
    if (input.empty())
        return {};
    const auto control = static_cast<std::uint8_t>(input[0]);
    const int step = control % 40;
    const int mode = control / 40 % 3;
    test::PictureFromBytes<COlsBmp> loaded(FileBytes(input));
    COlsBmp& picture = loaded.picture;
    picture.SetBudget(std::make_shared<CPictureBudget>(PictureBytes));
    if (picture.IsHeaderValid() != picture.IsValid())
        return "valid and the header's result differ";
    if (!picture.IsHeaderValid())
        return picture.AllocateDib() == 0 && picture.DecodeStep(step) == 0
            ? ""
            : "an invalid header decodes";
    if (picture.AllocateDib() != 1)
        return {};
    if (std::string failure = CheckDib(picture); !failure.empty())
        return failure;
    if (mode != 0)
        picture.SetDrawMode(mode);
    // Each step raises the target by at least 1 percent; once the target is 100 the rows run
    // out or the data does, and the step after completes the picture.
    const int most = (step > 0 ? (100 + step - 1) / step : 10) + 1;
    int rows = 0;
    for (int call = 0; picture.GetPercentDecoded() < 100; ++call) {
        if (call == most)
            return "still not complete after " + std::to_string(most) + " steps";
        if (picture.DecodeStep(step) != 1)
            return "a step failed";
        if (picture.GetRowsDecoded() < rows)
            return "rows decoded went back";
        rows = picture.GetRowsDecoded();
        // Drawn once while partly decoded, as a page paints while its pictures load.
        if (call == 0)
            Draw(picture);
    }
    if (loaded.reader.Left() != 0)
        return "the stream was not read to its end";
    Draw(picture);
    COlsBmp copy;
    return CheckCopy(picture, copy);
}

inline std::string CheckJpeg(std::string_view input)
{
    if (input.empty())
        return {};
    const bool palette = (input[0] & 1) != 0;
    COlsJpeg::SetDisplayColors(palette ? 256 : -1);
    test::PictureFromBytes<COlsJpeg> loaded(FileBytes(input));
    COlsJpeg::SetDisplayColors(-1);
    COlsJpeg& picture = loaded.picture;
    picture.SetBudget(std::make_shared<CPictureBudget>(PictureBytes));
    if (!picture.IsHeaderValid())
        return picture.AllocateDib() == 0 && picture.DecodeStep(0) == 0
            ? ""
            : "an invalid header decodes";
    const int bits = picture.GetBitsPerPixel();
    if (bits != 8 && bits != 24)
        return "neither 8 nor 24 bits";
    if (static_cast<long long>(picture.GetWidth()) * picture.GetHeight() > MaxJpegPixels)
        return {};
    if (picture.AllocateDib() != 1)
        return {};
    if (std::string failure = CheckDib(picture); !failure.empty())
        return failure;
    if (picture.GetColorCount() != (bits == 8 ? 256 : 0))
        return "a table that does not fit the depth";
    int result = 0;
    try {
        result = picture.DecodeStep(0);
    } catch (const CJpegError&) {
        result = -1;
    }
    if (result == 1 && picture.GetRowsDecoded() != picture.GetHeight())
        return "decoded without every row";
    if (result == 0 && picture.GetRowsDecoded() != 0)
        return "stopped with rows stored";
    if (picture.DecodeStep(0) != 0)
        return "decoded twice";
    Draw(picture);
    // Still copies of every format are made in an empty BMP picture.
    COlsBmp copy;
    return CheckCopy(picture, copy);
}

// The fuzzers' two entry points: pictures are drawn on an offscreen display; a failed check
// aborts with what went wrong.
inline void StartFuzzing(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
}

inline void FuzzOne(
    std::string (*check)(std::string_view), const std::uint8_t* data, std::size_t size)
{
    const std::string failure = check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (failure.empty())
        return;
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
}

} // namespace marvik::fuzz

#pragma once

// What must hold for any GIF file, read frame by frame as the image object reads it: used by the
// GIF fuzzer and by the mutation test of the ordinary build.
#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/COlsGif.h"
#include "control/render/CPictureBudget.h"
#include "platform/win/QtDc.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <string_view>

namespace marvik::fuzz {

// What the first frame and the one being checked may hold together: far below the default, so
// that the checks spend their time on the decoder's paths rather than on filling huge frames (a
// few kilobytes of codes fill millions of pixels); a side of 10000 still fits.
constexpr std::size_t GifCheckBudget = std::size_t { 256 } << 10;

inline bool KnownGifText(const std::string& text, std::initializer_list<const char*> known)
{
    for (const char* one : known) {
        if (text == one)
            return true;
    }
    return false;
}

// Decodes one allocated frame in steps taken from the file's own bytes, drawing what is decoded
// after the first step; "" when everything holds.
inline std::string CheckGifFrame(COlsGif& frame, std::string_view bytes, int index)
{
    if (frame.GetWidth() < 1 || frame.GetWidth() > 10000 || frame.GetHeight() < 1
        || frame.GetHeight() > 10000)
        return "frame " + std::to_string(index) + ": a size beyond the limits";
    if (!KnownGifText(
            frame.GetFlagsText(), { "Interlaced", "Transparent", "Transp. && Interl.", "-No-" }))
        return "unknown flags text " + frame.GetFlagsText();
    const auto byteAt = [&](std::size_t at) {
        return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[at % bytes.size()]);
    };
    frame.SetDrawMode(byteAt(static_cast<std::size_t>(index)) % 4);
    for (int call = 0; frame.GetPercentDecoded() < 100; ++call) {
        // 102 calls reach 100 percent by steps of 1; then one more runs to the end.
        if (call > 103)
            return "frame " + std::to_string(index) + ": decoding does not end";
        frame.DecodeStep(byteAt(static_cast<std::size_t>(index + call)) % 40 - 4);
        if (call > 0)
            continue;
        const int width = 1 + byteAt(static_cast<std::size_t>(index) + 1) % 48;
        const int height = 1 + byteAt(static_cast<std::size_t>(index) + 2) % 48;
        frame.SetDestRect(2, 1, 2 + width, 1 + height);
        const platform::base::Rect where = frame.GetProgressRect();
        if (!where.isEmpty() && where != where.intersected({ 2, 1, 2 + width, 1 + height }))
            return "the progress rectangle leaves the destination";
        QImage canvas(52, 50, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        platform::win::QtDc dc(painter);
        if (frame.DrawProgressive(dc) != 1)
            return "progressive drawing failed";
    }
    if (frame.GetRowsDecoded() != frame.GetHeight())
        return "frame " + std::to_string(index) + ": rows missing after decoding";
    if (frame.DecodeStep(10) != 1)
        return "a decoded frame does not say so";
    return "";
}

// Every frame the file gives, decoded; "" when everything holds.
inline std::string CheckGif(std::string_view bytes)
{
    marvik::testing::MemoryByteReader reader(bytes);
    COlsGif first(&reader);
    if (!KnownGifText(
            first.GetFormatName(), { "CompuServe GIF87a", "CompuServe GIF89a", "Not known GIF" }))
        return "unknown format text " + first.GetFormatName();
    if (!first.IsValid())
        return first.AllocateFrame() == 0 ? "" : "a frame without a header";
    first.SetBudget(std::make_shared<CPictureBudget>(GifCheckBudget));
    if (!first.AllocateFrame())
        return "";
    if (!first.IsAnimated())
        return "a read frame that is not animated";
    std::string failure = CheckGifFrame(first, bytes, 0);
    for (int index = 1; failure.empty(); ++index) {
        COlsGif frame(&reader, &first);
        if (!frame.AllocateFrame())
            break;
        failure = CheckGifFrame(frame, bytes, index);
    }
    return failure;
}

} // namespace marvik::fuzz

#pragma once

// What must hold for any file a page names as a picture, loaded as an image object: every frame
// the file gives, within the image's budget and frame limit, decoded, drawn, played and copied.
// Used by the image fuzzer and by the seed test of the ordinary build.
//
// An input's first byte says how it is loaded: byte % 3 the name ("x.gif", "x.bmp", "x.jpg"),
// byte / 3 % 4 the AnimationControl setting, and byte / 12 % 8 = 0 loads without decoding. The
// rest is the file.
#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/CHtmlImage.h"
#include "control/render/COlsPicture.h"
#include "platform/win/QtDc.h"
#include "platform/win/testing/ManualClock.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace marvik::fuzz {

// Far below an image's own budget, so that fuzzing spends its time on the paths rather than on
// filling huge pictures; enough for every picture a small input describes.
constexpr std::size_t ImageCheckBudget = std::size_t { 1 } << 20;
// Drawing converts the whole DIB: only small pictures are drawn.
constexpr long long MaxDrawnPixels = 256 * 256;

inline bool Within(const platform::base::Rect& inner, const platform::base::Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom && inner.left <= inner.right && inner.top <= inner.bottom;
}

inline bool Small(const COlsPicture* picture)
{
    return picture
        && static_cast<long long>(picture->GetWidth()) * picture->GetHeight() <= MaxDrawnPixels;
}

// The frames in file order, or the single picture.
inline std::string CheckFrames(const CHtmlImage& image)
{
    if (image.GetFrameCount() > CHtmlImage::MaxFrames)
        return "more frames than the limit";
    if (image.GetDibBytes() > ImageCheckBudget)
        return "the DIBs overrun the budget";
    if (image.GetFrameCount() > 0 && image.GetPicture() != image.GetFrame(0))
        return "the first frame does not stand for the image";
    for (int i = 0; i < image.GetFrameCount(); ++i) {
        if (std::strcmp(image.GetFrame(i)->GetClassName(), "COlsGif") != 0)
            return "a frame that is no GIF";
    }
    const int percent = image.GetPercentDecoded();
    if (percent < 0 || percent > 100)
        return "a percentage out of range";
    return {};
}

// Plays the frames for a few passes, drawing each where it lands.
inline std::string CheckPlaying(CHtmlImage& image)
{
    platform::win::ManualClock clock;
    image.StartAnimation();
    const int frames = image.GetFrameCount();
    if ((frames >= 2) == (image.IsStopped() == 1))
        return "an animation that did not start, or a still that did";
    const platform::base::Rect element { 3, 2, 43, 32 };
    QImage canvas(48, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    platform::win::QtDc dc(painter);
    for (int step = 0; step < std::min(3 * frames + 1, 40); ++step) {
        if (image.GetCurrentFrameIndex() < 0 || image.GetCurrentFrameIndex() >= std::max(1, frames))
            return "the current frame is none of the frames";
        if (!Within(image.GetFrameRect(element, false), element)
            || !Within(image.GetFrameRect(element, true), element))
            return "a frame lands outside its element";
        if (Small(image.GetCurrentFrame()) && Small(image.GetPreviousFrame())) {
            if (image.IsDisposeToPrevious())
                image.DrawPreviousFrame(dc, element, nullptr, true);
            image.DrawFrame(dc, element, nullptr, step % 2 == 0);
        }
        const bool playing = frames >= 2 && image.GetLoopsLeft() >= 0;
        clock.advance(static_cast<std::uint64_t>(image.GetCurrentFrame()->GetDelay()) + 1);
        if (image.NextFrame() != (playing ? 1 : 0))
            return playing ? "a frame outstayed its delay" : "a halted animation moved";
    }
    return {};
}

// A still copy of the first picture, the same size and pixels.
inline std::string CheckCopy(const CHtmlImage& image, const platform::com::LONG* force)
{
    CHtmlImage copy(force, ImageCheckBudget);
    if (copy.CopyFrom(image) != 1)
        return "no copy";
    const COlsPicture* original = image.GetPicture();
    const COlsPicture* still = copy.GetPicture();
    if (copy.GetFrameCount() != 0 || !still || std::strcmp(still->GetClassName(), "COlsBmp") != 0)
        return "the copy is not one still picture";
    if (copy.GetWidth() != image.GetWidth() || copy.GetHeight() != image.GetHeight())
        return "the copy's size differs";
    for (int y = 0; y < original->GetHeight(); y += 1 + original->GetHeight() / 5) {
        for (int x = 0; x < original->GetWidth(); x += 1 + original->GetWidth() / 5) {
            if (still->GetPixelColor(x, y) != original->GetPixelColor(x, y))
                return "the copy's pixels differ";
        }
    }
    return {};
}

inline std::string CheckImageLoad(std::string_view input)
{
    if (input.empty())
        return {};
    static const char* const Names[] = { "x.gif", "x.bmp", "x.jpg" };
    const auto control = static_cast<std::uint8_t>(input[0]);
    const char* name = Names[control % 3];
    const int animationControl = control / 3 % 4;
    const bool decode = control / 12 % 8 != 0;
    marvik::testing::MemoryByteReader reader(input.substr(1));
    const platform::com::LONG force = control & 1;
    CHtmlImage image(&force, ImageCheckBudget);
    const int result = image.Load(&reader, name, decode, animationControl);
    if (result != (image.GetPicture() ? 1 : 0))
        return "the result and the picture disagree";
    if ((result == 0) != (image.GetState() == CHtmlImage::Failed))
        return "the result and the state disagree";
    if ((!decode || animationControl == PlaybackNever) && image.GetFrameCount() != 0)
        return "frames read where only the first picture was asked for";
    if (std::string failure = CheckFrames(image); !failure.empty())
        return failure;
    if (result == 0)
        return {};
    // Decoding goes on as the loader's does; a picture whose decoder failed stays as it was.
    for (int call = 0; call < 3; ++call)
        image.DecodeMore();
    if (std::string failure = CheckFrames(image); !failure.empty())
        return failure;
    if (Small(image.GetPicture())) {
        QImage canvas(40, 30, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        platform::win::QtDc dc(painter);
        image.DrawProgressive(dc, { 2, 3, 37, 29 });
        image.Draw(dc, { -5, 1, 40, 28 });
    }
    if (std::string failure = CheckPlaying(image); !failure.empty())
        return failure;
    return CheckCopy(image, &force);
}

} // namespace marvik::fuzz

#pragma once

#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/COlsGif.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace marvik::test {

// The frames of a GIF file as the image object reads them: the first picture reads the header,
// each further one takes it as its model, until a frame cannot be allocated. Each frame is decoded
// at once, as DecodeMore's first call does.
struct DecodedGif {
    std::string bytes;
    std::unique_ptr<marvik::testing::MemoryByteReader> reader;
    // The first picture, whether or not its frame was allocated.
    std::unique_ptr<COlsGif> first;
    // The frames allocated, the first picture's among them.
    std::vector<COlsGif*> frames;
    std::vector<std::unique_ptr<COlsGif>> later;
};

inline std::unique_ptr<DecodedGif> DecodeGif(std::string bytes)
{
    auto gif = std::make_unique<DecodedGif>();
    gif->bytes = std::move(bytes);
    gif->reader = std::make_unique<marvik::testing::MemoryByteReader>(gif->bytes);
    gif->first = std::make_unique<COlsGif>(gif->reader.get());
    if (!gif->first->IsValid())
        return gif;
    for (COlsGif* picture = gif->first.get(); picture->AllocateFrame();) {
        picture->DecodeStep(100);
        gif->frames.push_back(picture);
        gif->later.push_back(std::make_unique<COlsGif>(gif->reader.get(), gif->first.get()));
        picture = gif->later.back().get();
    }
    return gif;
}

// The table index of pixel x of row y, counted from the top.
inline int IndexAt(const COlsPicture& picture, int x, int y)
{
    const std::optional<platform::win::Dib> dib = picture.GetDib();
    if (!dib || x < 0 || y < 0 || x >= dib->width() || y >= dib->height())
        return -1;
    const std::uint8_t* row = dib->row(dib->height() - 1 - y);
    switch (dib->bitCount()) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    default:
        return row[x];
    }
}

// The colour of a table entry as 0x00BBGGRR; none past the table.
inline std::optional<platform::com::COLORREF> EntryAt(const COlsPicture& picture, int index)
{
    const std::optional<platform::win::Dib> dib = picture.GetDib();
    if (!dib || index < 0 || index >= dib->colorCount())
        return std::nullopt;
    const platform::win::RgbQuad entry = dib->color(index);
    return static_cast<platform::com::COLORREF>(
        entry.rgbRed | entry.rgbGreen << 8 | entry.rgbBlue << 16);
}

} // namespace marvik::test

// Feeds hostile bytes to the reading of DIBs: a packed picture and, after it, a packed mask. The
// first two bytes give the picture's length (little-endian); the rest is the mask. The seeds in
// corpus/ follow that layout.

#include "platform/win/DibImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

using namespace platform::win;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::span<const std::uint8_t> input(data + 2, size - 2);
    const std::size_t split = std::min<std::size_t>(data[0] | data[1] << 8, input.size());
    const std::optional<Dib> dib = Dib::fromPacked(input.first(split));
    if (!dib)
        return 0;
    const std::optional<Dib> mask = Dib::fromPacked(input.subspan(split));
    // The bottom rows, where a file cut short keeps its data, at most 64 square: the whole of a
    // picture at the budget is 400 MB.
    const int width = std::min(dib->width(), 64);
    const int height = std::min(dib->height(), 64);
    const platform::base::Rect part { -1, dib->height() - height, width + 1, dib->height() + 1 };
    toQImage(*dib, part, mask ? &*mask : nullptr);
    toQImage(dib->onlyRows(dib->rowCount() / 2, 3), part, nullptr);
    return 0;
}

// ROWS and COLS texts as pages write them: the input's first four bytes are the total extent
// (little-endian), the rest the list. Whatever the list says, every size lies within the extent
// (a negative extent counting as 0), a list without entries gives the extent alone, and the sizes
// cover the extent with no more than a pixel per entry to spare.
#include "control/document/CFrameSizeList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace marvik;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const auto bits = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8
        | static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const auto total = static_cast<std::int32_t>(bits);
    const std::int64_t extent = total < 0 ? 0 : total;
    CFrameSizeList list;
    list.Parse(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
    const std::vector<int> sizes = list.ComputeSizes(total);
    check(!sizes.empty());
    if (list.IsEmpty())
        check(sizes.size() == 1 && sizes[0] == extent);
    std::int64_t sum = 0;
    for (const int s : sizes) {
        check(s >= 0 && s <= extent);
        sum += s;
    }
    check(sum <= extent + static_cast<std::int64_t>(sizes.size()));
    // The same text parsed again gives the same sizes.
    CFrameSizeList again;
    again.Parse(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
    check(again.ComputeSizes(total) == sizes);
    return 0;
}

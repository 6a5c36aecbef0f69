#include "control/render/media/RiffHeader.h"

#include <cstddef>
#include <cstdint>
#include <span>

// A media file's first bytes, read as a whole file and as the start of a longer one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const marvik::RiffHeader whole = marvik::ReadRiffHeader(bytes, size);
    const marvik::RiffHeader start = marvik::ReadRiffHeader(bytes, size + 4096);
    if (whole.width > marvik::kMaxVideoSide || start.height > marvik::kMaxVideoSide)
        __builtin_trap();
    return 0;
}

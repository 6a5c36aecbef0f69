// Pages as they come, paginated and printed: see PrintInput.h.
#include "control/render/fuzz/PrintInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return marvik::fuzz::PrintInput(data, size);
}

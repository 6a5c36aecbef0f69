// Pages as they come, hit-tested, searched and selected: see SelectionInput.h.
#include "control/render/fuzz/SelectionInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return marvik::fuzz::SelectInput(data, size);
}

// Pages as they come, laid out: see FlowLayoutInput.h.
#include "control/render/fuzz/FlowLayoutInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return marvik::fuzz::LayOutFlowInput(data, size);
}

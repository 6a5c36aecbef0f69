// Pages with pictures, floats and fields laid out: see ObjectLayoutInput.h.
#include "control/render/fuzz/ObjectLayoutInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return marvik::fuzz::LayOutObjectInput(data, size);
}

// JPEG files as pages name them, decoded as images are: see PictureDecodeChecks.h for the input's
// layout and what must hold. The seeds in corpus/jpeg-decode start with the control byte.
#include "control/render/fuzz/PictureDecodeChecks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    marvik::fuzz::StartFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    marvik::fuzz::FuzzOne(marvik::fuzz::CheckJpeg, data, size);
    return 0;
}

// Files that pages name as pictures, loaded as image objects with every frame, then drawn, played
// and copied: see ImageLoadChecks.h for the input's layout and what must hold. The seeds in
// corpus/image-load start with the control byte.
#include "control/render/fuzz/ImageLoadChecks.h"
#include "control/render/fuzz/PictureDecodeChecks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    marvik::fuzz::StartFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    marvik::fuzz::FuzzOne(marvik::fuzz::CheckImageLoad, data, size);
    return 0;
}

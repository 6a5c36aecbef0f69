// Pages as they come, paginated and printed: see PrintInput.h.
#include "control/render/fuzz/PrintInput.h"

#include <QApplication>

#include <cstdlib>

// The page view is a window.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return marvik::fuzz::PrintInput(data, size);
}

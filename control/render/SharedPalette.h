#pragma once

#include "platform/com/ComTypes.h"

#include <memory>

namespace platform::win {
class Palette;
}

namespace marvik {

// The one palette every picture of the process draws with: the one a container hands in by its
// handle (the control's PaletteHandle property), else a default made on first use from the first
// 216 colours of bitmap 415 (registerBitmaps). One lock guards both; any thread may call.

// Stores the handle; 0 clears it.
void SetSharedPalette(platform::com::OLE_HANDLE handle);
// The palette of the stored handle while the handle names one; otherwise the default, made when
// there is none (null when bitmap 415 is not registered). Whoever draws with it holds it.
std::shared_ptr<const platform::win::Palette> GetSharedPalette();

// Held by each image while it asks for the palette. When the last holder goes, the process lets go
// of its default palette (pictures still drawing with it keep it), and the next request makes a
// new one.
class CPaletteHolder {
public:
    CPaletteHolder();
    ~CPaletteHolder();
    CPaletteHolder(const CPaletteHolder&) = delete;
    CPaletteHolder& operator=(const CPaletteHolder&) = delete;
};

} // namespace marvik
